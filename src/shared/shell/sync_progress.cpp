/*
 * Turns the sync state into translated texts and numbers for the shell, without keeping anything
 * between calls. view() builds the whole map for the progress strip, and runningText() one line
 * for the status rows; both name the running phase through phaseName() and differ in what they say
 * when there is none.
 */
#include "shared/shell/sync_progress.h"

#include "core/l10n/translation_catalog.h"
#include "core/sync/pull_phases.h"
#include "core/utils/formatters.h"

#include <algorithm>

namespace {
constexpr char kSyncProgressContext[] = "ShellSyncProgress";
constexpr const char *kFetchingWhat = QT_TRANSLATE_NOOP("ShellSyncProgress", "Fetching %1");
constexpr const char *kReceivedOfTotal = QT_TRANSLATE_NOOP("ShellSyncProgress", "%1: %2 of %3");
constexpr const char *kReceivedSoFar = QT_TRANSLATE_NOOP("ShellSyncProgress", "%1: %2 received");
constexpr const char *kSyncing = QT_TRANSLATE_NOOP("ShellSyncProgress", "Syncing...");
constexpr const char *kKeepWorkingNote =
    QT_TRANSLATE_NOOP("ShellSyncProgress", "You can keep working while the shop's data arrives.");

QString progressText(const QString &language, const char *source)
{
    return TranslationCatalog::translate(language, kSyncProgressContext, source);
}

// What the running phase fetches ("Products"); empty outside the full pull's phases.
QString phaseName(const SyncState &state, const QString &languageCode)
{
    // Both a missing phase and one that pullPhaseOf() does not know end as an empty name, which
    // the callers test for.
    const PullPhase *phase = state.phase ? pullPhaseOf(*state.phase) : nullptr;
    return phase ? TranslationCatalog::translate(languageCode, "PullPhase", phase->name) : QString();
}

// Grouped, as the user reads a count of thousands.
QString groupedCount(qint64 count)
{
    return Formatters::amount(double(count), 0);
}
} // namespace

namespace ShellSyncProgress {

QVariantMap view(const SyncState &state, const std::optional<SyncFetch> &fetching, const QString &languageCode)
{
    // The hidden map holds nothing but "shown", so a reader must check that before the other keys.
    if (!state.isSyncing || !fetching || !fetching->manyPages)
        return {{QStringLiteral("shown"), false}};
    const bool arabic = languageCode == u"ar";
    const QString label = arabic ? fetching->labelAr : fetching->labelEn;
    const QString phase = phaseName(state, languageCode);
    const QString what = phase.isEmpty() ? label : phase;
    // A total of zero counts as unknown, which also keeps the division below from dividing by
    // zero.
    const bool counted = fetching->total && *fetching->total > 0;
    const QString detail = counted
        ? progressText(languageCode, kReceivedOfTotal)
              .arg(label, groupedCount(fetching->received), groupedCount(*fetching->total))
        : progressText(languageCode, kReceivedSoFar).arg(label, groupedCount(fetching->received));
    // 12,400 of 50,000 gives 0.248. The clamp holds the bar at 1.0 when more rows arrive than the
    // total announced, such as 50,100 of 50,000.
    const double value = counted ? std::clamp(double(fetching->received) / double(*fetching->total), 0.0, 1.0) : 0.0;
    return {{QStringLiteral("shown"), true},
            {QStringLiteral("title"), progressText(languageCode, kFetchingWhat).arg(what)},
            {QStringLiteral("detail"), detail},
            {QStringLiteral("indeterminate"), !counted},
            {QStringLiteral("value"), value},
            {QStringLiteral("note"), progressText(languageCode, kKeepWorkingNote)}};
}

QString runningText(const SyncState &state, const QString &languageCode)
{
    const QString phase = phaseName(state, languageCode);
    return phase.isEmpty() ? progressText(languageCode, kSyncing)
                           : progressText(languageCode, kFetchingWhat).arg(phase);
}

} // namespace ShellSyncProgress
