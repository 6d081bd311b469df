#pragma once

#include "support/fake_tenant_server.h"

#include <QHash>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>

// The write side of a fake tenant: books the creations, updates and deletions sent to the
// routes it is given (once per Idempotency-Key, as a real tenant does), answers
// "/sync/batch" by booking each operation (once per batch Idempotency-Key and once per
// operation `idempotency_key`, which shares the keys of the single requests), and keeps
// what "/sync/log" receives. Scripted
// outcomes replace the next answers of a route: a refusal, or a booking whose answer is
// lost on the way back.
struct FakeListEndpoint;

class FakeTenantStore
{
public:
    struct Booking
    {
        QByteArray method;
        QString path;
        QString idempotencyKey;      // empty when none was sent
        nlohmann::ordered_json body; // for a batch operation: the operation object
        qint64 serverId = 0;
    };

    // What one request gets instead of a plain booking and its answer.
    struct Scripted
    {
        bool books = false;
        FakeReply reply;

        // Answered with `reply`; nothing is booked.
        static Scripted refuse(FakeReply reply) { return {false, std::move(reply)}; }
        // Booked (or found booked under its key), then answered with `reply`, such as a
        // dropped connection or no answer at all.
        static Scripted bookThen(FakeReply reply) { return {true, std::move(reply)}; }
    };

    explicit FakeTenantStore(FakeTenantServer &server, qint64 firstServerId = 1000);

    // Books every `method` request to `path` and answers 201 with {"success": true, "id": the
    // new server id}, plus the members of `extraAnswer`.
    void acceptWrites(const QByteArray &method, const QString &path, nlohmann::ordered_json extraAnswer = {});
    // From now on every creation booked on `path` also joins `list` as a tenant lists it:
    // the request's members, its "local_id" among them, under "id" the new server id, and
    // an "opening_balance" also as the "balance" it starts.
    void listCreations(const QString &path, std::shared_ptr<FakeListEndpoint> list);
    // From now on every change booked on `path` also changes the item of `list` that its
    // "id" names: the request's members replace the item's.
    void listChanges(const QString &path, std::shared_ptr<FakeListEndpoint> list);
    // The fixed-asset writes (store, update, dispose), each also kept in `list`.
    void acceptAssetWrites(std::shared_ptr<FakeListEndpoint> list);
    // The purchase order writes, each kept in `list` as a tenant keeps its orders: "store"
    // creates a draft (or, naming an "id", replaces a draft's supplier, notes and lines),
    // "approve" approves a draft and receives an approved order (a goods received note of its
    // lines joins `notes`, when given), "cancel" cancels a draft or an approved order, a
    // DELETE to "/purchase/order/" + the server id of an order created here removes a draft.
    // A move the order's status does not allow, or an edit of an order that is no draft, is
    // answered 422 with the tenant's message and changes nothing.
    void acceptPurchaseOrderWrites(std::shared_ptr<FakeListEndpoint> list,
                                   std::shared_ptr<FakeListEndpoint> notes = nullptr);
    // The DELETE of an order this store did not create (listed by the test itself).
    void acceptPurchaseOrderDelete(const QString &serverId);
    // "/purchase/invoice/store", each invoice also kept in `list` as a tenant lists it.
    void acceptPurchaseInvoiceWrites(std::shared_ptr<FakeListEndpoint> list);
    // The next requests to `path`, one outcome each, in turn; later ones are handled plainly.
    void script(const QByteArray &method, const QString &path, QList<Scripted> outcomes);

    const QList<Booking> &bookings() const { return m_bookings; }
    QList<Booking> bookingsTo(const QString &path) const;
    // The `entries` of every report received on "/sync/log", in order.
    const QList<nlohmann::ordered_json> &reports() const { return m_reports; }
    // The time spent inside the store's handlers: the server's own work per request.
    std::chrono::nanoseconds handlingTime() const { return m_handlingTime; }
    int handledRequests() const { return m_handledRequests; }

private:
    using Handler = std::function<FakeReply(const RecordedRequest &)>;

    void addRoute(const QByteArray &method, const QString &path, Handler plain);
    FakeReply book(const RecordedRequest &request, const nlohmann::ordered_json &extraAnswer);
    FakeReply bookBatch(const RecordedRequest &request);
    FakeReply keepReport(const RecordedRequest &request);

    FakeTenantServer &m_server;
    qint64 m_nextServerId;
    QHash<QString, QList<Scripted>> m_scripts;                   // by "METHOD path"
    QHash<QString, Handler> m_plain;                             // by "METHOD path"
    QHash<QString, FakeReply> m_answersByKey;                    // the first answer to each Idempotency-Key
    QHash<QString, std::shared_ptr<FakeListEndpoint>> m_lists;   // by the creation's path
    QHash<QString, std::shared_ptr<FakeListEndpoint>> m_changed; // by the change's path
    // What a new booking on a path does besides being booked (its body, its server id), or
    // the message of its refusal.
    using Refusal = std::optional<std::string>;
    using Effect = std::function<Refusal(const nlohmann::ordered_json &, qint64)>;
    QHash<QString, Effect> m_effects;
    std::shared_ptr<FakeListEndpoint> m_purchaseOrders;
    QList<Booking> m_bookings;
    QList<nlohmann::ordered_json> m_reports;
    std::chrono::nanoseconds m_handlingTime{0};
    int m_handledRequests = 0;
};
