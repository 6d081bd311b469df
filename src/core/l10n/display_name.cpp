/*
 * Chooses between a row's two names; the QVariant overloads first turn the QML value into an
 * optional text and then call the typed ones, so the rule is written once.
 */
#include "core/l10n/display_name.h"

bool DisplayName::hasArabic(const std::optional<QString> &nameAr)
{
    return nameAr && !nameAr->trimmed().isEmpty();
}

QString DisplayName::of(const QString &name, const std::optional<QString> &nameAr, bool rightToLeft)
{
    // The Arabic name is returned as stored; trimming serves only the test for blanks.
    return rightToLeft && hasArabic(nameAr) ? *nameAr : name;
}

bool DisplayName::hasArabic(const QVariant &nameAr)
{
    return hasArabic(text(nameAr));
}

QString DisplayName::of(const QString &name, const QVariant &nameAr, bool rightToLeft)
{
    return of(name, text(nameAr), rightToLeft);
}

std::optional<QString> DisplayName::text(const QVariant &nameAr)
{
    // JS undefined arrives invalid, null as a null std::nullptr_t value.
    if (!nameAr.isValid() || nameAr.isNull())
        return std::nullopt;
    return nameAr.toString();
}
