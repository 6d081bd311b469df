#pragma once

#include "tenant_server/tenant_http_server.h"

#include <QString>

#include <nlohmann/json.hpp>

class TenantStore;

// The one user who can sign in.
struct TenantAccount
{
    QString email;
    QString password;
    nlohmann::ordered_json profile; // what GET "/profile" answers
};

// The tenant and central APIs over a TenantStore: sign-in, profile and token renewal, the
// entity lists (paging by page number, `updated_since`, filters), the entity writes
// (creates, updates, deletes; once per Idempotency-Key and per device row), the point of
// sale's orders (booked once per Idempotency-Key, lowering the tenant's stock), the batch push,
// the sync report, the change poll with its ETag, the deletions list and the account and
// contact statements (account_statement.h). Every tenant
// endpoint but "/login" and "/config" needs a token this store issued, and so does any body
// larger than RequestLimits::maxAnonymousBodyBytes (judged before it is read). Writes take
// a JSON object (422 otherwise); list paging values must be whole numbers.
class TenantApi
{
public:
    TenantApi(TenantStore &store, TenantAccount account, QString shopSubdomain = QStringLiteral("demo"));

    // Answers every request that `server` has no route of its own for, by its full path
    // below `tenantPrefix` or `centralPrefix`; unknown paths get 404.
    void serve(TenantHttpServer &server, QString tenantPrefix = QStringLiteral("/api/v1"),
               QString centralPrefix = QStringLiteral("/api/central"));

    FakeReply answer(const RecordedRequest &request);

    struct Kind;     // a kind of entity and where it is written
    struct ListView; // a list endpoint

private:
    using Json = nlohmann::ordered_json;

    bool signedIn(const std::optional<QByteArray> &authorization) const;
    FakeReply answerTenant(const RecordedRequest &request, const QString &path);
    FakeReply answerCentral(const RecordedRequest &request, const QString &path);
    FakeReply login(const RecordedRequest &request);
    FakeReply lastChange(const RecordedRequest &request);
    FakeReply deletions(const RecordedRequest &request);
    FakeReply batch(const RecordedRequest &request);
    FakeReply list(const ListView &view, const RecordedRequest &request) const;
    FakeReply write(const RecordedRequest &request, const QString &path);
    FakeReply stockAdjustment(const Json &body);
    FakeReply placeOrder(const Json &body);
    // How many of the product's own units one `unitId` holds (its conversion), 1 when none.
    double unitFactor(const Json &unitId, const Json &product) const;
    FakeReply stockTakeCount(const Json &body);
    FakeReply stockTakeStatus(const Json &body);
    // GET "/contacts/{id}/statement": the contact's lines of "statement_lines" dated within
    // "from" and "to" (whole days, both optional), oldest first, with running balances.
    FakeReply contactStatement(const RecordedRequest &request, const QString &contactId) const;

    // Payrolls (tenant_api_payroll.cpp): generated from the stored salaries and the month's
    // attendance, one line per active salary, the lines kept in "payroll_items" and listed
    // under each payroll's "items"; approved; paid line by line or all at once.
    struct PayrollStep
    {
        enum Kind { Approve, PayLine, PayAll } kind;
        std::optional<qint64> id;
    };
    static inline const QString payrolls = QStringLiteral("payrolls");
    static inline const QString payrollLines = QStringLiteral("payroll_items");
    static std::optional<PayrollStep> payrollStepOf(const QByteArray &method, const QString &path);
    FakeReply generatePayroll(const Json &body);
    FakeReply payrollStep(const PayrollStep &step);
    FakeReply payrollList(const RecordedRequest &request) const;
    Json payrollWithLines(qint64 id) const;
    // Vouchers (tenant_api_vouchers.cpp): created as drafts with their lines (a voucher that
    // sends none gets two, made from its amount and its two accounts), numbered by type,
    // approved and reversed (a new approved voucher with each line's amounts exchanged) moving
    // the accounts' "current_balance" on the side of their nature, drafts deleted.
    struct VoucherStep
    {
        enum Kind { Create, Approve, Reverse, Delete } kind;
        std::optional<qint64> id;
    };
    static inline const QString vouchers = QStringLiteral("vouchers");
    static std::optional<VoucherStep> voucherStepOf(const QByteArray &method, const QString &path);
    FakeReply voucherStep(const VoucherStep &step, const Json &body);
    FakeReply createVoucher(const Json &body);
    // Moves the balance of each line's account by `sign` times its debit less its credit,
    // turned for credit-nature accounts.
    void moveBalances(const Json &items, double sign);
    // Applies one create, update or delete of `kind`; `id` is the item named by the path, if any.
    FakeReply apply(const Kind &kind, const QString &operation, const Json &body, std::optional<qint64> id);
    Json stored(const Json &body, const Json *current) const;

    TenantStore &m_store;
    TenantAccount m_account;
    QString m_shopSubdomain;
    QString m_tenantPrefix = QStringLiteral("/api/v1");
    QString m_centralPrefix = QStringLiteral("/api/central");
};
