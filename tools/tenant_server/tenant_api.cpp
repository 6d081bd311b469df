/*
 * Answers the HTTP requests of one shop from a TenantStore. serve() installs answer() as the
 * server's fallback; it opens a store unit and passes the request by path prefix to answerTenant()
 * or answerCentral(). Tenant routes beyond login and config need a bearer token. Lists are served
 * from a table of views, and requests other than GET that match no earlier route reach write(),
 * which picks an action, replays answers booked under an idempotency key and undoes refused
 * writes. batch() sends its operations through the same apply() as the single generic writes, with
 * a unit for each operation.
 */
#include "tenant_server/tenant_api.h"

#include "app/feature_manifests.h"
#include "tenant_server/account_statement.h"
#include "tenant_server/account_tree.h"
#include "tenant_server/list_query.h"
#include "tenant_server/tenant_json.h"
#include "tenant_server/tenant_ledger.h"
#include "tenant_server/tenant_store.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

using Json = nlohmann::ordered_json;

// One kind of entity: its collection (also its plural entity type in the deletions list),
// its singular type in the push queue, where it is written, and the change key under which
// the change poll reports it (empty: none).
struct TenantApi::Kind
{
    const char *collection;
    const char *entityType;
    // Null for a kind without generic writes: write() and kindOfType() both pass over it, so it
    // can be changed through its own routes but not through the general create, update and delete.
    const char *writeBase;
    const char *changeKey;
};

// One list endpoint: the collection it lists, under which key, whether it counts the
// matches, and which query parameter filters on which member.
struct TenantApi::ListView
{
    const char *path;
    const char *collection;
    const char *listKey;
    bool withTotal = false;
    // list() tests this pointer alone before reading filterMember too, so the two are set together
    // or both left null.
    const char *filterParameter = nullptr;
    const char *filterMember = nullptr;
};

namespace {
using tenantjson::idOf;
using tenantjson::textOf;

FakeReply unauthenticated()
{
    return FakeReply::json(401, {{"message", "Unauthenticated."}});
}

FakeReply notFound()
{
    return FakeReply::json(404, {{"message", "Not found"}});
}

constexpr const char *notAnObject = "The body must be a JSON object";

// The server id of "/accounts/{id}/statement"; none for any other path.
std::optional<qint64> accountOfStatementPath(const QString &path)
{
    // "/accounts/7/statement" splits into an empty part, "accounts", "7" and "statement", hence
    // the four parts and the test for an empty first one.
    const QStringList parts = path.split(u'/');
    if (parts.size() != 4 || !parts.at(0).isEmpty() || parts.at(1) != u"accounts" || parts.at(3) != u"statement")
        return std::nullopt;
    // A middle part that is no number gives nullopt, and the caller goes on to its other routes.
    bool ok = false;
    const qint64 id = parts.at(2).toLongLong(&ok);
    return ok ? std::optional(id) : std::nullopt;
}
} // namespace

// Kept as one table with the features' declared ones (kinds()): the writes, the batch, the
// deletions and the change poll read it.
static constexpr TenantApi::Kind listedKinds[] = {
    {"products", "product", "/product", "products"},
    {"categories", "category", "/category", "categories"},
    {"brands", "brand", "/brand", "brands"},
    {"units", "unit", "/unit", "units"},
    {"unit_conversions", "unit_conversion", "/unit/conversions", "units"},
    {"currencies", "currency", "/currency", "currencies"},
    {"roles", "role", "/role", ""},
    {"contacts", "contact", "/contacts", "contacts"},
    {"accounts", "account", "/accounts", "accounts"},
    {"stock_takes", "stock_take", "/stock-take", ""},
    {"employee_salaries", "employee_salary", "/hr/salary/store", "employee_salaries"},
    {"attendances", "attendance", "/hr/attendance/store", "attendances"},
    {"payrolls", "payroll", "/hr/payroll/generate", "payrolls"},
    {"fixed_assets", "fixed_asset", "/asset", "fixed_assets"},
    {"sales_returns", "sales_return", "/sales-returns", "sales_returns"},
    {"purchase_returns", "purchase_return", "/purchase-returns", "purchase_returns"},
    // Written by their own routes only.
    {"purchase_orders", "purchase_order", nullptr, "purchase_orders"},
    {"goods_received_notes", "grn", nullptr, "goods_received_notes"},
    {"orders", "order", nullptr, "orders"},
    {"refunds", "refund", nullptr, "refunds"},
    // The books of every sale, refund and payment: each device pulls what the others booked.
    {"vouchers", "voucher", nullptr, "vouchers"},
};

static const TenantApi::ListView listedViews[] = {
    {"/role/list", "roles", "role"},
    {"/currency/list", "currencies", "currencies"},
    {"/brand/list", "brands", "brands"},
    {"/unit/list", "units", "units"},
    {"/unit/conversions", "unit_conversions", "conversions"},
    {"/category/list", "categories", "categories"},
    {"/sub/category/list", "categories", "subCategories", false, "category_id", "parent_id"},
    {"/product/list", "products", "products", true},
    {"/contacts", "contacts", "contacts"},
    {"/accounts", "accounts", "accounts"},
    {"/hr/salary/list", "employee_salaries", "salaries"},
    {"/hr/attendance/list", "attendances", "attendance"},
    {"/asset/list", "fixed_assets", "assets"},
    {"/subscriptions/types", "subscription_types", "types"},
    {"/subscriptions", "customer_subscriptions", "subscriptions"},
    {"/subscriptions/invoices", "subscription_invoices", "invoices"},
    {"/order/list", "orders", "orders", true},
    {"/order/refund/list", "refunds", "refunds", true},
    {"/stock-take/list", "stock_takes", "stock_takes"},
    {"/sales-return/list", "sales_returns", "sales_returns", true},
    {"/purchase-return/list", "purchase_returns", "purchase_returns", true},
    {"/purchase/invoice/list", "purchase_invoices", "invoices"},
    {"/purchase/payment/list", "supplier_payments", "payments"},
    {"/purchase/order/list", "purchase_orders", "purchase_orders", true},
    {"/purchase/grn/list", "goods_received_notes", "grns"},
};

