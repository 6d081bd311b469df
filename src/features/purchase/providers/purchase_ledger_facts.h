#pragma once

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What the purchase invoice, supplier dues and supplier payment screens show beside stored
// values: the colours and tags of a status or a balance, the order picker's ranking and the
// route a picked order opens. Pure functions, so the screens only bind to their results.
class PurchaseLedgerFacts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The invoice list's chips: All (""), Draft and Approved, {"value", "label"}.
    Q_INVOKABLE static QVariantList invoiceChips();
    // An invoice's pill: {"label", "colour", "textColour"}; draft amber, approved green,
    // reversed red, any other status its own text in grey.
    Q_INVOKABLE static QVariantMap invoicePill(const QString &status);
    // A payment card: {"colour", "badge", "label"} (an LStatusBadge status and the status's
    // label, as an invoice's pill names it): draft amber / Draft, approved green / Approved,
    // reversed slate / Cancelled, any other slate / Pending.
    Q_INVOKABLE static QVariantMap paymentCard(const QString &status);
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
