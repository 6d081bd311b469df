#pragma once

#include <QString>
#include <QStringList>

#include <chrono>

struct DocumentKind;
struct DocumentRow;
namespace db {
class Connection;
}

// The sales order as a document kind: the orders and their lines, the sale placed at the
// counter (POST "/pos/place/order", sent at once ahead of every other change), the status
// changes a user may make (each sent as PUT "/order/details/{id}"), the order pull.
namespace orderkind {

inline const QString name = QStringLiteral("order");
inline const QString pending = QStringLiteral("pending");
inline const QString refunded = QStringLiteral("refunded");
inline const QString completed = QStringLiteral("completed");
inline const QString placePath = QStringLiteral("/pos/place/order");
// How long the counter waits for the server's answer to a sale.
inline constexpr std::chrono::seconds answerWait{5};

DocumentKind make();
// Where the answer to a sale names the server's order besides "id" (SyncedEntity::answerIds).
inline constexpr const char *answerIdKey = "order_id";

// The statuses a user may move an order of `status` to, in the order offered; none for a
// status the table does not name (case counts: "Pending" offers none).
QStringList targetsFrom(const QString &status);
// The action that moves an order of `status` to `target`; empty when none does.
QString actionTo(const QString &status, const QString &target);

// A sale's or a refund's stock put back, for one the server never received: each line's
// quantity × its unit's factor (a sale's lines are positive, a refund's negative).
void takeBackStock(db::Connection &connection, const DocumentRow &row);

} // namespace orderkind
