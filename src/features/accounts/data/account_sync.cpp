#include "features/accounts/data/account_sync.h"

#include "core/db/tables/accounts_table.h"
#include "core/db/tables/vouchers_table.h"
#include "core/db/waiting_effects.h"
#include "core/sync/pull_steps.h"

namespace {

using Json = nlohmann::ordered_json;
using R = JsonReaders;
using pull::firstText;

const QString treePath = QStringLiteral("/accounts/tree");
const QString listPath = QStringLiteral("/accounts");

// The side an account grows on when the server does not say: assets and expenses debit,
// the rest credit.
QString natureOf(const Json &item, const QString &type)
{
    if (const std::optional<QString> nature = R::str(item, "nature"))
        return *nature;
    const QString lower = type.toLower();
    return lower == u"asset" || lower == u"expense" ? QStringLiteral("debit") : QStringLiteral("credit");
}

// Turned into the local id of the parent by `linkParents`.
AccountsCompanion accountColumns(const Json &item)
{
    const R::Names names = R::localizedNames(item, "name");
    const QString code = firstText(item, {"code", "account_code"}).value_or(QString());
    const QString type = firstText(item, {"type", "account_type"}).value_or(QStringLiteral("asset"));
    AccountsCompanion account;
    account.code = code;
    account.name = names.en ? *names.en
        : names.ar          ? *names.ar
                            : firstText(item, {"localized_name", "account_name"}).value_or(code);
    account.nameAr = names.ar ? names.ar : firstText(item, {"localized_name", "name_ar"});
    account.type = type;
    account.nature = natureOf(item, type);
    account.parentId = pull::textOf(item, "parent_id");
    const Json &children = R::member(item, "children");
    account.isParent = pull::flagOf(item, "is_parent") || (children.is_array() && !children.empty());
    account.isSystem = pull::flagOf(item, "is_system");
    const bool listedInactive = !R::member(item, "is_active").is_null() && !pull::flagOf(item, "is_active");
    const bool active = pull::activeUnlessStatusZero(item) && !listedInactive;
    account.active = active;
    // An inactive account holds no role.
    account.defaultFor = active ? R::str(item, "default_for") : std::nullopt;
    account.currentBalance = R::real(item, "current_balance").value_or(0.0);
    account.openingBalance = R::real(item, "opening_balance").value_or(0.0);
    return account;
}

// The server's balance, shown with what this device's waiting changes move on top, to the cent.
void addWaitingBalances(db::Connection &connection, QList<pull::UpsertRow<AccountsCompanion>> &rows)
{
    waitingeffects::onServer(connection, AccountsSchema::name, rows,
                             [](const auto &row) { return row.columns.currentBalance.value(); });
}

void linkParents(QList<pull::UpsertRow<AccountsCompanion>> &rows, const ServerIdMap &map)
{
    for (pull::UpsertRow<AccountsCompanion> &row : rows) {
        const std::optional<QString> &parent = row.columns.parentId.optional();
        const QString local = parent ? map.value(*parent) : QString();
        row.columns.parentId = local.isEmpty() ? std::optional<QString>() : std::optional(local);
    }
}

// The accounts of a tree answer, parents before their children, each nested one naming the
// node it is nested in as its parent whatever it says itself. Copies without their
// children, so a deep chart is not copied once per level.
void flatten(const Json &node, const std::optional<Json> &parent, QList<Json> &into)
{
    if (!node.is_object())
        return;
    Json copy = node;
    if (parent)
        copy["parent_id"] = *parent;
    const Json &children = R::member(node, "children");
    if (children.is_array() && !children.empty())
        copy["is_parent"] = true;
    copy.erase("children");
    into.append(std::move(copy));
    if (!children.is_array())
        return;
    const std::optional<Json> id = node.contains("id") ? std::optional(node["id"]) : std::nullopt;
    for (const Json &child : children)
        flatten(child, id, into);
}

// Of the accounts a prune would delete, those it keeps: the system ones, and those a
// voucher line on the device still names (its statement would lose them).
QSet<QString> sparedAccounts(db::Connection &connection, const QStringList &candidates)
{
    QSet<QString> spared;
    const AccountsTable &accounts = AccountsTable::instance();
    for (const db::TypedResult &row : connection.selectOnly(accounts)
                                          .addColumns(accounts.id)
                                          .where(accounts.id.isIn(candidates) && accounts.isSystem.equals(true))
                                          .get())
        spared.insert(*row.read(accounts.id));
    const VoucherItemsTable &lines = VoucherItemsTable::instance();
    for (const db::TypedResult &row :
         connection.selectOnly(lines).addColumns(lines.accountId).where(lines.accountId.isIn(candidates)).get())
        spared.insert(*row.read(lines.accountId));
    return spared;
}

pull::RegisterPull<AccountsTable> accountsPull()
{
    return {.table = &AccountsTable::instance(),
            .path = listPath,
            .listKey = "accounts",
            .timeKey = {},
            .limit = 5000,
            // An empty chart is no answer to delete the device's chart by.
            .emptyListEnds = true,
            .spared = &sparedAccounts,
            .columns = [](const Json &item, const QString &, const QDateTime &) { return accountColumns(item); },
            .link = &linkParents,
            .beforeStore = &addWaitingBalances};
}

// Any failure of the tree asks the flat list; a failure of that one is the pull's.
QCoro::Task<> pullAccounts(DataSyncService &service)
{
    const QDateTime startedAt = service.clock().now();
    const pull::RegisterPull<AccountsTable> descriptor = accountsPull();
    HttpResponse response;
    QList<Json> flat;
    try {
        QCoro::Task<HttpResponse> tree = service.fetch(treePath);
        response = co_await std::move(tree);
        for (const Json *root : pull::listOrFail(response, treePath, descriptor.listKey))
            flatten(*root, std::nullopt, flat);
    } catch (const std::exception &error) {
        qCInfo(lcDataSync).noquote() << "DataSyncService: the account tree failed (" << error.what()
                                     << "); asking the list";
        flat.clear();
    }
    QList<const Json *> items;
    if (flat.isEmpty()) {
        QCoro::Task<HttpResponse> list = service.fetch(listPath, DataSyncService::listQuery(descriptor.limit, 1, {}));
        response = co_await std::move(list);
        items = pull::listOrFail(response, listPath, descriptor.listKey);
    } else {
        items.reserve(flat.size());
        for (const Json &account : std::as_const(flat))
            items.append(&account);
    }
    QCoro::Task<> stored = pull::storeRegister(service, descriptor, std::move(items), std::nullopt, startedAt);
    co_await std::move(stored);
}

} // namespace

SyncedEntity accountSync()
{
    return {.name = QStringLiteral("account"),
            .labelEn = QStringLiteral("Account"),
            .labelAr = QStringLiteral("حساب"),
            .icon = QStringLiteral("bank"),
            .pull = SyncedEntity::Pull{.phase = PullPhaseId::ContactsAccounts,
                                       .order = 30,
                                       .changeKey = QStringLiteral("accounts"),
                                       .run = &pullAccounts},
            .deletionType = QStringLiteral("accounts"),
            .deletes = {.table = AccountsSchema::name},
            .writeBack = {.table = AccountsSchema::name, .keepsServerId = true},
            .referenceKeys = {"account_id", "contra_account_id"},
            .itemReferenceKeys = {"account_id"},
            .ownReferenceKeys = {"parent_id"},
            .withdrawsCreation = true,
            .parentColumn = AccountsSchema::columns[AccountsSchema::Index::parentId].name};
}
