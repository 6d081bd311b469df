/*
 * Turns sync queue rows and activity entries into the lists and texts of the sync log. Queue rows
 * are first converted to log entries, so both sources can be merged, sorted and filtered alike;
 * failed rows go to one list and the remaining rows to the other. The text functions then work on
 * single values of an entry. Nothing is kept between calls except constant tables and one compiled
 * pattern, and the current time is passed in by the caller.
 */
#include "features/settings/data/sync_log_rules.h"

#include "core/sync/sync_activity_notifier.h"
#include "core/sync/sync_error_classifier.h"
#include "core/sync/sync_queue_dao.h"
#include "core/sync/synced_entity.h"

#include <QRegularExpression>

#include <algorithm>

namespace SyncLogRules {

namespace {
const QString push = QStringLiteral("push");
const QString pull = QStringLiteral("pull");

bool isListedInRecent(const SyncLogEntry &entry)
{
    // Pushes are always listed. Another entry needs a user, at least one item, an error or the
    // skipped status, so a pull with 0 items and none of these is dropped.
    return entry.direction == push || entry.user || entry.itemCount >= 1 || entry.errorMessage.has_value()
        || entry.status == SyncActivityNotifier::skipped;
}
} // namespace

SyncLogEntry entryFromQueueRow(const SyncQueueData &row)
{
    // The values are matched by position, so their order must follow the fields of SyncLogEntry.
    // The fixed push direction is also what lets a queue row pass isListedInRecent, although its
    // count is 0.
    return SyncLogEntry{row.entityType,
                        row.operation,
                        push,
                        row.status,
                        row.createdAt,
                        0,
                        row.errorMessage,
                        static_cast<int>(row.retryCount),
                        row.entityId};
}

QList<SyncLogEntry> failedEntries(const QList<SyncQueueData> &rows)
{
    QList<SyncLogEntry> entries;
    for (const SyncQueueData &row : rows)
        if (row.status == SyncQueueDao::failed)
            entries.append(entryFromQueueRow(row));
    return entries;
}

QList<SyncLogEntry> recentEntries(const QList<SyncLogEntry> &activity, const QList<SyncQueueData> &rows)
{
    QList<SyncLogEntry> merged = activity;
    // Failed rows are left out because failedEntries lists them.
    for (const SyncQueueData &row : rows)
        if (row.status != SyncQueueDao::failed)
            merged.append(entryFromQueueRow(row));
    // Sorting comes before the limit, so the newest entries are the ones kept. The sort is stable:
    // at equal times activity entries stay ahead of queue rows, and the list does not reshuffle
    // between calls.
    std::stable_sort(merged.begin(), merged.end(),
                     [](const SyncLogEntry &a, const SyncLogEntry &b) { return a.timestamp > b.timestamp; });
    QList<SyncLogEntry> recent;
    for (const SyncLogEntry &entry : std::as_const(merged)) {
        // The limit counts listed entries, not examined ones: of 250 entries with 60 unlisted, all
        // the other 190 are returned.
        if (recent.size() == recentLimit)
            break;
        if (isListedInRecent(entry))
            recent.append(entry);
    }
    return recent;
}

QString statusLabel(const QString &status, bool arabic)
{
    struct Label
    {
        QStringView status, en, ar;
    };
    static constexpr Label labels[] = {
        {u"completed", u"Synced", u"تم"},       {u"failed", u"Failed", u"فشل"},
        {u"in_progress", u"Syncing", u"جاري"},  {u"pending", u"Pending", u"بانتظار"},
        {u"skipped", u"Skipped", u"تم التخطي"},
    };
    for (const Label &label : labels)
        if (label.status == status)
            return (arabic ? label.ar : label.en).toString();
    // A status without a label is shown as it is, so a new one stays visible.
    return status;
}

QString badgeKind(const QString &status)
{
    if (status == SyncQueueDao::completed)
        return QStringLiteral("synced");
    if (status == SyncQueueDao::failed)
        return QStringLiteral("failed");
    if (status == SyncQueueDao::inProgress)
        return QStringLiteral("processing");
    // Any status not tested above ends up here, not just a pending one.
    return QStringLiteral("pending");
}

QString timeAgo(const QDateTime &timestamp, const QDateTime &now, bool arabic)
{
    // Negative when the timestamp lies ahead of `now`, which the next test also shows as "Just
    // now".
    const qint64 seconds = timestamp.secsTo(now);
    if (seconds < 60)
        return arabic ? QStringLiteral("الآن") : QStringLiteral("Just now");
    struct Unit
    {
        qint64 seconds, below;
        const char *en;
        const char16_t *ar;
    };
    // Each row gives the length of a unit in seconds and the count at which the next larger unit
    // takes over. The rows must run from small to large, as the first that fits is used.
    static constexpr Unit units[] = {
        {60, 60, "m ago", u" دقيقة"},
        {3600, 24, "h ago", u" ساعة"},
        {86400, 7, "d ago", u" يوم"},
    };
    for (const Unit &unit : units) {
        // Whole units only, rounded down: 7500 seconds are 125 minutes, too many for the first
        // row, then 2 hours, giving "2h ago". Exactly 7 days fits no row and falls through to the
        // date.
        const qint64 count = seconds / unit.seconds;
        if (count < unit.below)
            return arabic ? QStringLiteral("منذ ") + QString::number(count) + QString::fromUtf16(unit.ar)
                          : QString::number(count) + QLatin1String(unit.en);
    }
    const QDate day = timestamp.date();
    // Day and month get no leading zero, as in 5/3/2024 for 5 March.
    return QStringLiteral("%1/%2/%3").arg(day.day()).arg(day.month()).arg(day.year());
}

QString friendlyError(const QString &errorText, bool arabic)
{
    static const QRegularExpression threeDigits(QStringLiteral("[0-9]{3}"));
    // Only the first three digits in a row are looked at. "HTTP 404" gives 404 and so an
    // explanation, while "took 120 ms" gives 120, which is below 400 and leaves the text to the
    // length rule.
    const QRegularExpressionMatch match = threeDigits.match(errorText);
    if (match.hasMatch()) {
        const int status = match.captured().toInt();
        if (status >= 400) {
            const SyncErrorInfo info = SyncErrorClassifier::classify(status, errorText);
            return arabic ? info.messageAr : info.messageEn;
        }
    }
    if (errorText.size() <= errorTextLimit)
        return errorText;
    // The dots come on top of the limit, so a text of 160 characters becomes 153.
    return errorText.left(errorTextLimit) + QStringLiteral("...");
}

QString skipReason(const SyncLogEntry &entry, bool arabic)
{
    if (entry.status != SyncActivityNotifier::skipped)
        return {};
    return arabic ? QStringLiteral("لا يحفظ هذا الإصدار هذه البيانات بعد، فلم يُحمَّل شيء")
                  : QStringLiteral("This version does not keep these records yet, so nothing was downloaded");
}

QString title(const SyncLogEntry &entry, bool arabic, const SyncedEntities &entities)
{
    // A pull has one fixed word, whatever its operation says; only other directions use the
    // operation's name.
    const QString operation = entry.direction == pull
        ? (arabic ? QStringLiteral("تحميل") : QStringLiteral("Sync"))
        : (arabic ? SyncErrorClassifier::operationNameAr(entry.operation)
                  : SyncErrorClassifier::operationNameEn(entry.operation));
    // This returns before the entity is looked up, so the line ends with the user and does not
    // name the entity.
    if (entry.user) // an action at the counter: who did it
        return operation + QStringLiteral(" · ") + *entry.user;
    const QString entity = arabic ? entities.labelAr(entry.entityType) : entities.labelEn(entry.entityType);
    return operation + QLatin1Char(' ') + entity;
}

} // namespace SyncLogRules
