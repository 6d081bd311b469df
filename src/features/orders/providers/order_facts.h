#pragma once

#include "core/theme/status_colors.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What the order screens (and a contact's orders) show beside an order's stored values: its
// source as a label and colours, its payment method's label and icon. Pure functions, so the
// screens only bind to their results.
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

    // The sources' colours besides the badges' own (statushue).
    static constexpr QRgb orange = 0xFFF97316;
    static constexpr QRgb teal = 0xFF14B8A6;

    static QColor profitColour() { return QColor::fromRgba(statushue::green); }
    static QColor lossColour() { return QColor::fromRgba(statushue::red); }
    // The sales return shortcut's orange.
    static QColor returnColour() { return QColor::fromRgba(0xFFFB8C00); }
    static QColor couponColour() { return QColor::fromRgba(teal); }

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
