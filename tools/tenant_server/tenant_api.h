#pragma once

#include "tenant_server/tenant_http_server.h"

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <variant>

class QDateTime;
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
// sale's orders and refunds (booked once per Idempotency-Key, moving the tenant's stock and
// its books), the purchase orders (receipts raising the stock), the vouchers and payrolls of
// its ledger (TenantLedger), the batch push, the sync report, the change poll with its ETag,
// the deletions list and the account and contact statements (account_statement.h). Every tenant endpoint but "/login"
// and
// "/config" needs a token this store issued, and so does any body larger than
// RequestLimits::maxAnonymousBodyBytes (judged before it is read). Writes take a JSON
// object; what a shop's server refuses (an unbalanced voucher, a contact without a name, an
// amount in words, ...) gets 422 with a message and changes nothing. Each request's changes,
// with the answer booked under its Idempotency-Key, are one TenantStore::Unit: kept whole or
// not at all. List paging values must be whole numbers.
class TenantApi
{
public:
    TenantApi(TenantStore &store, TenantAccount account, QString shopSubdomain = QStringLiteral("demo"));

    // Answers every request that `server` has no route of its own for, by its full path
    // below `tenantPrefix` or `centralPrefix`; unknown paths get 404.
    void serve(TenantHttpServer &server, QString tenantPrefix = QStringLiteral("/api/v1"),
               QString centralPrefix = QStringLiteral("/api/central"));

    FakeReply answer(const RecordedRequest &request);

    // 422 with the message of the refusal.
    static FakeReply refused(const QString &message);
    // Sales of the `days` days before `today`, a few a day, booked as the point of sale's.
    void addPastSales(int days, const QDateTime &today);
    // A few returns of the days before `today`: sales returns and purchase returns, some
    // left as drafts, some approved, one reversed.
    void addPastReturns(const QDateTime &today);
    // Purchase orders of the days before `today` from the shop's suppliers, two in each
    // status (draft, approved, received, cancelled).
    void addPastPurchaseOrders(const QDateTime &today);
    // What a new demo shop has behind it: three weeks of sales, the returns and the purchase
    // orders above.
    void addPastDocuments(const QDateTime &today);
    // `count` more sales of the counter, spread evenly over the 28 days before `today`, each
    // of one to three lines and booked as the point of sale's: a big shop's month. Fewer
    // when the products' stock runs out first; gives how many were placed.
    int addBusyMonth(int count, const QDateTime &today);

    // Purchase orders (tenant_api_purchase_orders.cpp): POST "/purchase/order/store" stores a
    // draft with its lines (once per device order, its "local_id"), numbered PO-<sequence>,
    // or, naming an "id", replaces a draft's supplier, notes and lines; "/purchase/order/approve"
    // approves a draft and receives an approved order, "/purchase/order/cancel" cancels a
    // draft or an approved order, each naming it by "id"; DELETE "/purchase/order/{id}"
    // removes a draft. The receipts' goods received notes are listed from
    // "goods_received_notes".
    struct PurchaseOrderStep
    {
        enum Kind { Store, Approve, Cancel, Delete } kind;
        std::optional<qint64> id; // a DELETE's order
    };
    static inline const QString purchaseOrders = QStringLiteral("purchase_orders");
    static inline const QString goodsReceivedNotes = QStringLiteral("goods_received_notes");

    // What of a sale may still be given back, by product id in the product's own unit: sold
    // (each line × its unit's factor) − refunded − returned (sales returns of it not
    // reversed). Every refund and sales return is held to it.
    std::map<qint64, double> leftOf(qint64 saleId) const;

    struct Kind;            // a kind of entity and where it is written
    struct ListView;        // a list endpoint
    struct ReportDocuments; // the documents whose lines a report lists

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
    // POST "/purchase/invoice/store" (tenant_api_purchase_invoices.cpp).
    FakeReply storePurchaseInvoice(const Json &body);
    // Sales and refunds (tenant_api_sales.cpp): each moves the stock and is booked into the
    // ledger as one voucher with the document.
    FakeReply placeOrder(const Json &body);
    // A past sale of `cart` made at `at` (its "created_at", the day it is booked on): placed,
    // then, when `status` is set, given that status; its id, or none when it was refused.
    std::optional<qint64> placePastSale(Json cart, const QDateTime &at, const char *source, const char *status);
    FakeReply refund(const Json &body);
    // The same as one batch operation: refused, it changes nothing.
    FakeReply refundInUnit(const Json &body);
    // PUT "/order/details/{id}": the order's new "order_status".
    static std::optional<qint64> orderOfStatusPath(const QByteArray &method, const QString &path);
    FakeReply orderStatus(qint64 id, const Json &body);
    // How many of the product's own units one `unitId` holds (its conversion), 1 when none.
    double unitFactor(const Json &unitId, const Json &product) const;
    // The order a refund or a sales return names: by the shop's id, or by the device's id it
    // was sent under.
    std::optional<qint64> saleOf(const Json &orderId) const;
    // The refunds of a sale, in the order they were taken.
    std::vector<const Json *> refundsOf(qint64 saleId) const;
    // Why a shop's server refuses a written body of the collection (`current`: the item it
    // changes), or nothing (tenant_api_rules.cpp).
    std::optional<QString> refusalOf(const QString &collection, const QString &operation, const Json &body,
                                     const Json *current) const;
    FakeReply stockTakeCount(const Json &body);
    FakeReply stockTakeStatus(const Json &body);
    // GET "/contacts/{id}/statement": the contact's lines of "statement_lines" dated within
    // "from" and "to" (whole days, both optional), oldest first, with running balances.
    FakeReply contactStatement(const RecordedRequest &request, const QString &contactId) const;

