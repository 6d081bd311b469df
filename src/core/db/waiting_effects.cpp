#include "core/db/waiting_effects.h"

#include "core/db/connection.h"
#include "core/db/tables/sync_queue_table.h"

namespace {

const SyncEffectsTable &effects()
{
    return SyncEffectsTable::instance();
}

QString trigger(const QString &name, const QString &when, const QString &body)
{
    return QStringLiteral("CREATE TRIGGER \"%1\" AFTER %2 BEGIN %3 END").arg(name, when, body);
}

} // namespace

const QList<waitingeffects::Figure> &waitingeffects::figures()
{
    static const QList<Figure> list{{"products", "quantity"}, {"contacts", "balance"}};
    return list;
}

QStringList waitingeffects::createStatements()
{
    QStringList statements;
    for (const Figure &figure : figures()) {
        const QString table = QString::fromLatin1(figure.table);
        const QString column = QString::fromLatin1(figure.column);
        // A move; a pull's too, which the commit drops with the rest that no change took.
        statements << trigger(
            QStringLiteral("sync_effects_%1_%2").arg(table, column),
            QStringLiteral("UPDATE OF \"%2\" ON \"%1\" WHEN NEW.\"%2\" IS NOT OLD.\"%2\"").arg(table, column),
            QStringLiteral("INSERT INTO sync_effects (queue_id, record_table, record_id, amount) "
                           "VALUES (NULL, '%1', NEW.id, NEW.\"%2\" - COALESCE(OLD.\"%2\", 0));")
                .arg(table, column));
        // A record given another id keeps its effects.
        statements << trigger(QStringLiteral("sync_effects_%1_id").arg(table),
                              QStringLiteral("UPDATE OF id ON \"%1\" WHEN NEW.id IS NOT OLD.id").arg(table),
                              QStringLiteral("UPDATE sync_effects SET record_id = NEW.id "
                                             "WHERE record_table = '%1' AND record_id = OLD.id;")
                                  .arg(table));
    }
    // The change queued in the transaction of the moves takes them.
    statements << trigger(QStringLiteral("sync_effects_taken"), QStringLiteral("INSERT ON sync_queue"),
                          QStringLiteral("UPDATE sync_effects SET queue_id = NEW.id WHERE queue_id IS NULL;"));
    // Accepted: the server's figure holds it from now on.
    statements << trigger(QStringLiteral("sync_effects_accepted"),
                          QStringLiteral("UPDATE OF status ON sync_queue WHEN NEW.status = 'completed'"),
                          QStringLiteral("DELETE FROM sync_effects WHERE queue_id = NEW.id;"));
    // Withdrawn, taken back or archived: the change is no more.
    statements << trigger(QStringLiteral("sync_effects_gone"), QStringLiteral("DELETE ON sync_queue"),
                          QStringLiteral("DELETE FROM sync_effects WHERE queue_id = OLD.id;"));
    return statements;
}

QString waitingeffects::beforeCommitStatement()
{
    return QStringLiteral("DELETE FROM sync_effects WHERE queue_id IS NULL");
}

QHash<QString, double> waitingeffects::of(db::Connection &connection, std::string_view table, const QStringList &ids)
{
    QHash<QString, double> sums;
    if (ids.isEmpty())
        return sums;
    for (const db::TypedResult &row :
         connection.selectOnly(effects())
             .addColumns(effects().recordId, effects().amount)
             .where(effects().recordTable.equals(QString::fromLatin1(table.data(), qsizetype(table.size())))
                    && effects().recordId.isIn(ids) && effects().queueId.isNotNull())
             .get())
        sums[*row.read(effects().recordId)] += *row.read(effects().amount);
    return sums;
}

double waitingeffects::onServer(double server, const QHash<QString, double> &effects, const QString &id)
{
    const auto found = effects.constFind(id);
    return found == effects.cend() ? server : server + *found;
}
