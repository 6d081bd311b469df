#include "features/purchase/providers/purchase_facts.h"

#include "features/purchase/data/purchase_order_kind.h"

#include <QCoreApplication>

namespace {

// One known status: its label, its colour, and its badge's background and text colours in
// the light and the dark theme.
struct Known
{
    const QString &status;
    const char *label;
    QRgb colour;
    QRgb light[2];
    QRgb dark[2];
};

const Known &slate()
{
    static const QString none;
    static const Known known{none, "", 0xFF64748B, {0xFFF1F5F9, 0xFF475569}, {0xFF1E293B, 0xFF94A3B8}};
    return known;
}

const Known *find(const QString &status)
{
    static const Known statuses[] = {
        {purchaseorders::draft,
         QT_TRANSLATE_NOOP("PurchaseFacts", "Draft"),
         0xFFF59E0B,
         {0xFFFEF3C7, 0xFF92400E},
         {0xFF78350F, 0xFFFDE68A}},
        {purchaseorders::approved,
         QT_TRANSLATE_NOOP("PurchaseFacts", "Approved"),
         0xFF3B82F6,
         {0xFFDBEAFE, 0xFF1E40AF},
         {0xFF1E3A5F, 0xFF93C5FD}},
        {purchaseorders::received,
         QT_TRANSLATE_NOOP("PurchaseFacts", "Delivered"),
         0xFF22C55E,
         {0xFFDCFCE7, 0xFF166534},
         {0xFF14532D, 0xFF86EFAC}},
        {purchaseorders::cancelled,
         QT_TRANSLATE_NOOP("PurchaseFacts", "Cancelled"),
         0xFFEF4444,
         {0xFFFEE2E2, 0xFF991B1B},
         {0xFF7F1D1D, 0xFFFCA5A5}},
    };
    for (const Known &known : statuses) {
        if (known.status == status)
            return &known;
    }
    return nullptr;
}

QString labelOf(const Known &known)
{
    return QCoreApplication::translate("PurchaseFacts", known.label);
}

QVariantMap chip(const QString &value, const QString &label, const QVariant &colour)
{
    return {{QStringLiteral("value"), value}, {QStringLiteral("label"), label}, {QStringLiteral("colour"), colour}};
}

} // namespace

QColor PurchaseFacts::approvalColour()
{
    return QColor::fromRgba(purchaseorders::approvalColour);
}

QColor PurchaseFacts::statusColour(const QString &status)
{
    const Known *known = find(status);
    return QColor::fromRgba((known ? *known : slate()).colour);
}

QVariantMap PurchaseFacts::statusBadge(const QString &status, bool dark)
{
    const Known *known = find(status);
    const QRgb *colours = dark ? (known ? *known : slate()).dark : (known ? *known : slate()).light;
    return {{QStringLiteral("label"), known ? labelOf(*known) : status},
            {QStringLiteral("background"), QColor::fromRgba(colours[0])},
            {QStringLiteral("foreground"), QColor::fromRgba(colours[1])}};
}

QVariantList PurchaseFacts::statusChips()
{
    // No colour (null): the theme's primary colour.
    QVariantList chips{chip(QString(), QCoreApplication::translate("PurchaseFacts", "View All"), QVariant())};
    for (const QString *status :
         {&purchaseorders::draft, &purchaseorders::approved, &purchaseorders::received, &purchaseorders::cancelled}) {
        const Known &known = *find(*status);
        chips.append(chip(*status, labelOf(known), QColor::fromRgba(known.colour)));
    }
    return chips;
}

QString PurchaseFacts::quantityText(double quantity)
{
    const QString shortest = QString::number(quantity, 'g', 15);
    return shortest.contains(QLatin1Char('.')) || shortest.contains(QLatin1Char('e')) ? shortest
                                                                                      : shortest + QStringLiteral(".0");
}