    // Reports (tenant_api_reports.cpp): GET "/report/sold-goods" and "/report/purchased-goods"
    // (the lines of the orders and purchase invoices made within "from" and "to", newest
    // first), "/report/sales-performance" (the products of the completed orders by revenue,
    // "sort" asc or desc), "/report/inventory" (the products' stock, "status" ok, low or out),
    // and PATCH "/report/{sold,purchased}-goods/{document-line}/line", which corrects a line of
    // a pending order or a draft invoice. Nothing for any other path.
    std::optional<FakeReply> report(const RecordedRequest &request, const QString &path);
    FakeReply soldGoods(const RecordedRequest &request) const;
    FakeReply purchasedGoods(const RecordedRequest &request) const;
    FakeReply salesPerformance(const RecordedRequest &request) const;
    FakeReply inventory(const RecordedRequest &request) const;
    FakeReply correctLine(const ReportDocuments &documents, const QString &id, const Json &body);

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
    // Books the pay of the payroll's `lines`: 200 when booked, else the refusal.
    FakeReply paySalaries(qint64 payrollId, const QList<qint64> &lines);
    FakeReply payrollList(const RecordedRequest &request) const;
    Json payrollWithLines(qint64 id) const;
    // Vouchers (tenant_api_vouchers.cpp): created as drafts with their lines (a voucher that
    // sends none gets two, made from its amount and its two accounts) once they keep the
    // ledger's rules, numbered by type, approved (under the cash guard) and reversed (a new
    // approved voucher with each line's amounts exchanged) moving the accounts'
    // "current_balance" on the side of their nature, drafts deleted.
    struct VoucherStep
    {
        enum Kind { Create, Approve, Reverse, Delete } kind;
        std::optional<qint64> id;
    };
    static std::optional<VoucherStep> voucherStepOf(const QByteArray &method, const QString &path);
    FakeReply voucherStep(const VoucherStep &step, const Json &body);
    FakeReply createVoucher(const Json &body);
    // The vouchers a page at a time, under "data" with their "pagination" total; each with
    // its amount as "total" and its lines naming their accounts by id and name.
    FakeReply voucherList(const RecordedRequest &request) const;
    // Returns (tenant_api_returns.cpp): POST "/sales-returns" and "/purchase-returns" store a
    // draft with its lines (once per device return, its "local_id"), numbered SR-/PR-<year>-
    // <sequence>; POST "/sales-returns/{id}/approve" moves the stock (back in for a sales
    // return, out for a purchase return) and books the return into the ledger, ".../reverse"
    // takes both back.
    struct ReturnStep
    {
        enum Kind { Create, Approve, Reverse } kind;
        bool sales;
        std::optional<qint64> id;
    };
    static std::optional<ReturnStep> returnStepOf(const QByteArray &method, const QString &path);
    FakeReply returnStep(const ReturnStep &step, const Json &body);
    FakeReply createReturn(bool sales, const Json &body);
    FakeReply moveReturn(const ReturnStep &step);
    // Purchase orders (PurchaseOrderStep above).
    static std::optional<PurchaseOrderStep> purchaseOrderStepOf(const QByteArray &method, const QString &path);
    FakeReply purchaseOrderStep(const PurchaseOrderStep &step, const Json &body);
    FakeReply storePurchaseOrder(const Json &body);
    std::variant<Json, QString> purchaseOrderLine(const Json &item) const;
    void receivePurchaseOrder(qint64 id);
    // Raises the stock by the order's lines in the products' own units, unless they arrived
    // before; whether they arrived now.
    bool goodsArrive(qint64 orderId);
    // "<prefix>0003": one above the highest "<prefix><digits>" held in `member` of the
    // collection's items (while `counter` is not yet kept), at least four digits.
    QString nextNumber(const QString &counter, const QString &collection, const char *member, const char *prefix);
    // Applies one create, update or delete of `kind`; `id` is the item named by the path, if any.
    FakeReply apply(const Kind &kind, const QString &operation, const Json &body, std::optional<qint64> id);
    FakeReply applyWrite(const Kind &kind, const QString &operation, const Json &body, std::optional<qint64> id);
    // Books the opening balance of an account just created (tenant_api_rules.cpp) against the
    // owner's capital; the refusal when the ledger refuses it.
    std::optional<QString> opened(const QString &collection, qint64 id);
    Json stored(const Json &body, const Json *current) const;

    TenantStore &m_store;
    TenantAccount m_account;
    QString m_shopSubdomain;
    QString m_tenantPrefix = QStringLiteral("/api/v1");
    QString m_centralPrefix = QStringLiteral("/api/central");
};
