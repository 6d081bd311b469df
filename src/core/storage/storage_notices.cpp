/*
 * Keeps two lists: the problems already reported, which only grows, and the notices still waiting.
 * report() adds to both and signals; take() empties the second and translates at that moment, so a
 * change of language before it still counts.
 */
#include "core/storage/storage_notices.h"

#include "core/l10n/translation_catalog.h"

namespace {
// The same context as in the marks below, because text() looks the translations up under it.
constexpr char kContext[] = "StorageNotices";
constexpr const char *kSignInNotKept = QT_TRANSLATE_NOOP("StorageNotices",
                                                         "Your sign-in could not be saved on this device (%1). It "
                                                         "works until the app closes; sign in again after a restart.");
constexpr const char *kSignOutNotKept =
    QT_TRANSLATE_NOOP("StorageNotices",
                      "Your sign-in could not be removed from this device (%1). You are signed out now, but it comes "
                      "back at the next start.");
constexpr const char *kSettingsNotSaved = QT_TRANSLATE_NOOP(
    "StorageNotices",
    "Your settings could not be saved (%1). The ones saved before stay; changes made now last until the app closes.");
} // namespace

void StorageNotices::report(Problem problem, const QString &reason)
{
    if (m_reported.contains(problem))
        return;
    // Stays listed after take(), so the same problem with another reason is dropped as well.
    m_reported.append(problem);
    m_waiting.append({problem, reason});
    Q_EMIT reported();
}

QStringList StorageNotices::take(const QString &languageCode)
{
    QStringList texts;
    // The exchange empties the waiting list first, so a second take() gives no texts until a new
    // problem is reported.
    for (const auto &[problem, reason] : std::exchange(m_waiting, {}))
        texts.append(text(problem, reason, languageCode));
    return texts;
}

QString StorageNotices::text(Problem problem, const QString &reason, const QString &languageCode)
{
    // Any problem other than the two sign-in ones gets the settings text, so a new enum value
    // needs its own branch here.
    const char *source = problem == Problem::SignInNotKept ? kSignInNotKept
        : problem == Problem::SignOutNotKept               ? kSignOutNotKept
                                                           : kSettingsNotSaved;
    return TranslationCatalog::translate(languageCode, kContext, source).arg(reason);
}
