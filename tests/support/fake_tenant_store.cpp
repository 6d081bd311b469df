/*
 * Plays the write side of a tenant on a test server. Each route the store adds goes through one
 * wrapper, which answers from the route's script while outcomes remain and otherwise calls the
 * plain handler. For a write that handler looks for an earlier answer under the request's key,
 * records a booking, updates the lists tied to the path, runs the path's effect and keeps the
 * answer. Single requests and batch operations share one id counter and one table of answers by
 * key.
 */
#include "support/fake_tenant_store.h"

#include "support/fake_list_endpoints.h"

#include <QElapsedTimer>

using nlohmann::ordered_json;

namespace {
// The method is upper-cased, so "post" and "POST" share one entry, such as "POST /sync/batch".
// Scripts and plain handlers must both be keyed through here, or a script would not meet its
// route.
QString scriptKey(const QByteArray &method, const QString &path)
{
    return QString::fromLatin1(method.toUpper()) + u' ' + path;
}

// A missing header gives an empty key, which the callers treat as "no key": nothing is looked up
// or kept under it.
QString keyOf(const RecordedRequest &request)
{
    return QString::fromUtf8(request.header("Idempotency-Key").value_or(QByteArray()));
}
} // namespace

FakeTenantStore::FakeTenantStore(FakeTenantServer &server, qint64 firstServerId) :
    m_server(server),
    m_nextServerId(firstServerId)
{
    // The handlers capture this store, so it must live for as long as the server can still receive
    // requests.
    addRoute("POST", QStringLiteral("/sync/batch"),
             [this](const RecordedRequest &request) { return bookBatch(request); });
    addRoute("POST", QStringLiteral("/sync/log"),
             [this](const RecordedRequest &request) { return keepReport(request); });
}

void FakeTenantStore::acceptWrites(const QByteArray &method, const QString &path, ordered_json extraAnswer)
{
    addRoute(method, path, [this, extraAnswer = std::move(extraAnswer)](const RecordedRequest &request) {
        return book(request, extraAnswer);
    });
}

void FakeTenantStore::listCreations(const QString &path, std::shared_ptr<FakeListEndpoint> list)
{
    m_lists.insert(path, std::move(list));
}

void FakeTenantStore::script(const QByteArray &method, const QString &path, QList<Scripted> outcomes)
{
    // Appended, so a second call queues its outcomes behind those still waiting.
    m_scripts[scriptKey(method, path)].append(std::move(outcomes));
}

void FakeTenantStore::listChanges(const QString &path, std::shared_ptr<FakeListEndpoint> list)
{
    m_changed.insert(path, std::move(list));
}

void FakeTenantStore::acceptAssetWrites(std::shared_ptr<FakeListEndpoint> list)
{
    const QString store = QStringLiteral("/asset/store");
    for (const QString &path : {store, QStringLiteral("/asset/update"), QStringLiteral("/asset/dispose")})
        acceptWrites("POST", path);
    listCreations(store, list);
    listChanges(QStringLiteral("/asset/update"), list);
}

namespace {

// The device sends an id as text or as a number.
std::string idTextOf(const ordered_json &id)
{
    // The number 1000 and the text "1000" both give 1000. Dumping the text as well would keep its
    // quotes, and the two would never match.
    return id.is_string() ? id.get<std::string>() : id.dump();
}

// Returns a pointer into the list's own items, for changing them in place, or null when no item
// has the id. Adding or removing items may invalidate it.
ordered_json *findListed(FakeListEndpoint &list, const ordered_json &id)
{
    for (ordered_json &item : list.items) {
        if (idTextOf(item.value("id", ordered_json())) == idTextOf(id))
            return &item;
    }
    return nullptr;
}

} // namespace

