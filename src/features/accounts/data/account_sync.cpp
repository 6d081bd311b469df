#include "features/accounts/data/account_sync.h"

#include "core/db/tables/accounts_table.h"
#include "core/sync/pull_steps.h"

namespace {

using Json = nlohmann::ordered_json;
using R = JsonReaders;

const QString treePath = QStringLiteral("/accounts/tree");
const QString listPath = QStringLiteral("/accounts");

// Turned into the local id of the parent by `linkParents`.
AccountsCompanion accountColumns(const Json &item)
{
    const R::Names names = pull::registerNames(item);
    AccountsCompanion account;
    account.code = R::str(item, "code").value_or(QString());
    account.name = names.en.value_or(QString());
    account.nameAr = names.ar;
    account.type = R::str(item, "type").value_or(QStringLiteral("asset"));
    account.nature = R::str(item, "nature").value_or(QStringLiteral("debit"));
    account.parentId = pull::textOf(item, "parent_id");
    account.isParent = pull::flagOf(item, "is_parent");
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

void linkParents(QList<pull::UpsertRow<AccountsCompanion>> &rows, const ServerIdMap &map)
{
    for (pull::UpsertRow<AccountsCompanion> &row : rows) {
        const std::optional<QString> &parent = row.columns.parentId.optional();
        const QString local = parent ? map.value(*parent) : QString();
        row.columns.parentId = local.isEmpty() ? std::optional<QString>() : std::optional(local);
    }
}

// The accounts of a tree answer, parents before their children ("children" lists).
void flatten(const Json &item, QList<const Json *> &into)
{
    into.append(&item);
    const Json &children = R::member(item, "children");
    if (!children.is_array())
        return;
    for (const Json &child : children) {
        if (child.is_object())
            flatten(child, into);
    }
}

pull::RegisterPull<AccountsTable> accountsPull()
{
    return {.table = &AccountsTable::instance(),
            .path = listPath,
            .listKey = "accounts",
            .timeKey = {},
            .limit = 5000,
            // A chart may hold accounts the server no longer lists that vouchers still name.
            .prunes = false,
            .columns = [](const Json &item, const QString &, const QDateTime &) { return accountColumns(item); },
            .link = &linkParents};
}

// Any failure of the tree asks the flat list; a failure of that one is the pull's.
QCoro::Task<> pullAccounts(DataSyncService &service)
{
    const QDateTime startedAt = service.clock().now();
    const pull::RegisterPull<AccountsTable> spec = accountsPull();
    HttpResponse response;
    QList<const Json *> items;
    try {
        QCoro::Task<HttpResponse> tree = service.fetch(treePath);
        response = co_await std::move(tree);
        for (const Json *root : pull::listOrFail(response, treePath, spec.listKey))
            flatten(*root, items);
    } catch (const std::exception &error) {
        qCInfo(lcDataSync).noquote() << "DataSyncService: the account tree failed (" << error.what()
                                     << "); asking the list";
        items.clear();
    }
    if (items.isEmpty()) {
        QCoro::Task<HttpResponse> list = service.fetch(listPath, DataSyncService::listQuery(spec.limit, 1, {}));
        response = co_await std::move(list);
        items = pull::listOrFail(response, listPath, spec.listKey);
    }
    QCoro::Task<> stored = pull::storeRegister(service, spec, std::move(items), std::nullopt, startedAt);
    co_await std::move(stored);
}

} // namespace

SyncedEntity accountSync()
{
    return {.name = QStringLiteral("account"),
            .pull = SyncedEntity::Pull{.phase = PullPhaseId::ContactsAccounts,
                                       .order = 30,
                                       .changeKey = QStringLiteral("accounts"),
                                       .run = &pullAccounts},
            .deletionType = QStringLiteral("accounts"),
            .deletes = {.table = AccountsSchema::name},
            .writeBack = {.table = AccountsSchema::name, .keepsServerId = true},
            .referenceKeys = {"account_id", "contra_account_id"},
            .itemReferenceKeys = {"account_id"},
            .ownReferenceKeys = {"parent_id"}};
}