namespace {
// The kinds above, then those the features declare (their texts live as long as the manifests).
const std::vector<TenantApi::Kind> &kinds()
{
    // Built on the first call and not changed afterwards, so the pointers kindOfType() returns and
    // the reference write() captures in its action stay valid.
    static const std::vector<TenantApi::Kind> all = [] {
        // The built-in kinds come first, and both kindOfType() and the generic part of write()
        // take the first match, so a feature's entry cannot displace a built-in one that matches.
        std::vector<TenantApi::Kind> list(std::begin(listedKinds), std::end(listedKinds));
        for (const FeatureManifest &manifest : featureManifests().all()) {
            for (const TenantEndpoints &entity : manifest.endpoints)
                list.push_back({entity.collection.c_str(), entity.entityType.c_str(),
                                entity.write.empty() ? nullptr : entity.write.c_str(), entity.changeKey.c_str()});
        }
        return list;
    }();
    return all;
}

// The list endpoints above, then those the features declare.
const std::vector<TenantApi::ListView> &listViews()
{
    static const std::vector<TenantApi::ListView> all = [] {
        std::vector<TenantApi::ListView> list(std::begin(listedViews), std::end(listedViews));
        for (const FeatureManifest &manifest : featureManifests().all()) {
            for (const TenantEndpoints &entity : manifest.endpoints) {
                // An entity without a list path gets no list endpoint here but is still a kind, so
                // its writes, deletions and change times work as usual. The filter pointers of a
                // feature's view stay null: its query parameters filter on members of the same
                // name.
                if (!entity.list.empty())
                    list.push_back(
                        {entity.list.c_str(), entity.collection.c_str(), entity.listKey.c_str(), entity.listCounts});
            }
        }
        return list;
    }();
    return all;
}

// A kind the batch may write: one written through the generic writes.
const TenantApi::Kind *kindOfType(const std::string &entityType)
{
    // Asking for "order" or "voucher" gives null although both are kinds, because they have no
    // write base; batch() then reports the operation as unknown.
    const auto found = std::find_if(kinds().begin(), kinds().end(), [&](const TenantApi::Kind &kind) {
        return kind.writeBase && entityType == kind.entityType;
    });
    return found == kinds().end() ? nullptr : &*found;
}
} // namespace

TenantApi::TenantApi(TenantStore &store, TenantAccount account, QString shopSubdomain) :
    m_store(store),
    m_account(std::move(account)),
    m_shopSubdomain(std::move(shopSubdomain))
{
}

void TenantApi::serve(TenantHttpServer &server, QString tenantPrefix, QString centralPrefix)
{
    // Both prefixes are given without a trailing slash. answer() looks for the prefix followed by
    // a slash but cuts off the prefix alone, so the path it hands on keeps its leading slash, as
    // the route comparisons expect.
    m_tenantPrefix = std::move(tenantPrefix);
    m_centralPrefix = std::move(centralPrefix);
    // Both callbacks capture this object, so it has to outlive the server's use of them.
    server.setFallback([this](const RecordedRequest &request) { return answer(request); });
    // A large body is read only for a client signed in.
    server.setHeadCheck([this](const RequestHead &head) -> std::optional<FakeReply> {
        // The size test comes first so that a sign-in, which has no token yet, gets through. A
        // body of exactly the anonymous limit still passes; one byte more needs a known token.
        if (head.contentLength <= RequestLimits::maxAnonymousBodyBytes || signedIn(head.header("Authorization")))
            return std::nullopt;
        return unauthenticated();
    });
}

bool TenantApi::signedIn(const std::optional<QByteArray> &authorization) const
{
    // "Bearer " is seven bytes long, and what follows it is looked up as the token. The scheme is
    // matched with its exact case.
    return authorization && authorization->startsWith("Bearer ")
        && m_store.knowsToken(QString::fromUtf8(authorization->mid(7)));
}

// A request that throws changes nothing: its unit is undone.
FakeReply TenantApi::answer(const RecordedRequest &request)
{
    // The outermost unit of a request. write(), apply() and refundInUnit() open their own inside
    // it, so a refused part can be undone without losing the rest.
    TenantStore::Unit unit(m_store);
    const QString &full = request.fullPath;
    FakeReply reply = notFound();
    if (full.startsWith(m_tenantPrefix + u'/'))
        reply = answerTenant(request, full.mid(m_tenantPrefix.size()));
    else if (full.startsWith(m_centralPrefix + u'/'))
        reply = answerCentral(request, full.mid(m_centralPrefix.size()));
    // Committed whatever the status: refused writes have discarded their own changes by now, while
    // an answer booked under an idempotency key has to be kept even when it is a refusal.
    unit.commit();
    return reply;
}

