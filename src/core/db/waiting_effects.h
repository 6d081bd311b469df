#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <string_view>

namespace db {
class Connection;
}

// The figures the server keeps too (a product's stock, a contact's and an account's balance): the device shows
// the server's last figure with the effects of its own changes that still wait on top.
// Triggers keep the effects (table sync_effects), whatever writes the figure: a move of a
// figure in a transaction that queues a change belongs to that change; a move in one that
// queues none (a pull, a change taken back by hand) is no effect and is dropped before the
// commit. The server's last figure is kept beside (sync_server_figures): a pull writes it
// (`onServer`), an accepted change adds its effect to it. Whenever an effect stops counting
// (accepted, or gone from the queue: withdrawn, taken back) or a pull writes a server figure,
// the shown figure is made again before the commit from the server's and the effects still
// waiting, so no writer undoes a figure by hand and no pull needs to know which writers move
// which figure.
namespace waitingeffects {

// A figure the server keeps too: a column of a table whose rows are keyed by their text id.
struct Figure
{
    const char *table;
    const char *column;
    // Money: made again to the cent.
    bool inCents;
};

const QList<Figure> &figures();

// The CREATE TRIGGER statements that keep the effects and the server's figures, and the
// names of those triggers (an upgrade drops them before making them again).
QStringList createStatements();
QStringList triggerNames();

// Fills the server's figures of the rows a file holds: the shown figure less the waiting
// effects (an upgrade).
QStringList fillStatements();

// Run in every transaction before its commit: the figures due made again, the moves no
// queued change took dropped.
void beforeCommit(db::Connection &connection);

// A pull's figures of `table` as the server holds them, by record id: each record shows them
// with this device's waiting effects on top from the commit on.
void onServer(db::Connection &connection, std::string_view table, const QHash<QString, double> &server);

// The same for the rows a pull is about to store (each with its `localId`), the server's
// figure read from each by `figureOf`.
template <typename Rows, typename FigureOf>
void onServer(db::Connection &connection, std::string_view table, const Rows &rows, FigureOf figureOf)
{
    QHash<QString, double> server;
    for (const auto &row : rows)
        server.insert(row.localId, figureOf(row));
    onServer(connection, table, server);
}

// The change about to be queued sets the figure of `id` outright (a product edit's stock):
// while it waits the record shows what it set, whatever the server's figure, plus what
// later changes move.
void setsOutright(db::Connection &connection, std::string_view table, const QString &id);

// The queue row `queueId` was accepted by the server: its effects go into the server's
// figures (before an answer writes the server's own, and before the row leaves the queue).
void accept(db::Connection &connection, qint64 queueId);

// What the figure of `id` is with this device's waiting effects on a server figure `server`.
double on(db::Connection &connection, std::string_view table, const QString &id, double server);

} // namespace waitingeffects
