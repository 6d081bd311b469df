#pragma once

#include "core/utils/local_days.h"
#include "core/utils/money.h"
#include "features/accounts/data/statement_types.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class AppDatabase;
class HttpClient;
namespace db {
class Connection;
}

// An account's statement: computed from the local voucher tables, from the tenant API only
// when nothing local counts. Read only: nothing here writes or queues.
class AccountStatementRepository
{
public:
    using TenantClient = std::function<std::shared_ptr<HttpClient>()>;

    AccountStatementRepository(AppDatabase &database, TenantClient tenantClient);

    // The account's lines of the counted vouchers (countedvouchers) in the range, oldest
    // first, with a running balance of debit minus credit from 0.
    QCoro::Task<QList<StatementEntry>> getStatementLocal(QString accountId, LocalDayRange range);
    static QList<StatementEntry> statementLocal(db::Connection &connection, const QString &accountId,
                                                const LocalDayRange &range);
    // GET /accounts/{id}/statement (the server's id once the account has one), with "from"
    // and "to" days; throws on any failure, StatementFormatError on a body of the wrong shape.
    QCoro::Task<AccountStatementResult> getStatementFromApi(QString accountId, LocalDayRange range);
    // What the account held before the range's first day (ever, without one), as debits less
    // credits: its opening balance and its counted lines before that day.
    static Money broughtForward(db::Connection &connection, const QString &accountId, const LocalDayRange &range);
    // What the statement screen shows: the local lines after the balance brought forward,
    // else the server's statement, else (the server failed) the balance brought forward
    // without lines. A local failure throws.
    QCoro::Task<AccountStatementResult> statement(QString accountId, LocalDayRange range);

    // The result of local lines after `opening`: each running balance from it, closing the
    // last one, the sums.
    static AccountStatementResult fromLocalEntries(QList<StatementEntry> entries, Money opening = {});

private:
    AppDatabase &m_database;
    TenantClient m_tenantClient;
};