FakeReply TenantApi::refused(const QString &message)
{
    return FakeReply::json(422, {{"message", message.toStdString()}});
}

FakeReply TenantApi::answerTenant(const RecordedRequest &request, const QString &path)
{
    const QByteArray &method = request.method;
    if (method == "POST" && path == u"/login")
        return login(request);
    if (method == "GET" && path == u"/config")
        return FakeReply::json(200, {{"subdomain", m_shopSubdomain.toStdString()}});

    // The routes above answer without a token; whatever is placed below this check is closed to
    // clients that have not signed in.
    if (!signedIn(request.header("Authorization")))
        return unauthenticated();

    if (method == "POST" && path == u"/refresh-token")
        return FakeReply::json(200, {{"token", m_store.issueToken().toStdString()}, {"token_type", "Bearer"}});
    if (method == "GET" && path == u"/profile")
        return FakeReply::json(200, m_account.profile);
    if (method == "GET" && path == u"/sync/last-change")
        return lastChange(request);
    if (method == "GET" && path == u"/sync/deletions")
        return deletions(request);
    if (method == "POST" && path == u"/sync/batch")
        return batch(request);
    if (method == "POST" && path == u"/sync/log") {
        const Json body = request.json();
        if (!body.is_object())
            return refused(notAnObject);
        m_store.keepSyncReport(body.value("entries", Json()));
        return FakeReply::json(200, {{"success", true}});
    }
    if (method == "GET" && path == u"/hr/payroll/list")
        return payrollList(request);
    if (method == "GET" && path == u"/vouchers")
        return voucherList(request);
    if (std::optional<FakeReply> reply = report(request, path))
        return *std::move(reply);
    // A GET ends inside this block, with 404 if nothing matches, so it never reaches write(). The
    // other methods skip the block and are judged by write().
    if (method == "GET") {
        if (const std::optional<qint64> account = accountOfStatementPath(path)) {
            const std::optional<Json> statement =
                accountStatement(m_store, *account, request.queryValue(QStringLiteral("from")),
                                 request.queryValue(QStringLiteral("to")));
            return statement ? FakeReply::json(200, *statement) : notFound();
        }
        static const QRegularExpression statementPath(QStringLiteral("^/contacts/([^/]+)/statement$"));
        if (const QRegularExpressionMatch match = statementPath.match(path); match.hasMatch())
            return contactStatement(request, match.captured(1));
        if (path == u"/accounts/tree")
            return FakeReply::json(200, accountTree(m_store));
        // Paths are compared whole, so "/subscriptions" does not catch "/subscriptions/types", and
        // the order of the views matters only if two had the same path.
        for (const ListView &view : listViews()) {
            if (path == QLatin1String(view.path))
                return list(view, request);
        }
        return notFound();
    }
    return write(request, path);
}

FakeReply TenantApi::answerCentral(const RecordedRequest &request, const QString &path)
{
    if (request.method != "POST")
        return notFound();
    // These routes ask for no token, since a client uses them before it has one. A body that is
    // not an object counts as an empty subdomain instead of failing in value().
    const Json body = request.json();
    const QString subdomain = body.is_object() ? textOf(body.value("subdomain", Json())).trimmed() : QString();
    if (path == u"/check-subdomain")
        return FakeReply::json(200, {{"available", subdomain != m_shopSubdomain}});
    if (path == u"/register")
        return refused("This server holds one shop only: sign in to it instead.");
    return notFound();
}

FakeReply TenantApi::login(const RecordedRequest &request)
{
    const Json body = request.json();
    // The object test must come first, because value() throws on JSON of another type. The email
    // is trimmed and compared without regard to case, while the password has to match exactly.
    // Both kinds of mismatch get the same 401, which does not tell which one was wrong.
    const bool matches = body.is_object()
        && textOf(body.value("email", Json())).trimmed().compare(m_account.email, Qt::CaseInsensitive) == 0
        && textOf(body.value("password", Json())) == m_account.password;
    if (!matches)
        return FakeReply::json(401, {{"message", "Invalid credentials"}});
    return FakeReply::json(200, {{"token", m_store.issueToken().toStdString()}, {"token_type", "Bearer"}});
}

FakeReply TenantApi::lastChange(const RecordedRequest &request)
{
    const QString last = m_store.lastChange();
    // The tag is the first 16 hex digits of a hash of the last change time, in the quotes an ETag
    // needs. It stays the same until that time changes, which lets a polling client be answered
    // with 304.
    const QByteArray etag =
        '"' + QCryptographicHash::hash(last.toUtf8(), QCryptographicHash::Sha1).toHex().left(16) + '"';
    // Compared as one whole value, and before the change map is built, so an unchanged store costs
    // little to poll.
    if (request.header("If-None-Match") == etag)
        return FakeReply::empty(304).withHeader("ETag", etag);
    Json changes = Json::object();
    for (const Kind &kind : kinds()) {
        const QString at = m_store.changeTimes().value(QLatin1String(kind.collection));
        if (*kind.changeKey == '\0' || at.isEmpty())
            continue;
        const std::string key = kind.changeKey;
        // Kinds can share a change key, and then the latest time wins: units changed at 10:00 and
        // unit conversions at 10:05 are reported as one "units" entry at 10:05. The times are
        // compared as text, which needs them all in one sortable format.
        if (!changes.contains(key) || textOf(changes[key]) < at)
            changes[key] = at.toStdString();
    }
    // A store without a last change reports null here, not an empty text.
    const Json lastChange = last.isEmpty() ? Json() : Json(last.toStdString());
    return FakeReply::json(200, {{"last_change", lastChange}, {"changes", changes}}).withHeader("ETag", etag);
}