void FakeTenantStore::acceptPurchaseOrderWrites(std::shared_ptr<FakeListEndpoint> list,
                                                std::shared_ptr<FakeListEndpoint> notes)
{
    // Set before any order is created, because acceptPurchaseOrderDelete takes its list from this
    // member at the moment it is called.
    m_purchaseOrders = list;
    const QString store = QStringLiteral("/purchase/order/store");
    const QString approve = QStringLiteral("/purchase/order/approve");
    const QString cancel = QStringLiteral("/purchase/order/cancel");
    for (const QString &path : {store, approve, cancel})
        acceptWrites("POST", path);
    m_effects.insert(store, [this, list](const ordered_json &body, qint64 serverId) -> Refusal {
        if (!body.is_object())
            return std::nullopt;
        // A body with an "id" edits a listed order. Both refusals come before the first member is
        // written, so a refused edit leaves the order as it was.
        if (body.contains("id")) {
            ordered_json *item = findListed(*list, body["id"]);
            if (!item)
                return "Purchase order not found";
            if (item->value("status", "") != "draft")
                return "Only draft purchase orders can be updated";
            // Only these members are taken over, so an edit cannot change an order's status or
            // number. One that is absent from the body keeps its old value.
            for (const char *member : {"supplier_id", "notes", "items"}) {
                if (body.contains(member))
                    (*item)[member] = body[member];
            }
            return std::nullopt;
        }
        // Server id 1000 gives "PO-S1000" as a draft. The body is merged afterwards, so members it
        // carries replace these defaults.
        ordered_json item{{"id", serverId}, {"po_number", "PO-S" + std::to_string(serverId)}, {"status", "draft"}};
        item.update(body);
        list->items.append(item);
        // Gives the new order its own DELETE route. This adds to the effects while one of them is
        // running, which book allows for by running a copy.
        acceptPurchaseOrderDelete(QString::number(serverId));
        return std::nullopt;
    });
    // Each move from the statuses it leaves; an approved order's approval is its receipt,
    // which lists a goods received note of its lines.
    const auto move = [list, notes](std::map<std::string, std::string> moves, std::string refusal) {
        // Each call builds an effect with its own table of moves and its own refusal text; the
        // lists are shared by them.
        return [list, notes, moves = std::move(moves), refusal = std::move(refusal)](const ordered_json &body,
                                                                                     qint64 serverId) -> Refusal {
            ordered_json *item = body.is_object() ? findListed(*list, body.value("id", ordered_json())) : nullptr;
            const auto next = item ? moves.find(item->value("status", "")) : moves.end();
            // A body that is no object, an unknown id and a status without a move all end here,
            // before the order is touched.
            if (next == moves.end())
                return refusal;
            (*item)["status"] = next->second;
            // The note takes the server id of the approving request as its own id and names the
            // order in "purchase_order_id". A line with quantity 5 becomes quantity_received 5;
            // one without a quantity counts as 0.
            if (next->second == "received" && notes) {
                ordered_json received = ordered_json::array();
                for (const ordered_json &line : item->value("items", ordered_json::array()))
                    received.push_back({{"product_id", line.value("product_id", ordered_json())},
                                        {"quantity_received", line.value("quantity", ordered_json(0))}});
                notes->items.append(ordered_json{{"id", serverId},
                                                 {"purchase_order_id", (*item)["id"]},
                                                 {"supplier_id", item->value("supplier_id", ordered_json())},
                                                 {"items", std::move(received)}});
            }
            return std::nullopt;
        };
    };
    // The same request does two steps: the first approval turns "draft" into "approved", the
    // second turns that into "received", and a third finds no move and is refused.
    m_effects.insert(approve,
                     move({{"draft", "approved"}, {"approved", "received"}},
                          "Only draft or approved purchase orders can be approved"));
    m_effects.insert(cancel,
                     move({{"draft", "cancelled"}, {"approved", "cancelled"}},
                          "Only draft or approved purchase orders can be cancelled"));
}

