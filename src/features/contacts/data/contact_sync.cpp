#include "features/contacts/data/contact_sync.h"

#include "core/db/tables/contacts_table.h"
#include "core/db/waiting_effects.h"
#include "core/sync/pull_steps.h"
#include "core/sync/sync_queue_dao.h"
#include "core/sync/sync_write_back.h"
#include "core/utils/money.h"
#include "features/contacts/data/contact_repository.h"

namespace {

using Json = nlohmann::ordered_json;
using R = JsonReaders;

// A role holds when the server's `type` names it or its own flag is set: the server
// describes some contacts by their type alone.
bool hasRole(const Json &item, std::string_view role, std::string_view flag)
{
    const Json &type = R::member(item, "type");
    return (type.is_string() && type.get_ref<const std::string &>() == role) || pull::flagOf(item, flag);
}

// A name that is there and not only blanks.
std::optional<QString> filled(std::optional<QString> text)
{
    return text && !text->trimmed().isEmpty() ? text : std::nullopt;
}

// The English name (the Arabic one, else the contact name, when there is none) and the Arabic
// name: the plain members, else the name object's (or the plain name, taken as English).
std::pair<QString, std::optional<QString>> contactNames(const Json &item)
{
    const R::Names names = R::localizedNames(item, "name");
    std::optional<QString> ar = filled(R::str(item, "name_ar"));
    if (!ar)
        ar = filled(names.ar);
    std::optional<QString> en = filled(R::str(item, "name_en"));
    if (!en)
        en = filled(names.en);
    if (!en)
        en = ar ? ar : R::str(item, "contact_name");
    return {en.value_or(QString()), ar};
}

// The server's view of a contact; its balance is the one the server reports.
ContactsCompanion contactColumns(const Json &item, const QDateTime &now)
{
    ContactsCompanion contact;
    const auto [name, nameAr] = contactNames(item);
    contact.name = name;
    contact.nameAr = nameAr;
    // An empty phone is the server's answer; only a missing one falls back to the mobile.
    const std::optional<QString> phone = R::str(item, "phone");
    contact.phone = phone ? phone : R::str(item, "mobile");
    contact.email = R::str(item, "email");
    contact.address = R::str(item, "address");
    contact.isCustomer = hasRole(item, "customer", "is_customer");
    contact.isSupplier = hasRole(item, "supplier", "is_supplier");
    contact.isEmployee = hasRole(item, "employee", "is_employee");
    contact.balance = R::real(item, "balance").value_or(0.0);
    const std::optional<QString> taxNumber = R::str(item, "tax_number");
    contact.taxNumber = taxNumber ? taxNumber : R::str(item, "vat_number");
    contact.version = R::integerText(item, "version").value_or(1);
    contact.updatedAt = now;
    return contact;
}

// The server's balance, shown with what this device's waiting changes move on top, to the cent.
void addWaitingBalances(db::Connection &connection, QList<pull::UpsertRow<ContactsCompanion>> &rows)
{
    waitingeffects::onServer(connection, ContactsSchema::name, rows,
                             [](const auto &row) { return row.columns.balance.value(); });
}

QCoro::Task<> pullContactList(DataSyncService &service)
{
    return pull::pullRegister(service,
                              pull::RegisterPull<ContactsTable>{
                                  .table = &ContactsTable::instance(),
                                  .path = QStringLiteral("/contacts"),
                                  .listKey = "contacts",
                                  // Not the "contacts" of the releases that kept one name:
                                  // their contacts are asked whole once, for both names.
                                  .timeKey = QStringLiteral("contact_names"),
                                  .limit = 5000,
                                  .columns = [](const Json &item, const QString &,
                                                const QDateTime &now) { return contactColumns(item, now); },
                                  .beforeStore = &addWaitingBalances,
                              });
}

} // namespace

SyncedEntity contactSync()
{
    return SyncedEntity{.name = ContactRepository::entityType,
                        .labelEn = QStringLiteral("Contact"),
                        .labelAr = QStringLiteral("جهة اتصال"),
                        .icon = QStringLiteral("person"),
                        .pull = SyncedEntity::Pull{.phase = PullPhaseId::ContactsAccounts,
                                                   .order = 20,
                                                   .changeKey = QStringLiteral("contacts"),
                                                   .run = &pullContactList},
                        .deletionType = QStringLiteral("contacts"),
                        .deletes = {.table = ContactsSchema::name},
                        .writeBack = {.table = ContactsSchema::name, .keepsServerId = true, .keepsVersion = true},
                        // "user_id": the customer of a sale.
                        .referenceKeys = {"contact_id", "supplier_id", "admin_id", "user_id"},
                        .answerWrite = &contactAnswerWrite};
}

SyncedEntity::AnswerWrite contactAnswerWrite(const QString &localId, const SyncedEntity::Json &answer)
{
    const std::optional<QString> serverId = SyncWriteBack::serverIdFromAnswer(answer);
    if (!serverId || *serverId == localId)
        return {};
    return [localId, serverId = *serverId](db::Connection &connection, const QDateTime &) {
        SyncQueueDao::renameInWaitingRows(connection, ContactRepository::entityType, localId, serverId);
    };
}