FakeReply TenantApi::deletions(const RecordedRequest &request)
{
    const QString since = request.queryValue(QStringLiteral("since"));
    const QString serverTime = m_store.stamp();
    Json list = Json::array();
    for (const TenantStore::Deletion &deletion : m_store.deletions()) {
        // Strictly later than the given time, so a deletion stamped exactly `since` is not sent
        // again. Without the parameter the empty text sorts before any stamp and the whole list is
        // sent.
        if (deletion.deletedAt > since)
            list.push_back({{"entity_type", deletion.entityType.toStdString()},
                            {"entity_id", deletion.entityId},
                            {"deleted_at", deletion.deletedAt.toStdString()}});
    }
    return FakeReply::json(200, {{"deletions", list}, {"server_time", serverTime.toStdString()}});
}

FakeReply TenantApi::batch(const RecordedRequest &request)
{
    // The batch's Idempotency-Key replays a whole answer; an operation's `idempotency_key`
    // (a row's key, shared with the single requests) replays its own result.
    const QString batchKey = QString::fromUtf8(request.header("Idempotency-Key").value_or(QByteArray()));
    // Looked up before the body is even parsed: a repeated batch gets the first answer back and
    // none of its operations run again.
    if (const auto booked = batchKey.isEmpty() ? std::nullopt : m_store.bookedAnswer(batchKey))
        return FakeReply::json(booked->status, booked->body);
    const Json body = request.json();
    if (!body.is_object() || !body.value("operations", Json()).is_array())
        return refused("operations must be a list");
    Json results = Json::array();
    for (const Json &operation : body["operations"]) {
        // One result is added per operation, in the order sent and with its local_id, so the
        // client can match them up even when some fail.
        Json result{{"local_id", operation.is_object() ? operation.value("local_id", Json()) : Json()}};
        const QString entityType = operation.is_object() ? textOf(operation.value("entity_type", Json())) : QString();
        const Kind *kind = kindOfType(entityType.toStdString());
        // A refund comes by its own route's rules, inside a batch too.
        const bool refund = entityType == u"refund" && textOf(operation.value("operation", Json())) == u"create";
        const Json data = operation.is_object() ? operation.value("data", Json()) : Json();
        // A bad operation gets a failed result and the loop goes on. Past this point the operation
        // is known to be an object, since its data could not be one otherwise; the contains() and
        // value() calls below rely on that. A refund with an operation other than create also ends
        // here, as its kind has no generic writes.
        if ((!kind && !refund) || !data.is_object()) {
            result["success"] = false;
            result["error"] = "Unknown entity type or data";
            results.push_back(std::move(result));
            continue;
        }
        Json applyBody = data;
        // The row's local_id may stand beside the data instead of in it. It is copied in because
        // applyWrite() looks in the body for it to recognise a row it has already created.
        if (!applyBody.contains("local_id") && operation.contains("local_id"))
            applyBody["local_id"] = operation["local_id"];
        const QString key = textOf(operation.value("idempotency_key", Json()));
        std::optional<TenantStore::BookedAnswer> answered = key.isEmpty() ? std::nullopt : m_store.bookedAnswer(key);
        if (!answered) {
            // kind may be null here only when refund is true, so it is dereferenced in the other
            // branch alone. Both branches run in a unit of their own, so a refused operation
            // leaves the earlier ones in place.
            const FakeReply reply = refund
                ? refundInUnit(applyBody)
                : apply(*kind, textOf(operation.value("operation", Json())), applyBody, std::nullopt);
            answered = {reply.status, Json::parse(reply.body.begin(), reply.body.end(), nullptr, false)};
            // Refusals are booked too and come back the same on a retry. Answers of 500 and above
            // are not, so the client can try those again.
            if (!key.isEmpty() && reply.status < 500)
                m_store.book(key, *answered);
        }
        const Json &answer = answered->body;
        // Holds for fresh and replayed answers alike: a booked 422 shows up again as a failure
        // with its message.
        result["success"] = answered->status < 300;
        if (answered->status < 300 && answer.is_object() && answer.contains("id"))
            result["id"] = answer["id"];
        if (answered->status >= 300)
            result["error"] = answer.is_object() ? answer.value("message", Json("failed")) : Json("failed");
        results.push_back(std::move(result));
    }
    const Json answer{{"results", results}};
    // The batch is booked as 200 even if some operations failed. Sending it again under the same
    // key returns those failures, so retrying them takes a new batch key.
    if (!batchKey.isEmpty())
        m_store.book(batchKey, {200, answer});
    return FakeReply::json(200, answer);
}

FakeReply TenantApi::list(const ListView &view, const RecordedRequest &request) const
{
    QHash<QString, QString> memberOf;
    if (view.filterParameter)
        memberOf.insert(QLatin1String(view.filterParameter), QLatin1String(view.filterMember));
    const ListQuery query(request, memberOf);
    if (!query.valid())
        return refused("limit and offset must be whole numbers");
    // Without a total the walk over a filtered list may stop at the end of the page. The matching
    // count is then incomplete, which is why it is put into the answer only when the view asks for
    // it.
    ListQuery::Page page = query.page(m_store.items(QLatin1String(view.collection)), view.withTotal);
    Json body = shapedList(ListShape::Direct, view.listKey, std::move(page.items));
    if (view.withTotal)
        body["total"] = page.matching;
    return FakeReply::json(200, body);
}

