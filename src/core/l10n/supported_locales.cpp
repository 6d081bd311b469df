/*
 * Holds the list of supported codes and reduces locales and device tags to it, so that region and
 * script play no part in the choice.
 */
#include "core/l10n/supported_locales.h"

namespace SupportedLocales {

const QStringList &languages()
{
    // The order matters: resolve() falls back to the first code, and lookupAppLocalizations() uses
    // the position as its slot.
    static const QStringList codes{QStringLiteral("ar"), QStringLiteral("en")};
    return codes;
}

bool isSupported(const QString &languageCode)
{
    return languages().contains(languageCode);
}

QString languageCode(const QLocale &locale)
{
    // QLocale::name() is "ll_CC"; the language is what comes before the underscore.
    return locale.name().section(QLatin1Char('_'), 0, 0);
}

QString resolve(const std::optional<QString> &chosen, const QStringList &deviceLanguages)
{
    if (chosen && isSupported(*chosen))
        return *chosen;
    // For "fr-FR", "en-GB" the first gives "fr", which is skipped, and the second gives "en",
    // which is returned.
    for (const QString &tag : deviceLanguages) {
        const QString code = languageCode(QLocale(tag));
        if (isSupported(code))
            return code;
    }
    return languages().first();
}

QStringList deviceLanguages()
{
    return QLocale::system().uiLanguages();
}

bool isRightToLeft(const QString &languageCode)
{
    return QLocale(languageCode).textDirection() == Qt::RightToLeft;
}

} // namespace SupportedLocales
