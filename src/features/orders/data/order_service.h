#pragma once

#include "core/documents/document_writer.h"
#include "core/utils/app_error.h"
#include "features/orders/data/new_order.h"
#include "features/orders/data/order_kind.h"

#include <nlohmann/json.hpp>

#include <optional>

// A sale recorded on the device.
struct PlacedOrder
{
    QString orderId = {}; // local id
    bool synced = false;
    std::optional<QString> serverId = {};
    // Set when the server was asked but has not confirmed the sale: it stays recorded and
    // queued, and this tells the cashier not to ring it up again.
    std::optional<AppError> warning = {};
};

// The one write path of the point of sale (orderServiceProvider), run through the order
// kind's DocumentWriter. A sale is recorded first: in one transaction the checks (products
// the server does not know yet, short stock), the order, its lines, the stock decrement and
// the queue row of POST "/pos/place/order" under a key made for the sale. Then the same
// request goes at once (ImmediatePush), waiting for the answer at most
// orderkind::answerWait: the answer settles the row (the order synced, with the server's
// id); a 4xx takes the sale back (the order and its lines deleted, the stock restored) and
// refuses it with the server's message; anything else leaves the row to the push, whose
// repeats under the same key cannot book it twice. The products of a sale not yet confirmed
// keep their stock when a product pull runs meanwhile, as those of every unsynced order do.
// A sale whose customer has no server id yet waits in the queue.
class OrderService
{
public:
    static inline const QString endpoint = orderkind::placePath;

    // The order kind's writer.
    explicit OrderService(DocumentWriter &writer);

    // Gives the local order id and how the sale went. Throws SyncRequiredException or
    // InsufficientStockException with nothing stored or sent, ServerRejectionException with
    // the sale taken back; a database failure (a file another program holds) reaches the
    // caller with nothing stored or sent.
    QCoro::Task<PlacedOrder> placeOrder(NewOrder order);

    // The server's message in an answer body: none without a body; a text as it is; a
    // JSON object's `message`, else its `error`, else the object itself as text; anything
    // else as JSON text.
    static std::optional<QString> extractErrorMessage(const nlohmann::ordered_json &body);

    // The sale as the writer's draft: the checks and the rows (record()), the request body,
    // the take-back.
    static DocumentWriter::Draft draftOf(NewOrder order);
    // The local part of a sale inside the caller's transaction: the stock checks, the order
    // (under the header's id, status and time) and its lines, the stock decrement.
    static void record(db::Connection &connection, const NewOrder &order, const DocumentRow &header);
    // Takes a recorded sale back inside the caller's transaction: its lines and its order
    // deleted, the stock each line took given back.
    static void takeBack(db::Connection &connection, const NewOrder &order, const QString &orderId);

private:
    DocumentWriter &m_writer;
};