FakeReply TenantApi::write(const RecordedRequest &request, const QString &path)
{
    const QString key = QString::fromUtf8(request.header("Idempotency-Key").value_or(QByteArray()));
    // A key seen before returns its first answer without looking at the path or the body, so a key
    // must not be reused for a different write.
    if (!key.isEmpty()) {
        if (const auto booked = m_store.bookedAnswer(key))
            return FakeReply::json(booked->status, booked->body);
    }
    TenantStore::Unit unit(m_store);
    // The route's action on the body; only a write naming its item in the path may come
    // without one.
    std::function<FakeReply(const Json &)> action;
    // Set by routes whose path already names the record. It lets an empty body pass as an empty
    // object further down.
    bool idInPath = false;
    if (path == u"/product/stock-adjustment") {
        action = [this](const Json &body) { return stockAdjustment(body); };
    } else if (path == u"/pos/place/order") {
        action = [this](const Json &body) { return placeOrder(body); };
    } else if (path == u"/purchase/invoice/store") {
        action = [this](const Json &body) { return storePurchaseInvoice(body); };
    } else if (path == u"/order/refund") {
        action = [this](const Json &body) { return refund(body); };
    } else if (const std::optional<qint64> order = orderOfStatusPath(request.method, path)) {
        action = [this, id = *order](const Json &body) { return orderStatus(id, body); };
    } else if (path == u"/stock-take/count") {
        action = [this](const Json &body) { return stockTakeCount(body); };
    } else if (path == u"/stock-take/complete") {
        action = [this](const Json &body) { return stockTakeStatus(body); };
    } else if (const std::optional<VoucherStep> voucher = voucherStepOf(request.method, path)) {
        action = [this, step = *voucher](const Json &body) { return voucherStep(step, body); };
        idInPath = voucher->kind != VoucherStep::Create;
    } else if (const std::optional<ReturnStep> step = returnStepOf(request.method, path)) {
        action = [this, step = *step](const Json &body) { return returnStep(step, body); };
        idInPath = step->kind != ReturnStep::Create;
    } else if (const std::optional<PayrollStep> step = payrollStepOf(request.method, path)) {
        // Payroll steps take everything from the path, so the body is ignored; it must still be an
        // object or empty to get this far.
        action = [this, step = *step](const Json &) { return payrollStep(step); };
        idInPath = true;
    } else if (const std::optional<PurchaseOrderStep> step = purchaseOrderStepOf(request.method, path)) {
        action = [this, step = *step](const Json &body) { return purchaseOrderStep(step, body); };
        idInPath = step->kind == PurchaseOrderStep::Delete;
    } else {
        // The generic writes come last because their bases are prefixes of special routes:
        // "/stock-take/count" also starts with "/stock-take". For "/product/update" the base
        // "/product" leaves "/update", which selects the operation.
        for (const Kind &kind : kinds()) {
            // A null base becomes an empty string here, and each path starts with that, so the
            // null test on the next line is what keeps such a kind from matching.
            const QString base = QLatin1String(kind.writeBase);
            if (!kind.writeBase || !path.startsWith(base))
                continue;
            // A shared prefix is sorted out by what is left over. "/unit/conversions/store" first
            // meets the base "/unit", which leaves "/conversions/store"; no form fits, so the loop
            // goes on to the kind whose base is "/unit/conversions" and finds "/store".
            const QString rest = path.mid(base.size());
            const QByteArray &method = request.method;
            std::optional<qint64> id;
            QString operation;
            if (rest == u"/store" || (rest.isEmpty() && method == "POST")) {
                operation = QStringLiteral("create");
            } else if (rest == u"/update" || (rest.isEmpty() && (method == "PUT" || method == "PATCH"))) {
                operation = QStringLiteral("update");
            } else if (rest == u"/delete" || (rest.isEmpty() && method == "DELETE")) {
                operation = QStringLiteral("delete");
            } else if (rest == u"/dispose" && method == "POST") {
                operation = QStringLiteral("dispose");
            } else if (rest.count(u'/') == 1 && (method == "PUT" || method == "PATCH" || method == "DELETE")) {
                operation = method == "DELETE" ? QStringLiteral("delete") : QStringLiteral("update");
                // If the segment yields no id, applyWrite() falls back to the one in the body.
                id = idOf(Json(rest.mid(1).toStdString()));
                idInPath = true;
            } else {
                continue;
            }
            action = [this, &kind, operation, id](const Json &body) { return apply(kind, operation, body, id); };
            break;
        }
    }
    const Json body = request.json();
    FakeReply reply = notFound();
    // An object body runs the action. An empty body runs it with an empty object if the path names
    // the record, as in DELETE "/product/5". Any other body is refused, and a path without an
    // action keeps the 404 set above.
    if (action && body.is_object())
        reply = action(body);
    else if (action && idInPath && request.body.trimmed().isEmpty())
        reply = action(Json::object());
    else if (action)
        reply = refused(notAnObject);
    // A refused write changes nothing, whatever it did before it was refused; its answer is
    // still booked under its key.
    if (reply.status >= 400)
        unit.discard();
    // Booked after the discard and before the commit, so the answer outlasts an undone write and
    // is committed together with one that succeeded.
    if (!key.isEmpty() && reply.status < 500)
        m_store.book(key, {reply.status, Json::parse(reply.body.begin(), reply.body.end(), nullptr, false)});
    unit.commit();
    return reply;
}

