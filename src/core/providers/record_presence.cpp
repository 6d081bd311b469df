/*
 * Watches a query that asks whether one row with the given id exists, and turns its first empty
 * result into a lasting gone state.
 */
#include "core/providers/record_presence.h"

#include "core/db/connection.h"
#include "core/db/database.h"
#include "core/db/sql_builder.h"
#include "core/db/sql_value.h"
#include "core/sync/record_gone.h"

RecordPresence::RecordPresence(AppDatabase &database, std::string_view table, const QString &id, QObject *parent) :
    QObject(parent)
{
    const QString name = QString::fromLatin1(table.data(), qsizetype(table.size()));
    const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE id = ?").arg(db::quotedName(table));
    // The query text and id are captured by value because the watch runs this after the
    // constructor's locals are gone.
    m_watch = database.watch(QSet<QString>{name}, [sql, id](db::Connection &connection) {
        return !connection.rawSelect(sql, db::sqlValues(id)).isEmpty();
    });
    connect(m_watch.get(), &db::QueryWatch::updated, this, [this] {
        if (m_gone || m_watch->value())
            return;
        // Set before the signal, so an update arriving while a slot runs cannot emit it twice.
        m_gone = true;
        Q_EMIT left();
    });
}

RecordPresence::~RecordPresence() = default;
