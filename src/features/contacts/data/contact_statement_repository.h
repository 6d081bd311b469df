#pragma once

#include "core/db/database.h"
#include "core/db/tables/orders_table.h"
#include "core/utils/local_days.h"
#include "features/contacts/data/contact_statement_types.h"

#include <QDate>

#include <functional>
#include <memory>
#include <optional>

class HttpClient;

// A contact's statement, balance and sales orders. The statement and balance the screens
// show are the server's history with the device's lines the server has not taken yet (of
// vouchers not synced) after it; without the server, the device's own lines, and as the
// balance the contact's stored one, which the device moves with every voucher it books
// (contact_balance.h). Nothing is written or cached.
class ContactStatementRepository
{
public:
    using ClientSource = std::function<std::shared_ptr<HttpClient>()>;

    // `client` gives the tenant client of the moment at each request.
    ContactStatementRepository(AppDatabase &database, ClientSource client);

    // The lines in the range, oldest first, each with the running balance from 0.
    QCoro::Task<QList<StatementEntry>> getStatement(QString contactId, LocalDayRange range);
    // The same lines over all dates, summed.
    QCoro::Task<ContactBalanceSummary> getBalance(QString contactId);
    // GET "/contacts/{id}/statement" with "from" and "to" as given, read strictly; any
    // failure (request, answer form) reaches the caller.
    QCoro::Task<ContactStatementResult> getStatementFromApi(QString contactId, LocalDayRange range);
    // The sales orders whose customer is the contact, newest first.
    QCoro::Task<QList<Order>> getOrdersForContact(QString contactId);

    // What the screens show (see the class comment): the server's entries for the range
    // followed by the device's lines it has not taken yet, or the local statement when the
    // server fails. A local failure reaches the caller.
    QCoro::Task<QList<StatementEntry>> statement(QString contactId, LocalDayRange range);
    // The server's balance over all dates with the device's lines it has not taken yet, or
    // the stored balance with the local totals when the server fails.
    QCoro::Task<ContactBalanceSummary> balance(QString contactId);

    // The synchronous reads, inside a caller's job: every counted line, or only those of
    // vouchers the server has not taken yet (`pendingOnly`).
    static QList<StatementEntry> statement(db::Connection &connection, const QString &contactId,
                                           const LocalDayRange &range, bool pendingOnly = false);
    static ContactBalanceSummary balance(db::Connection &connection, const QString &contactId,
                                         bool pendingOnly = false);

private:
    AppDatabase &m_database;
    ClientSource m_client;
};