QString TenantApi::nextNumber(const QString &counter, const QString &collection, const char *member, const char *prefix)
{
    qint64 highest = 0;
    // The scan runs only while the counter does not exist yet. It finds the highest number already
    // in use, so that numbering carries on from records that were stored without the counter.
    if (!m_store.hasCounter(counter)) {
        // The prefix is escaped because it may hold characters with a meaning in patterns. The
        // anchors leave out numbers of another form: with the prefix "A-", "A-0007" counts as 7
        // while "A-7b" is ignored.
        const QRegularExpression numbered(
            QStringLiteral("^%1(\\d+)$").arg(QRegularExpression::escape(QLatin1String(prefix))));
        for (const auto &[id, item] : m_store.items(collection)) {
            const QRegularExpressionMatch match = numbered.match(textOf(item.value(member, Json())));
            if (match.hasMatch())
                highest = std::max(highest, match.captured(1).toLongLong());
        }
    }
    // Padded with zeros to at least four digits: 12 becomes "0012", and 12345 is kept whole.
    return QLatin1String(prefix) + QStringLiteral("%1").arg(m_store.next(counter, highest), 4, 10, QLatin1Char('0'));
}

FakeReply TenantApi::stockAdjustment(const Json &body)
{
    const std::optional<qint64> productId = idOf(body.value("product_id", Json()));
    const Json *product = productId ? m_store.find(QStringLiteral("products"), *productId) : nullptr;
    if (!product)
        return notFound();
    const Json delta = body.value("quantity_delta", Json());
    if (!delta.is_number())
        return refused("quantity_delta must be a number");
    // A product without a numeric quantity counts as having none in stock.
    const double quantity =
        product->value("quantity", Json(0)).is_number() ? (*product)["quantity"].get<double>() : 0.0;
    // The change is relative: with 5 in stock, -3 leaves 2 and -5 leaves 0, while -6 is refused
    // before anything is written.
    const double next = quantity + delta.get<double>();
    if (next < 0)
        return refused("Cannot decrease stock below 0");
    m_store.update(QStringLiteral("products"), *productId, {{"quantity", next}});
    return FakeReply::json(200, {{"success", true}, {"id", *productId}, {"new_quantity", next}});
}

// One product's count on a take the server holds: kept in the take's items.
FakeReply TenantApi::stockTakeCount(const Json &body)
{
    const QString takes = QStringLiteral("stock_takes");
    const std::optional<qint64> takeId = idOf(body.value("stock_take_id", Json()));
    const Json *take = takeId ? m_store.find(takes, *takeId) : nullptr;
    if (!take)
        return notFound();
    const Json counted = body.value("physical_quantity", Json());
    if (!counted.is_number())
        return refused("physical_quantity must be a number");
    const QString productId = textOf(body.value("product_id", Json()));
    // A copy is edited, and the store changes only through update() below, so a product that is
    // not on the take leads to 404 with the take untouched.
    Json items = take->value("items", Json::array());
    bool found = false;
    // The loop does not stop at the first hit: if the product stands on several lines, they all
    // get the count.
    for (Json &item : items) {
        if (item.is_object() && textOf(item.value("product_id", Json())) == productId) {
            // Kept as sent and as the take's list gives it.
            item["counted_quantity"] = counted;
            item["physical_quantity"] = counted;
            found = true;
        }
    }
    if (!found)
        return notFound();
    m_store.update(takes, *takeId, {{"items", items}});
    return FakeReply::json(200, {{"success", true}, {"id", *takeId}});
}

// Completes or cancels a take; a completion sets each counted product's quantity, which
// the device gets back with its next product pull.
FakeReply TenantApi::stockTakeStatus(const Json &body)
{
    const QString takes = QStringLiteral("stock_takes");
    const std::optional<qint64> takeId = idOf(body.value("id", Json()));
    const Json *take = takeId ? m_store.find(takes, *takeId) : nullptr;
    if (!take)
        return notFound();
    const QString status = textOf(body.value("status", Json()));
    if (status != u"completed" && status != u"cancelled")
        return refused("status must be completed or cancelled");
    // A take leaves this state once, so completing it a second time cannot set the quantities
    // again.
    if (textOf(take->value("status", Json())) != u"in_progress")
        return refused("The stock take is not in progress");
    if (status == u"completed") {
        // The quantities come from the items in this request, not from the counts stockTakeCount()
        // kept on the take. An item without a usable product id, without a numeric count or for a
        // product the store lacks is passed over, and the others still apply.
        for (const Json &item : body.value("items", Json::array())) {
            const std::optional<qint64> productId =
                item.is_object() ? idOf(item.value("product_id", Json())) : std::nullopt;
            const Json counted = item.is_object() ? item.value("counted_quantity", Json()) : Json();
            if (productId && counted.is_number() && m_store.find(QStringLiteral("products"), *productId))
                m_store.update(QStringLiteral("products"), *productId, {{"quantity", counted}});
        }
    }
    m_store.update(takes, *takeId, {{"status", status.toStdString()}});
    return FakeReply::json(200, {{"success", true}, {"id", *takeId}});
}

