#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <string_view>

namespace db {
class Connection;
}

// The figures the server keeps too (a product's stock, a contact's balance): the device shows
// the server's last figure with the effects of its own changes that still wait on top.
// Triggers keep the effects (table sync_effects), whatever writes the figure: a move of a
// figure in a transaction that queues a change belongs to that change; a move in one that
// queues none (a pull, a change taken back by hand) is no effect and is dropped before the
// commit. Once its change is settled (accepted, or gone from the queue: withdrawn, taken
// back), an effect stops counting. A pull writes the server's figure through `onServer`, so
// no pull needs to know which writers move which figure.
namespace waitingeffects {

// A figure the server keeps too: a column of a table whose rows are keyed by their text id.
struct Figure
{
    const char *table;
    const char *column;
};

const QList<Figure> &figures();

// The CREATE TRIGGER statements that keep the effects.
QStringList createStatements();

// Run in every transaction before its commit: the moves no queued change took are no effects.
QString beforeCommitStatement();

// What this device's waiting changes add to `column` of `table`, by record id among `ids`
// (none when nothing waits for a record).
QHash<QString, double> of(db::Connection &connection, std::string_view table, const QStringList &ids);

// The figure to store for a record whose server figure is `server`: it, with the waiting
// effects `effects` (as `of` gave them) on top.
double onServer(double server, const QHash<QString, double> &effects, const QString &id);

} // namespace waitingeffects
