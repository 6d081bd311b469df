#include "core/db/waiting_effects.h"

#include "core/db/connection.h"
#include "core/db/tables/sync_queue_table.h"
#include "core/utils/money.h"

#include <utility>

namespace {

QString text(std::string_view name)
{
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

const waitingeffects::Figure *figureOf(std::string_view table)
{
    for (const waitingeffects::Figure &figure : waitingeffects::figures()) {
        if (table == figure.table)
            return &figure;
    }
    return nullptr;
}

// The key of a record's server figure: "table:record id", from SQL expressions of both.
QString keyOf(const QString &table, const QString &id)
{
    return QStringLiteral("%1 || ':' || %2").arg(table, id);
}

// The figure of a record whose server figure is `server` with the effects `which` (a condition
// on the queue id of an effect `x`) on top, in order: the last figure set outright (else the
// server's), plus every move after it. `table` and `id` are SQL expressions naming the record.
QString withEffects(const QString &table, const QString &id, const QString &server, const QString &which)
{
    const auto of = [&](const char *alias) {
        return QStringLiteral("%1.record_table = %2 AND %1.record_id = %3 AND %4")
            .arg(QLatin1StringView(alias), table, id,
                 QString(which).replace(QStringLiteral("x."), QLatin1StringView(alias) + u'.'));
    };
    const QString lastSet =
        QStringLiteral("(SELECT max(s.id) FROM sync_effects s WHERE %1 AND s.value IS NOT NULL)").arg(of("s"));
    return QStringLiteral("(COALESCE((SELECT l.value FROM sync_effects l WHERE l.id = %1), %2) + "
                          "(SELECT TOTAL(e.amount) FROM sync_effects e WHERE %3 AND e.value IS NULL AND e.id > "
                          "COALESCE(%1, 0)))")
        .arg(lastSet, server, of("e"));
}

const QString waiting = QStringLiteral("x.queue_id IS NOT NULL");

// The server's figures of the records the effects of queue row `queueId` (an SQL expression)
// move take those effects: the server booked the change.
QString acceptStatement(const QString &queueId)
{
    return QStringLiteral("UPDATE sync_server_figures SET due = 1, server = %1 WHERE id IN "
                          "(SELECT %2 FROM sync_effects WHERE queue_id = %3)")
        .arg(withEffects(QStringLiteral("sync_server_figures.record_table"),
                         QStringLiteral("sync_server_figures.record_id"), QStringLiteral("sync_server_figures.server"),
                         QStringLiteral("x.queue_id = ") + queueId),
             keyOf(QStringLiteral("record_table"), QStringLiteral("record_id")), queueId);
}

// Queue row `queueId` settled: the figures its effects moved are made again without them.
QStringList settledStatements(const QString &queueId)
{
    return {QStringLiteral("UPDATE sync_server_figures SET due = 1 WHERE id IN (SELECT %1 FROM sync_effects WHERE "
                           "queue_id = %2)")
                .arg(keyOf(QStringLiteral("record_table"), QStringLiteral("record_id")), queueId),
            QStringLiteral("DELETE FROM sync_effects WHERE queue_id = %1").arg(queueId)};
}

// The shown figures of `figure` made again for the records due.
QString remakeStatement(const waitingeffects::Figure &figure)
{
    const QString table = QString::fromLatin1(figure.table);
    const QString quoted = u'"' + table + u'"';
    const QString id = quoted + QStringLiteral(".id");
    const QString literal = u'\'' + table + u'\'';
    QString shown = withEffects(
        literal, id,
        QStringLiteral("(SELECT f.server FROM sync_server_figures f WHERE f.id = %1)").arg(keyOf(literal, id)),
        waiting);
    if (figure.inCents)
        shown = QStringLiteral("(%1 / 100.0)").arg(money::sqlCents(shown));
    return QStringLiteral("UPDATE %1 SET \"%2\" = %3 WHERE id IN "
                          "(SELECT record_id FROM sync_server_figures WHERE due = 1 AND record_table = %4)")
        .arg(quoted, QString::fromLatin1(figure.column), shown, literal);
}

QList<std::pair<QString, QString>> triggers()
{
    const auto trigger = [](const QString &name, const QString &when, const QString &body) {
        return std::pair{name, QStringLiteral("CREATE TRIGGER \"%1\" AFTER %2 BEGIN %3 END").arg(name, when, body)};
    };
    QList<std::pair<QString, QString>> list;
    for (const waitingeffects::Figure &figure : waitingeffects::figures()) {
        const QString table = QString::fromLatin1(figure.table);
        const QString column = QString::fromLatin1(figure.column);
        const QString key = keyOf(u'\'' + table + u'\'', QStringLiteral("NEW.id"));
        // A move; a pull's too, which the commit drops with the rest that no change took.
        list << trigger(
            QStringLiteral("sync_effects_%1_%2").arg(table, column),
            QStringLiteral("UPDATE OF \"%2\" ON \"%1\" WHEN NEW.\"%2\" IS NOT OLD.\"%2\"").arg(table, column),
            QStringLiteral("INSERT INTO sync_effects (queue_id, record_table, record_id, amount) "
                           "VALUES (NULL, '%1', NEW.id, NEW.\"%2\" - COALESCE(OLD.\"%2\", 0));")
                .arg(table, column));
        // A record given another id keeps its effects and its server figure.
        list << trigger(QStringLiteral("sync_effects_%1_id").arg(table),
                        QStringLiteral("UPDATE OF id ON \"%1\" WHEN NEW.id IS NOT OLD.id").arg(table),
                        QStringLiteral("UPDATE sync_effects SET record_id = NEW.id "
                                       "WHERE record_table = '%1' AND record_id = OLD.id; "
                                       "UPDATE sync_server_figures SET id = %2, record_id = NEW.id "
                                       "WHERE id = %3;")
                            .arg(table, key, keyOf(u'\'' + table + u'\'', QStringLiteral("OLD.id"))));
        // A new record: pulled, its figure is the server's; made here, the server takes the
        // figure it is sent with.
        list << trigger(QStringLiteral("sync_server_figures_%1_new").arg(table),
                        QStringLiteral("INSERT ON \"%1\"").arg(table),
                        QStringLiteral("INSERT OR REPLACE INTO sync_server_figures (id, record_table, record_id, "
                                       "server, due) VALUES (%1, '%2', NEW.id, COALESCE(NEW.\"%3\", 0), 0);")
                            .arg(key, table, column));
        list << trigger(QStringLiteral("sync_server_figures_%1_gone").arg(table),
                        QStringLiteral("DELETE ON \"%1\"").arg(table),
                        QStringLiteral("DELETE FROM sync_server_figures WHERE id = %1;")
                            .arg(keyOf(u'\'' + table + u'\'', QStringLiteral("OLD.id"))));
    }
    // The change queued in the transaction of the moves takes them.
    list << trigger(QStringLiteral("sync_effects_taken"), QStringLiteral("INSERT ON sync_queue"),
                    QStringLiteral("UPDATE sync_effects SET queue_id = NEW.id WHERE queue_id IS NULL;"));
    // Accepted: the server's figure holds it from now on.
    list << trigger(
        QStringLiteral("sync_effects_accepted"),
        QStringLiteral("UPDATE OF status ON sync_queue WHEN NEW.status = 'completed'"),
        (QStringList{acceptStatement(QStringLiteral("NEW.id"))} + settledStatements(QStringLiteral("NEW.id")))
                .join(QStringLiteral("; "))
            + u';');
    // Withdrawn, taken back or archived: the change is no more.
    list << trigger(QStringLiteral("sync_effects_gone"), QStringLiteral("DELETE ON sync_queue"),
                    settledStatements(QStringLiteral("OLD.id")).join(QStringLiteral("; ")) + u';');
    return list;
}

} // namespace

const QList<waitingeffects::Figure> &waitingeffects::figures()
{
    static const QList<Figure> list{
        {"products", "quantity", false}, {"contacts", "balance", true}, {"accounts", "current_balance", true}};
    return list;
}

QStringList waitingeffects::createStatements()
{
    QStringList statements;
    for (const auto &[name, statement] : triggers())
        statements << statement;
    return statements;
}

QStringList waitingeffects::triggerNames()
{
    QStringList names;
    for (const auto &[name, statement] : triggers())
        names << name;
    return names;
}

QStringList waitingeffects::fillStatements()
{
    QStringList statements;
    for (const Figure &figure : figures()) {
        const QString table = QString::fromLatin1(figure.table);
        statements << QStringLiteral("INSERT OR REPLACE INTO sync_server_figures (id, record_table, record_id, server, "
                                     "due) SELECT '%1:' || id, '%1', id, COALESCE(\"%2\", 0) - (SELECT TOTAL(amount) "
                                     "FROM sync_effects e WHERE e.record_table = '%1' AND e.record_id = \"%1\".id AND "
                                     "e.queue_id IS NOT NULL), 0 FROM \"%1\"")
                          .arg(table, QString::fromLatin1(figure.column));
    }
    return statements;
}

void waitingeffects::beforeCommit(db::Connection &connection)
{
    const QList<db::QueryRow> due = connection.rawSelect(
        QStringLiteral("SELECT record_table, record_id FROM sync_server_figures WHERE due = 1"), {});
    if (!due.isEmpty()) {
        for (const Figure &figure : figures())
            connection.execute(remakeStatement(figure), {});
        connection.execute(QStringLiteral("UPDATE sync_server_figures SET due = 0 WHERE due = 1"), {});
        for (const db::QueryRow &row : due)
            connection.notifyRowWritten(row.read<QString>(QStringLiteral("record_table")),
                                        row.read<QString>(QStringLiteral("record_id")));
    }
    connection.execute(QStringLiteral("DELETE FROM sync_effects WHERE queue_id IS NULL"), {});
}

void waitingeffects::onServer(db::Connection &connection, std::string_view table, const QHash<QString, double> &server)
{
    const QString name = text(table);
    // Made again only where changes wait: elsewhere the pull wrote the server's figure itself.
    const QString statement =
        QStringLiteral("INSERT INTO sync_server_figures (id, record_table, record_id, server, due) "
                       "VALUES (?1 || ':' || ?2, ?1, ?2, ?3, EXISTS (SELECT 1 FROM sync_effects WHERE "
                       "record_table = ?1 AND record_id = ?2 AND queue_id IS NOT NULL)) "
                       "ON CONFLICT (id) DO UPDATE SET server = excluded.server, due = (excluded.due OR due)");
    for (auto it = server.cbegin(); it != server.cend(); ++it)
        connection.execute(statement, db::sqlValues(name, it.key(), it.value()));
}

void waitingeffects::setsOutright(db::Connection &connection, std::string_view table, const QString &id)
{
    const Figure *figure = figureOf(table);
    Q_ASSERT_X(figure, "waitingeffects::setsOutright", "not a figure the server keeps");
    if (!figure)
        return;
    const QString name = text(table);
    // The moves of this transaction are the one figure it sets.
    connection.execute(QStringLiteral("DELETE FROM sync_effects WHERE queue_id IS NULL AND record_table = ? AND "
                                      "record_id = ?"),
                       db::sqlValues(name, id));
    connection.execute(QStringLiteral("INSERT INTO sync_effects (queue_id, record_table, record_id, amount, value) "
                                      "SELECT NULL, ?1, id, 0, \"%1\" FROM \"%2\" WHERE id = ?2")
                           .arg(QString::fromLatin1(figure->column), name),
                       db::sqlValues(name, id));
}

void waitingeffects::accept(db::Connection &connection, qint64 queueId)
{
    for (const QString &statement :
         QStringList{acceptStatement(QStringLiteral("?1"))} + settledStatements(QStringLiteral("?1")))
        connection.execute(statement, db::sqlValues(queueId));
}

double waitingeffects::on(db::Connection &connection, std::string_view table, const QString &id, double server)
{
    return connection
        .rawSelect(QStringLiteral("SELECT %1 AS shown")
                       .arg(withEffects(QStringLiteral("?1"), QStringLiteral("?2"), QStringLiteral("?3"), waiting)),
                   db::sqlValues(text(table), id, server))
        .constFirst()
        .read<double>(QStringLiteral("shown"));
}