// Gathers the contact's stored statement lines and its voucher lines, sorts them by date, works
// back from the stored balance to the opening one, then runs forward through the asked range to
// give a balance after each line.
FakeReply TenantApi::contactStatement(const RecordedRequest &request, const QString &contactId) const
{
    const std::optional<qint64> id = idOf(Json(contactId.toStdString()));
    if (!id || !m_store.find(QStringLiteral("contacts"), *id))
        return notFound();
    // Dates are ISO 8601 texts, so a day's bounds compare as text.
    const QString from = request.queryValue(QStringLiteral("from"));
    const QString to = request.queryValue(QStringLiteral("to"));
    // The first ten characters are the day without its time, so a line late on the `to` day still
    // falls inside the range.
    const auto dayOf = [](const Json &line) { return textOf(line.value("date", Json())).left(10); };
    std::vector<Json> lines;
    for (const auto &[lineId, line] : m_store.items(QStringLiteral("statement_lines"))) {
        if (idOf(line.value("contact_id", Json())) == id)
            lines.push_back(line);
    }
    // The booked vouchers naming the contact, by their lines on its receivable or payable
    // account: what moved the contact's balance (a reversed one counts with its reversal).
    const TenantLedger ledger(m_store);
    for (const auto &[voucherId, voucher] : m_store.items(TenantLedger::vouchers)) {
        const QString status = textOf(voucher.value("status", Json()));
        if (idOf(voucher.value("contact_id", Json())) != id || (status != u"approved" && status != u"reversed"))
            continue;
        for (const TenantLedger::Line &line : TenantLedger::linesOf(voucher.value("items", Json::array()))) {
            // A voucher has lines on other accounts as well; those with no share for the contact
            // would distort its balance and are left out.
            if (ledger.partyShare({line}).isZero())
                continue;
            lines.push_back({{"date", voucher.value("voucher_date", Json())},
                             {"voucher_number", voucher.value("voucher_number", Json(""))},
                             {"description", voucher.value("description", Json(""))},
                             {"debit", line.debit.toDouble()},
                             {"credit", line.credit.toDouble()},
                             {"voucher_type", voucher.value("type", Json(""))}});
        }
    }
    // The sort is stable, so lines of equal date keep the order they were gathered in: stored
    // statement lines before voucher lines.
    std::stable_sort(lines.begin(), lines.end(), [](const Json &a, const Json &b) {
        return textOf(a.value("date", Json())) < textOf(b.value("date", Json()));
    });
    const auto amount = [](const Json &line, const char *key) { return Money::fromDouble(line.value(key, 0.0)); };
    // The balance runs from what the contact held before its recorded history (its opening
    // balance), so the closing balance over all dates is the contact's balance.
    const Json stored = m_store.find(QStringLiteral("contacts"), *id)->value("balance", Json());
    Money balance = stored.is_number() ? Money::fromDouble(stored.get<double>()) : Money();
    // Taking the movements off the present balance leaves the opening one. A stored balance of 100
    // with a debit of 80 and a credit of 30 gives 100 - 80 + 30 = 50.
    for (const Json &line : lines)
        balance -= amount(line, "debit") - amount(line, "credit");
    Money debits;
    Money credits;
    Json entries = Json::array();
    // Lines outside the range change neither the totals nor the running balance. With an opening
    // balance of 50 and just the credit of 30 in range, the closing balance is 20.
    for (const Json &line : lines) {
        // A range's balance runs from the opening balance, as the device's statement does.
        if ((!to.isEmpty() && dayOf(line) > to) || (!from.isEmpty() && dayOf(line) < from))
            continue;
        const Money debit = amount(line, "debit");
        const Money credit = amount(line, "credit");
        balance += debit - credit;
        debits += debit;
        credits += credit;
        entries.push_back({{"date", line.value("date", Json())},
                           {"voucher_number", line.value("voucher_number", Json(""))},
                           {"description", line.value("description", Json(""))},
                           {"debit", debit.toDouble()},
                           {"credit", credit.toDouble()},
                           {"balance", balance.toDouble()},
                           {"voucher_type", line.value("voucher_type", Json(""))}});
    }
    return FakeReply::json(200,
                           {{"success", true},
                            {"data",
                             {{"entries", entries},
                              {"closing_balance", balance.toDouble()},
                              {"total_debit", debits.toDouble()},
                              {"total_credit", credits.toDouble()}}}});
}

FakeReply TenantApi::refundInUnit(const Json &body)
{
    // Gives a refund inside a batch its own unit, so that a refused one undoes its changes alone.
    // write() calls refund() directly because it has already opened such a unit.
    TenantStore::Unit unit(m_store);
    FakeReply reply = refund(body);
    if (reply.status >= 400)
        unit.discard();
    unit.commit();
    return reply;
}

// A write a shop's server refuses changes nothing (its part is undone, inside a batch too).
FakeReply TenantApi::apply(const Kind &kind, const QString &operation, const Json &body, std::optional<qint64> id)
{
    TenantStore::Unit unit(m_store);
    FakeReply reply = applyWrite(kind, operation, body, id);
    if (reply.status >= 400)
        unit.discard();
    unit.commit();
    return reply;
}

