#pragma once

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What the purchase invoice, supplier dues and supplier payment screens show beside stored
// values: the colour and tag of a balance, the order picker's ranking and the route a picked
// order opens. Pure functions, so the screens only bind to their results.
class PurchaseLedgerFacts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // What is owed to a supplier as its card shows it: {"colour", "tag"}: above a cent red
    // "Owes", below minus a cent blue "Overpaid", else green "Settled".
    Q_INVOKABLE static QVariantMap dueState(double balance);
    // An invoice card's date, "2025-03-07", and total, two decimals without grouping or symbol.
    Q_INVOKABLE static QString invoiceDateText(const QDateTime &date);
    Q_INVOKABLE static QString invoiceAmountText(double amount);
    // A transaction's type tag: red for "PV", blue for any other.
    Q_INVOKABLE static QColor typeColour(const QString &type);

    // The picker offers every order but the cancelled ones and those invoiced already: first
    // those that open their invoice, then drafts, then the rest (in the order given within
    // each rank).
    static bool offered(const QString &status, const QString &invoiceStatus);
    static int rank(const QString &status, const QString &invoiceStatus);
    // An approved order, and a received one not invoiced yet, open their invoice; any other
    // its detail (a sent one is invoiced from there once approved).
    static bool opensInvoice(const QString &status, const QString &invoiceStatus);
    static QString routeOf(const QString &status, const QString &invoiceStatus);
};
