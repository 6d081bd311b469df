/*
 * Maps a return's status to its label and colour through one table, which the badge, the colour
 * and the filter chips share. Lookups go through find(), which gives null for a status outside the
 * table; callers then fall back on slate and the raw status text. Labels are translated at each
 * call, so they follow the current language.
 */
#include "features/returns/providers/return_facts.h"

#include "features/returns/data/return_kinds.h"

#include <QCoreApplication>

namespace {

struct Known
{
    // Refers to the constant in returnkinds rather than copying it, so the table matches exactly
    // what that header names.
    const QString &status;
    const char *label;
    // Alpha, red, green, blue, a byte each: 0xFFF59E0B is opaque with red 245, green 158 and blue
    // 11.
    QRgb colour;
};

constexpr QRgb slate = 0xFF64748B;

const Known *find(const QString &status)
{
    // Static, so the pointer find() returns stays valid after the call.
    static const Known statuses[] = {
        {returnkinds::draft, QT_TRANSLATE_NOOP("ReturnFacts", "Draft"), 0xFFF59E0B},
        {returnkinds::approved, QT_TRANSLATE_NOOP("ReturnFacts", "Approved"), 0xFF22C55E},
        {returnkinds::reversed, QT_TRANSLATE_NOOP("ReturnFacts", "Reversed"), 0xFFEF4444},
    };
    for (const Known &known : statuses) {
        if (known.status == status)
            return &known;
    }
    return nullptr;
}

QString labelOf(const Known &known)
{
    return QCoreApplication::translate("ReturnFacts", known.label);
}

} // namespace

QColor ReturnFacts::statusColour(const QString &status)
{
    const Known *known = find(status);
    return QColor::fromRgba(known ? known->colour : slate);
}

QVariantMap ReturnFacts::statusBadge(const QString &status)
{
    const Known *known = find(status);
    const QColor colour = statusColour(status);
    QColor background = colour;
    // Only the copy is made translucent; the foreground keeps the full colour.
    background.setAlphaF(0.15f);
    // A status outside the table, say "sent", gives the label "sent" in slate on pale slate.
    return {{QStringLiteral("label"), known ? labelOf(*known) : status},
            {QStringLiteral("background"), background},
            {QStringLiteral("foreground"), colour}};
}

QVariantList ReturnFacts::statusChips()
{
    // No colour (null): the theme's primary colour.
    QVariantList chips{QVariantMap{{QStringLiteral("value"), QString()},
                                   {QStringLiteral("label"), QCoreApplication::translate("ReturnFacts", "View All")},
                                   {QStringLiteral("colour"), QVariant()}}};
    for (const QString *status : {&returnkinds::draft, &returnkinds::approved, &returnkinds::reversed}) {
        // Dereferenced without a check because the three statuses listed above are all in find()'s
        // table. A status added to this loop must be added there too.
        const Known &known = *find(*status);
        chips.append(QVariantMap{{QStringLiteral("value"), *status},
                                 {QStringLiteral("label"), labelOf(known)},
                                 {QStringLiteral("colour"), QColor::fromRgba(known.colour)}});
    }
    return chips;
}