// Creates are settled first; the other operations then need an existing record, a known operation
// and no refusal before they change it. Call this through apply(), whose unit undoes what a
// refused write had already done.
FakeReply TenantApi::applyWrite(const Kind &kind, const QString &operation, const Json &body, std::optional<qint64> id)
{
    const QString collection = QLatin1String(kind.collection);
    if (collection == payrolls && operation == u"create")
        return generatePayroll(body);
    // A return is created by its own route's rules (lines, quantities, its number) however it
    // comes, one by one or inside a batch.
    if ((collection == u"sales_returns" || collection == u"purchase_returns") && operation == u"create")
        return createReturn(collection == u"sales_returns", body);
    if (operation == u"create") {
        // A device row already created (its answer lost on the way back) is not created twice.
        const QString localId = textOf(body.value("local_id", Json()));
        // The first record is returned with the same 201 as a fresh creation, so the client learns
        // its id either way. A body without a local_id skips the lookup.
        if (const std::optional<qint64> existing =
                localId.isEmpty() ? std::nullopt : m_store.idOfLocal(collection, localId))
            return FakeReply::json(
                201, {{"success", true}, {"id", *existing}, {"data", *m_store.find(collection, *existing)}});
        if (const std::optional<QString> refusal = refusalOf(collection, operation, body, nullptr))
            return refused(*refusal);
        Json item = stored(body, nullptr);
        // A contact's balance starts at the opening balance it was made with.
        if (collection == u"contacts" && body.contains("opening_balance"))
            item["balance"] = body["opening_balance"];
        const qint64 created = m_store.insert(collection, std::move(item));
        // This check runs after the insert and may still refuse. The inserted record is then
        // removed by the discard in apply().
        if (const std::optional<QString> refusal = opened(collection, created))
            return refused(*refusal);
        return FakeReply::json(201, {{"success", true}, {"id", created}, {"data", *m_store.find(collection, created)}});
    }
    // The id from the path wins; without one the body's "id" is used, and "server_id" only if "id"
    // is absent.
    if (!id)
        id = idOf(body.value("id", body.value("server_id", Json())));
    const Json *current = id ? m_store.find(collection, *id) : nullptr;
    if (!current)
        return notFound();
    // Turns unknown operations away before the branches below, the last of which relies on it.
    if (operation != u"update" && operation != u"delete" && operation != u"dispose")
        return refused("Unknown operation");
    if (const std::optional<QString> refusal = refusalOf(collection, operation, body, current))
        return refused(*refusal);
    // A disposed asset stays on the register with its status.
    if (operation == u"dispose") {
        m_store.update(collection, *id, {{"status", "disposed"}});
        return FakeReply::json(200, {{"success", true}, {"id", *id}});
    }
    // Dispose has returned by now and other words were refused, so whatever is not an update is a
    // delete.
    if (operation != u"update") {
        m_store.remove(collection, *id);
        return FakeReply::json(200, {{"success", true}, {"id", *id}});
    }
    // The current record is passed along so that an update carrying the name in one language can
    // keep the other.
    const std::optional<Json> updated = m_store.update(collection, *id, stored(body, current));
    return FakeReply::json(
        200, {{"success", true}, {"id", *id}, {"version", updated->value("version", 1)}, {"data", *updated}});
}

// A written body in the form the lists give it back: "name" with "name_ar" becomes the
// {"en", "ar"} pair, references by id become {"id"} objects, "sort_order" the "position".
Json TenantApi::stored(const Json &body, const Json *current) const
{
    Json item = Json::object();
    // The ids are dropped because the record's number comes from the store or the path, and
    // name_ar because it is folded into "name" below.
    for (const auto &[key, value] : body.items()) {
        // A balance is the ledger's to move, never a writer's to set.
        if (key != "id" && key != "server_id" && key != "name_ar" && key != "current_balance")
            item[key] = value;
    }
    // A body naming its record by "name_en" and "name_ar" (contacts) is kept as "name".
    if (!body.contains("name") && body.contains("name_en") && body["name_en"].is_string()) {
        // The recursion goes one level deep, as the copy now has a "name"; the item built so far
        // is dropped and made again from that copy.
        Json named = body;
        named["name"] = body["name_en"];
        return stored(named, current);
    }
    if (body.contains("name") && body["name"].is_string()) {
        // The Arabic name is the one sent, or else the one already stored, or else null. Updating
        // {"en": "Tea", "ar": "A"} with the name "Green tea" alone gives {"en": "Green tea", "ar":
        // "A"}.
        Json arabic = body.value("name_ar", Json());
        if (!body.contains("name_ar") && current && current->value("name", Json()).is_object())
            arabic = (*current)["name"].value("ar", Json());
        item["name"] = Json{{"en", body["name"]}, {"ar", arabic}};
    } else if (body.contains("name_ar") && current) {
        // Only the Arabic name was sent: the stored pair keeps its English part, and a name stored
        // as a plain value is first wrapped as the English one.
        Json name = current->value("name", Json());
        item["name"] = name.is_object() ? name : Json{{"en", name}};
        item["name"]["ar"] = body["name_ar"];
    }
    for (const char *reference : {"category", "brand", "unit", "supplier"}) {
        const std::string key = std::string(reference) + "_id";
        // A category_id of 4 adds a category of {"id": 4} beside it, and null sets the reference
        // to null. A body without the member adds nothing, so an absent id is not taken for a
        // cleared one.
        if (body.contains(key))
            item[reference] = body[key].is_null() ? Json() : Json{{"id", body[key]}};
    }
    if (body.contains("sort_order"))
        item["position"] = body["sort_order"];
    return item;
}
