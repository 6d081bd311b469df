#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What the ledger screens (accounts, statements, contacts' statements) show beside the
// stored values: pure functions, so the rows only bind to their results.
class LedgerFacts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Where an amount stands once rounded to cents: 1 above 0, 0 at 0, -1 below.
    Q_INVOKABLE static int signOf(double amount);
    // The colours of a voucher type's badge: {"label", "background", "foreground"}; the label
    // is the type in upper case, the colours those of RV, PV, JV, CV and SALE, neutral else.
    Q_INVOKABLE static QVariantMap voucherTypeBadge(const QString &type);

    // A chart balance: the amount without its sign, in parentheses below 0 ("(1,500.00)");
    // the sign is the cents' (-0.004 shows as 0.00).
    Q_INVOKABLE static QString balanceText(double balance);
    // Green 700 at 0 and above, red 700 below (in cents).
    Q_INVOKABLE static QColor balanceColour(double balance);

    // An account type's colour (chips, badges): asset blue, liability red, equity purple,
    // revenue green, expense orange, grey for any other text.
    Q_INVOKABLE static QColor typeColour(const QString &type);
    // The chips' and badges' text of a type ("Assets"); another text as stored.
    Q_INVOKABLE static QString typeGroupLabel(const QString &type);
    // The form's text of a type ("Asset"), of a nature ("Debit") and of a role ("Main
    // Cash"); another text as stored.
    Q_INVOKABLE static QString typeLabel(const QString &type);
    Q_INVOKABLE static QString natureLabel(const QString &nature);
    Q_INVOKABLE static QString roleLabel(const QString &role);
    // The five types and the eight roles in the form's order, each {"value", "label"}.
    Q_INVOKABLE static QVariantList typeChoices();
    Q_INVOKABLE static QVariantList roleChoices();
    // Whether the text is one of the five types.
    static bool isType(const QString &type);
    // The nature a type takes by itself: credit for liability, equity and revenue, else debit.
    Q_INVOKABLE static QString naturalNature(const QString &type);

    // An account row's name: the Arabic name right to left when it has one, else the name;
    // the code when that is blank.
    Q_INVOKABLE static QString accountName(const QString &name, const QVariant &nameAr, const QString &code,
                                           bool rightToLeft);
    // The other name under the title: the Arabic name left to right (when set), the name
    // right to left when the title is the Arabic name; "" else.
    Q_INVOKABLE static QString otherName(const QString &name, const QVariant &nameAr, bool rightToLeft);
};
