#pragma once

#include "core/theme/status_colors.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class AppLocalizations;
Q_MOC_INCLUDE("core/l10n/app_localizations.h")

// What the voucher screens show beside a voucher's stored values: the meaning of its type in
// labels and colours, its chips, its lines' amounts. Pure functions, so the
// screens only bind to their results; a label is taken from the active texts a screen passes
// (ResponsiveContext.l10n), so a binding follows the language.
class VoucherFacts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The colours of meaning the screens paint with: approval and debits green, payments and
    // credits red, reversal amber.
    Q_PROPERTY(QColor approvalColour READ approvalColour CONSTANT)
    Q_PROPERTY(QColor reversalColour READ reversalColour CONSTANT)
    Q_PROPERTY(QColor debitColour READ approvalColour CONSTANT)
    Q_PROPERTY(QColor creditColour READ creditColour CONSTANT)

public:
    using QObject::QObject;

    // The meaning colours of the voucher area: the badges' own.
    static constexpr QRgb green = statushue::green;
    static constexpr QRgb red = statushue::red;
    static constexpr QRgb blue = statushue::blue;
    static constexpr QRgb purple = statushue::purple;
    static constexpr QRgb amber = statushue::amber;
    static constexpr QRgb slate = statushue::slate;

    static QColor approvalColour() { return QColor::fromRgba(green); }
    static QColor reversalColour() { return QColor::fromRgba(amber); }
    static QColor creditColour() { return QColor::fromRgba(red); }

    // A type's colour: RV green, PV red, JV blue, CV purple, slate for any other.
    Q_INVOKABLE static QColor typeColour(const QString &type);
    // The icon of a type's card (LIcon name); a long receipt for any other.
    Q_INVOKABLE static QString typeIcon(const QString &type);
    // A badge: {"label", "background", "foreground"}. A value the badge does not know keeps
    // its own text on the neutral colours.
    Q_INVOKABLE static QVariantMap typeBadge(const QString &type, const AppLocalizations *texts, bool dark);
    // The list's filter chips, "View All" first (value ""): {"value", "label", "colour"}.
    Q_INVOKABLE static QVariantList typeChips(const AppLocalizations *texts);
    // The journal entry's type choices, the same without "View All", the journal's own first.
    Q_INVOKABLE static QVariantList journalTypes(const AppLocalizations *texts);

    // A line's debit or credit: the amount when it is above 0 (in cents), else "-".
    Q_INVOKABLE static QString lineAmountText(double amount);
    // The totals row agrees by the engine's rule (voucherkind::balanced): a cent apart at most.
    static bool totalsAgree(double totalDebit, double totalCredit);
};
