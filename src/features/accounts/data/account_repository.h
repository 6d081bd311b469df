#pragma once

#include "core/db/database.h"
#include "core/db/tables/accounts_table.h"

#include <memory>
#include <optional>

class SyncQueueDao;
class Clock;

// The roles an account may hold (`default_for`); the callers look their accounts up by them.
namespace AccountRole {
inline const QString mainCash = QStringLiteral("main_cash");
inline const QString pettyCash = QStringLiteral("petty_cash");
inline const QString bank = QStringLiteral("bank");
inline const QString accountsReceivable = QStringLiteral("accounts_receivable");
inline const QString inventory = QStringLiteral("inventory");
inline const QString accountsPayable = QStringLiteral("accounts_payable");
inline const QString capital = QStringLiteral("capital");
inline const QString salesRevenue = QStringLiteral("sales_revenue");
inline const QString vatInput = QStringLiteral("vat_input");
} // namespace AccountRole

// What the account form gives; the form validates it, the repository does not (but for the
// parent link, see update).
struct AccountInput
{
    QString code;
    QString name;
    std::optional<QString> nameAr{};
    QString type;
    QString nature;
    std::optional<QString> parentId{};
    bool isParent = false;
    std::optional<QString> defaultFor{};
    double openingBalance = 0;
};

// The chart of accounts: reads by id, code and role, the watched lists of the tree, the
// search and the pickers, and the writes, each with its push-queue row in one transaction.
// Every read but getById leaves inactive accounts out. The voucher engine moves
// `current_balance` itself; nothing here does after the creation.
class AccountRepository
{
public:
    static inline const QString entityType = QStringLiteral("account");

    AccountRepository(AppDatabase &database, SyncQueueDao &queue, std::shared_ptr<Clock> clock);

    QCoro::Task<std::optional<Account>> getById(QString id);
    // The active account with exactly this code; the first by id when several carry it.
    QCoro::Task<std::optional<Account>> getByCode(QString code);
    // The active account holding the role; none (and a log line) when several hold it.
    QCoro::Task<std::optional<Account>> getDefaultAccount(QString role);
    // The number of active direct children.
    QCoro::Task<qint64> countChildren(QString id);

    // A new active account whose current balance is its opening balance; gives its id.
    QCoro::Task<QString> create(AccountInput input);
    // Writes every field as given (a none clears the stored value) but the current balance.
    // Throws AccountParentCycleException, writing nothing, when the parent is the account
    // or lies below it.
    QCoro::Task<> update(QString id, AccountInput input);
    // Deactivates the account (it gives up its role) and queues the deletion; an unknown
    // id does nothing. Throws AccountIsSystemException or AccountHasChildrenException first.
    QCoro::Task<> deleteAccount(QString id);

    // The same over a caller's transaction.
    static std::optional<Account> getById(db::Connection &connection, const QString &id);
    static std::optional<Account> getDefaultAccount(db::Connection &connection, const QString &role);
    static std::optional<Account> getByCode(db::Connection &connection, const QString &code);
    static QString create(db::Connection &connection, SyncQueueDao &queue, const Clock &clock,
                          const AccountInput &input);
    static void update(db::Connection &connection, SyncQueueDao &queue, const QString &id, const AccountInput &input);
    static void deleteAccount(db::Connection &connection, SyncQueueDao &queue, const QString &id);

    using Select = db::SelectStatement<AccountsTable, AppDatabase>;
    // Active roots (of one type only when given), by code, name: the chart's own order.
    Select selectRoots(const std::optional<QString> &type = std::nullopt);
    // Active accounts by code, name: of the type when given, matching the search (name,
    // Arabic name or code, as SQL LIKE '%search%') when given and not empty.
    Select selectAll(const std::optional<QString> &search, const std::optional<QString> &type = std::nullopt);
    Select selectChildren(const QString &parentId);
    // What the pickers offer: selectAll without the heading accounts.
    Select selectPostable(const std::optional<QString> &search);
    // The heading accounts of a type, the parents a form offers.
    Select selectParents(const QString &type);
    // What the form offers the account `id` ("" for a new one) as parent: selectParents
    // without the account itself and the accounts below it, so the tree keeps no loop.
    QCoro::Task<QList<Account>> getParentChoices(QString id, QString type);

private:
    AppDatabase &m_database;
    SyncQueueDao &m_queue;
    std::shared_ptr<Clock> m_clock;
};
