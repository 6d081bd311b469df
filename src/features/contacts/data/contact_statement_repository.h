#pragma once

#include "core/db/database.h"
#include "core/db/tables/orders_table.h"
#include "features/contacts/data/contact_statement_types.h"

#include <QDate>

#include <functional>
#include <memory>
#include <optional>

class HttpClient;

// A statement's optional first and last calendar day, each taken whole.
struct StatementRange
{
    std::optional<QDate> start;
    std::optional<QDate> end;

    bool operator==(const StatementRange &) const = default;
};

// A contact's statement, balance and sales orders, read on the device, with the tenant
// API's statement as the fallback where the device knows nothing. Nothing is written or
// cached.
//
// The lines that make a contact's statement and balance: those on the receivable and
// payable role accounts (`accounts_receivable`, `accounts_payable`) of the contact's
// approved, posted and reversed vouchers, so a balance is what the contact owes (above 0)
// or is owed. A reversed voucher counts with its reversal (an approved voucher): the two
// net to 0.
class ContactStatementRepository
{
public:
    using ClientSource = std::function<std::shared_ptr<HttpClient>()>;

    // `client` gives the tenant client of the moment at each request.
    ContactStatementRepository(AppDatabase &database, ClientSource client);

    // The lines in the range, oldest first, each with the running balance from 0.
    QCoro::Task<QList<StatementEntry>> getStatement(QString contactId, StatementRange range);
    // The same lines over all dates, summed.
    QCoro::Task<ContactBalanceSummary> getBalance(QString contactId);
    // GET "/contacts/{id}/statement" with "from" and "to" as given, read strictly; any
    // failure (request, answer form) reaches the caller.
    QCoro::Task<ContactStatementResult> getStatementFromApi(QString contactId, StatementRange range);
    // The sales orders whose customer is the contact, newest first.
    QCoro::Task<QList<Order>> getOrdersForContact(QString contactId);

    // What the screens show: the local statement, or when it is empty the server's entries
    // for the same range, or the empty list when the server fails. A local failure reaches
    // the caller.
    QCoro::Task<QList<StatementEntry>> statement(QString contactId, StatementRange range);
    // The local balance, or when nothing counts locally the server's over all dates, or the
    // local (zero) one when the server fails.
    QCoro::Task<ContactBalanceSummary> balance(QString contactId);

    // The synchronous reads, inside a caller's job.
    static QList<StatementEntry> statement(db::Connection &connection, const QString &contactId,
                                           const StatementRange &range);
    static ContactBalanceSummary balance(db::Connection &connection, const QString &contactId);

private:
    AppDatabase &m_database;
    ClientSource m_client;
};