void FakeTenantStore::acceptPurchaseOrderDelete(const QString &serverId)
{
    const QString path = QStringLiteral("/purchase/order/") + serverId;
    acceptWrites("DELETE", path);
    // The list is captured now, not when the request comes. An order deleted before
    // acceptPurchaseOrderWrites has set a list is booked and accepted without a status check.
    m_effects.insert(path, [list = m_purchaseOrders, serverId](const ordered_json &, qint64) -> Refusal {
        if (!list)
            return std::nullopt;
        const auto listed = [&serverId](const ordered_json &item) {
            return idTextOf(item.value("id", ordered_json())) == serverId.toStdString();
        };
        const auto found = std::find_if(list->items.begin(), list->items.end(), listed);
        // Only an order that is listed and no draft is refused. An id that is not listed is
        // accepted, and removeIf then finds nothing to remove.
        if (found != list->items.end() && found->value("status", "") != "draft")
            return "Only draft purchase orders can be deleted";
        list->items.removeIf(listed);
        return std::nullopt;
    });
}

void FakeTenantStore::acceptPurchaseInvoiceWrites(std::shared_ptr<FakeListEndpoint> list)
{
    const QString store = QStringLiteral("/purchase/invoice/store");
    acceptWrites("POST", store);
    listCreations(store, std::move(list));
}

QList<FakeTenantStore::Booking> FakeTenantStore::bookingsTo(const QString &path) const
{
    QList<Booking> found;
    for (const Booking &booking : m_bookings) {
        if (booking.path == path)
            found.append(booking);
    }
    return found;
}

// Keeps the plain handler apart from the route, so that a scripted outcome can still run it. The
// handler is looked up when a request arrives, so adding the same route again also replaces what a
// scripted booking runs.
void FakeTenantStore::addRoute(const QByteArray &method, const QString &path, Handler plain)
{
    m_plain.insert(scriptKey(method, path), plain);
    m_server.route(method, path, [this, key = scriptKey(method, path)](const RecordedRequest &request) {
        QElapsedTimer timer;
        timer.start();
        FakeReply reply;
        QList<Scripted> &pending = m_scripts[key];
        if (pending.isEmpty()) {
            // value() returns a copy of the handler, so an effect that adds routes can change
            // m_plain while the handler runs.
            reply = m_plain.value(key)(request);
        } else {
            const Scripted outcome = pending.takeFirst();
            // The handler's own answer is dropped here, but book has kept it under the request's
            // key. A retry with that key, once the script is used up, gets that first answer and
            // no second booking.
            if (outcome.books)
                m_plain.value(key)(request);
            reply = outcome.reply;
        }
        m_handlingTime += std::chrono::nanoseconds(timer.nsecsElapsed());
        ++m_handledRequests;
        return reply;
    });
}

// The answer is kept last, after the lists and the effect have run, so a repeated key returns
// early and cannot apply a change twice. Requests without a key are booked anew each time.
FakeReply FakeTenantStore::book(const RecordedRequest &request, const ordered_json &extraAnswer)
{
    const QString key = keyOf(request);
    if (!key.isEmpty()) {
        const auto applied = m_answersByKey.constFind(key);
        // Refusals are kept too: a write answered 422 gets the same 422 under its key, even if the
        // order's status has changed since.
        if (applied != m_answersByKey.cend())
            return *applied;
    }
    const qint64 serverId = m_nextServerId++;
    const ordered_json body = request.json();
    // Recorded before the effect decides, so a refused write also appears in bookings() and uses
    // up a server id.
    m_bookings.append(Booking{request.method, request.path, key, body, serverId});
    if (const std::shared_ptr<FakeListEndpoint> list = m_lists.value(request.path); list && body.is_object()) {
        ordered_json item{{"id", serverId}};
        item.update(body);
        // An opening balance of 500 is listed both as "opening_balance" 500 and as "balance" 500.
        if (body.contains("opening_balance"))
            item["balance"] = body["opening_balance"];
        list->items.append(item);
    }
    if (const std::shared_ptr<FakeListEndpoint> list = m_changed.value(request.path); list && body.is_object()) {
        // The device sends the id as text or as a number.
        const auto idText = [](const ordered_json &id) { return id.is_string() ? id.get<std::string>() : id.dump(); };
        for (ordered_json &item : list->items) {
            if (idText(item.value("id", ordered_json())) != idText(body.value("id", ordered_json())))
                continue;
            for (const auto &[member, value] : body.items()) {
                // The item keeps its own id, in the type it was listed with, even when the request
                // sent it as text.
                if (member != "id")
                    item[member] = value;
            }
        }
    }
    // Copied: an effect may add routes, and so effects, while it runs.
    const Effect effect = m_effects.value(request.path);
    // A path without an effect is never refused. An effect returns its message to refuse, or
    // nothing to accept.
    const Refusal refusal = effect ? effect(body, serverId) : std::nullopt;
    ordered_json answer{{"success", true}, {"id", serverId}};
    // Merged last, so an extra member named "success" or "id" replaces the default one.
    if (extraAnswer.is_object())
        answer.update(extraAnswer);
    FakeReply reply = refusal ? FakeReply::json(422, {{"message", *refusal}}) : FakeReply::json(201, answer);
    if (!key.isEmpty())
        m_answersByKey.insert(key, reply);
    return reply;
}

