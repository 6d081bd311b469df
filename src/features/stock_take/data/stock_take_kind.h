#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct DocumentKind;
struct StockTakeItem;
namespace db {
class Connection;
}

// The stock take as a document kind: a take in progress is completed once every item is
// counted, or cancelled; one never completed may be removed (the server is told it is
// cancelled). Its pull merges the server's lines into the device's by product.
namespace stocktakekind {

inline const QString name = QStringLiteral("stock_take");
inline const QString inProgress = QStringLiteral("in_progress");
inline const QString completed = QStringLiteral("completed");
inline const QString cancelled = QStringLiteral("cancelled");
inline const QString completeAction = QStringLiteral("complete");
inline const QString cancelAction = QStringLiteral("cancel");
inline const QString deleteAction = QStringLiteral("delete");

// The reference after these: the highest number following the first "ST-" of each
// (digits beyond 64 bits count as 0) plus one, as "ST-" and at least four digits.
QString nextReference(const QStringList &references);

// The take's items, by product name.
QList<StockTakeItem> itemsOf(db::Connection &connection, const QString &takeId);

DocumentKind kind();

} // namespace stocktakekind
