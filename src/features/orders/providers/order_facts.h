#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class AppLocalizations;

// What the order screens (and a contact's orders) show beside an order's stored values: its
// status and source as labels and colours, its payment method's label and icon, the list's
// status chips. Pure functions, so the screens only bind to their results; the status labels
// come from the active texts a screen passes (ResponsiveContext.l10n), so a binding follows
// the language.
class OrderFacts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor profitColour READ profitColour CONSTANT)
    Q_PROPERTY(QColor lossColour READ lossColour CONSTANT)
    Q_PROPERTY(QColor returnColour READ returnColour CONSTANT)
    Q_PROPERTY(QColor couponColour READ couponColour CONSTANT)

public:
    using QObject::QObject;

    static constexpr QRgb amber = 0xFFF59E0B;
    static constexpr QRgb blue = 0xFF3B82F6;
    static constexpr QRgb green = 0xFF22C55E;
    static constexpr QRgb red = 0xFFEF4444;
    static constexpr QRgb purple = 0xFF8B5CF6;
    static constexpr QRgb orange = 0xFFF97316;
    static constexpr QRgb teal = 0xFF14B8A6;
    static constexpr QRgb slate = 0xFF64748B;

    static QColor profitColour() { return QColor::fromRgba(green); }
    static QColor lossColour() { return QColor::fromRgba(red); }
    // The sales return shortcut's orange.
    static QColor returnColour() { return QColor::fromRgba(0xFFFB8C00); }
    static QColor couponColour() { return QColor::fromRgba(teal); }

    // The status pill: {"label", "background", "foreground"}. The status is compared in lower
    // case; one the table does not know shows as stored on slate.
    Q_INVOKABLE static QVariantMap statusBadge(const QString &status, const AppLocalizations *texts, bool dark);
    // The list's chips, "View All" first (value ""): {"value", "label", "colour"}.
    Q_INVOKABLE static QVariantList statusChips(const AppLocalizations *texts);
    // The colour of the card's leading box, by the source in lower case (teal for others).
    Q_INVOKABLE static QColor sourceColour(const QString &source);
    // The card's source pill: {"label", "background", "foreground"}; no label (no pill) for an
    // empty source or exactly "pos". The labels are the same in both languages.
    Q_INVOKABLE static QVariantMap sourceBadge(const QString &source, bool dark);
    // "cash" payments, "card" a credit card, "bank_transfer" a bank, any other a receipt.
    Q_INVOKABLE static QString paymentIcon(const QString &method);
    // "Cash", "Card", "Bank Transfer" in the active language; any other as stored.
    Q_INVOKABLE static QString paymentLabel(const QString &method);
};