// Works on two levels of keys: a known batch key returns the whole earlier reply, while under a
// new batch key each operation is checked by its own key. A batch sent again under a new key
// therefore books only the operations not seen before, apart from those without a key.
FakeReply FakeTenantStore::bookBatch(const RecordedRequest &request)
{
    const QString batchKey = keyOf(request);
    if (const auto applied = m_answersByKey.constFind(batchKey);
        !batchKey.isEmpty() && applied != m_answersByKey.cend())
        return *applied;
    const ordered_json body = request.json();
    // This answer is not kept, so the same batch key can be used again with a proper body.
    if (!body.is_object() || !body.contains("operations") || !body["operations"].is_array())
        return FakeReply::json(422, {{"message", "operations must be a list"}});
    ordered_json results = ordered_json::array();
    for (const ordered_json &operation : body["operations"]) {
        // An operation's key is a row's key, as in a request of its own: an operation
        // booked before, in a batch or alone, is answered as it was then.
        const QString key = QString::fromStdString(operation.value("idempotency_key", ""));
        if (const auto applied = m_answersByKey.constFind(key); !key.isEmpty() && applied != m_answersByKey.cend()) {
            // Rebuilt from the body of the kept reply; its status code is not carried over. A
            // single request refused earlier thus comes back as its "message", without "success"
            // or "id".
            ordered_json result = ordered_json::parse(applied->body.begin(), applied->body.end(), nullptr, false);
            result["local_id"] = operation.value("local_id", "");
            results.push_back(std::move(result));
            continue;
        }
        const qint64 serverId = m_nextServerId++;
        // Carries the batch's method and path, so bookingsTo("/sync/batch") finds the operations.
        // The lists and effects of single routes are not applied to them.
        m_bookings.append(Booking{request.method, request.path, key, operation, serverId});
        const ordered_json answer{{"success", true}, {"id", serverId}};
        // Kept without "local_id", which is added per batch below, so a later single request with
        // this key gets an answer of the usual shape.
        if (!key.isEmpty())
            m_answersByKey.insert(key, FakeReply::json(201, answer));
        ordered_json result = answer;
        result["local_id"] = operation.value("local_id", "");
        results.push_back(std::move(result));
    }
    FakeReply reply = FakeReply::json(200, {{"results", results}});
    if (!batchKey.isEmpty())
        m_answersByKey.insert(batchKey, reply);
    return reply;
}

FakeReply FakeTenantStore::keepReport(const RecordedRequest &request)
{
    const ordered_json body = request.json();
    // A report without "entries" is kept as null, so the number of reports still equals the number
    // of requests.
    m_reports.append(body.is_object() ? body.value("entries", ordered_json()) : ordered_json());
    return FakeReply::json(200, {{"success", true}});
}
