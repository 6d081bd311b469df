#include "features/vouchers/data/voucher_pull.h"

#include "core/db/tables/accounts_table.h"
#include "core/db/tables/contacts_table.h"
#include "core/db/tables/vouchers_table.h"
#include "core/documents/document_pull.h"
#include "features/contacts/data/contact_history.h"
#include "features/vouchers/data/voucher_kind.h"

namespace {

using Json = nlohmann::ordered_json;
using R = JsonReaders;
using pull::firstPresent;
using pull::firstReal;
using pull::firstText;

// The page's count of every voucher: in the pagination of its "data" object (of the body
// when "data" is none), else at the top.
std::optional<qint64> totalOf(const Json &body)
{
    const Json &data = R::member(body, "data");
    const Json &pagination = R::member(data.is_object() ? data : body, "pagination");
    if (pagination.is_object() && !R::member(pagination, "total").is_null())
        return R::integer(pagination, "total");
    return R::integer(body, "total");
}

// What an object member `key` names by its "id", else the item's own `idKey`, looked up in
// `map`: empty when it names nothing the device knows.
QString localOf(const ServerIdMap &map, const Json &item, std::string_view key, std::string_view idKey)
{
    const Json &named = R::member(item, key);
    const Json &id = named.is_object() ? R::member(named, "id") : R::member(item, idKey);
    return id.is_null() ? QString() : map.value(R::textForm(id));
}

std::optional<VouchersCompanion> voucherColumns(const Json &item, const QString &serverId, const QDateTime &now,
                                                const ServerIdMap &contacts)
{
    VouchersCompanion row;
    row.type = firstText(item, {"type", "voucher_type"}).value_or(QStringLiteral("JV"));
    row.status = R::str(item, "status").value_or(voucherkind::approved);
    row.voucherNumber = firstText(item, {"voucher_no", "voucher_number", "reference_no"}).value_or(serverId);
    row.description = firstText(item, {"description", "notes"});
    row.totalAmount = voucherkind::storedAmount(firstReal(item, {"amount", "total"}).value_or(0.0));
    const Json &contact = R::member(item, "contact");
    const std::optional<QString> contactKey = contact.is_object() && !R::member(contact, "id").is_null()
        ? std::optional(R::textForm(R::member(contact, "id")))
        : R::str(item, "contact_id");
    const QString local = contactKey ? contacts.value(*contactKey) : QString();
    row.contactId = local.isEmpty() ? std::nullopt : std::optional(local);
    const Json &date = firstPresent(item, {"voucher_date", "date", "created_at"});
    row.voucherDate = R::parseDate(date).value_or(now);
    return row;
}

std::optional<VoucherItemsCompanion> lineColumns(const Json &line, const QString &voucherId,
                                                 const ServerIdMap &accounts)
{
    if (!line.is_object())
        return std::nullopt;
    VoucherItemsCompanion row;
    row.voucherId = voucherId;
    row.accountId = localOf(accounts, line, "account", "account_id");
    const Json &account = R::member(line, "account");
    std::optional<QString> name;
    if (account.is_object()) {
        const R::Names names = R::localizedNames(account, "name");
        name = names.en ? names.en : names.ar ? names.ar : R::str(account, "account_name");
    } else {
        name = R::str(line, "account_name");
    }
    row.accountName = name.value_or(QString());
    row.debit = voucherkind::storedAmount(R::real(line, "debit").value_or(0.0));
    row.credit = voucherkind::storedAmount(R::real(line, "credit").value_or(0.0));
    row.description = R::str(line, "description");
    return row;
}

} // namespace

QCoro::Task<> pullVouchers(DataSyncService &service)
{
    // The contact and account pulls of the earlier phase fill them; a pull of its own (the
    // change poll's) reads them from the tables when they are empty, so a voucher listed
    // again keeps its party.
    co_await pull::fillMap(service, ContactsTable::instance(), false);
    co_await pull::fillMap(service, AccountsTable::instance(), false);
    const ServerIdMap contacts = service.maps().of(ContactsSchema::name);
    const ServerIdMap accounts = service.maps().of(AccountsSchema::name);
    co_await pull::pullDocuments(
        service,
        pull::DocumentPull<VouchersTable, VoucherItemsTable>{
            .header = &VouchersTable::instance(),
            .lines = &VoucherItemsTable::instance(),
            .path = voucherkind::endpoint,
            .listKey = "vouchers",
            .linesIn = [](const Json &item) -> const Json & {
                return firstPresent(item, {"voucher_items", "items", "lines"});
            },
            .totalOf = &totalOf,
            .timeKey = QStringLiteral("vouchers"),
            .columns = [contacts](const Json &item, const QString &serverId,
                                  const QDateTime &now) { return voucherColumns(item, serverId, now, contacts); },
            .lineColumns = [accounts](const Json &line,
                                      const QString &voucherId) { return lineColumns(line, voucherId, accounts); },
            .linesOf =
                [](const QString &voucherId) { return VoucherItemsTable::instance().voucherId.equals(voucherId); },
            .keepsStoredLines = true,
            // The vouchers only grow: a pull of a few pages looks up its own ids, not the whole table's.
            .looksUpPageIds = true});
    // Only now: a statement's line of a voucher not pulled yet would be taken for history no
    // voucher here holds, and the agings would count it twice.
    co_await contacthistory::refresh(service);
}
