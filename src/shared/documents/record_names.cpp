/*
 * Turns record ids into display names: a batch query maps ids to names, and a QML object uses it
 * for a single id. A new table, id or screen language starts another read, and its result replaces
 * the held name and is signalled.
 */
#include "shared/documents/record_names.h"

#include "core/db/database.h"
#include "core/l10n/display_name.h"
#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"

QCoro::Task<QHash<QString, QString>> recordnames::read(AppDatabase &database, const char *table, QStringList ids,
                                                       bool rightToLeft)
{
    // With ids "a", "" and "a" a single placeholder remains; a list left empty answers with an
    // empty hash and runs no query.
    ids.removeDuplicates();
    ids.removeAll(QString());
    if (ids.isEmpty())
        co_return QHash<QString, QString>();
    // `table` is one of ours, never the user's; the ids are bound.
    const QString sql = QStringLiteral("SELECT id, name, name_ar FROM %1 WHERE id IN (%2)")
                            .arg(QLatin1StringView(table), QStringList(ids.size(), QStringLiteral("?")).join(u','));
    auto reading = database.run([sql, ids, rightToLeft](db::Connection &connection) {
        db::SqlValues values;
        for (const QString &id : ids)
            values.append(db::SqlValue(id));
        QHash<QString, QString> names;
        for (const db::QueryRow &row : connection.rawSelect(sql, values))
            names.insert(row.read<QString>(QStringLiteral("id")),
                         DisplayName::of(row.read<QString>(QStringLiteral("name")),
                                         row.readNullable<QString>(QStringLiteral("name_ar")), rightToLeft));
        return names;
    });
    co_return co_await std::move(reading);
}

RecordName::RecordName(QObject *parent, AppScope *scope) : FutureState(parent, scope)
{
    // A virtual call in a constructor reaches this class's own begin(), so a given scope has its
    // language followed at once.
    if (scope)
        begin();
}

void RecordName::begin()
{
    connect(&scope().locale(), &LocaleNotifier::activeLanguageChanged, this, &RecordName::reload);
}

void RecordName::setTable(const QString &table)
{
    if (table == m_table)
        return;
    m_table = table;
    Q_EMIT tableChanged();
    reload();
}

void RecordName::setRecordId(const QString &id)
{
    if (id == m_recordId)
        return;
    m_recordId = id;
    // Cleared before the signals, so that name() falls back to the new id instead of showing the
    // previous record's name beside it.
    m_name.clear();
    Q_EMIT recordIdChanged();
    Q_EMIT nameChanged();
    reload();
}

void RecordName::reload()
{
    // Any other table gives null and no read. The result is a string literal, so the pointer stays
    // valid however long the read takes.
    const char *table = m_table == QLatin1StringView("contacts") ? "contacts"
        : m_table == QLatin1StringView("products")               ? "products"
                                                                 : nullptr;
    if (!table || m_recordId.isEmpty())
        return;
    AppScope &scope = this->scope();
    load(recordnames::read(scope.appDatabase(), table, {m_recordId}, scope.locale().isRtl()),
         [this, id = m_recordId](const QHash<QString, QString> &names) {
             // An id without a row gives an empty string here, and name() then answers with the
             // id.
             m_name = names.value(id);
             Q_EMIT nameChanged();
         });
}
