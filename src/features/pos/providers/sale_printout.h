#pragma once

#include "features/receipts/data/receipt_data.h"

#include <QObject>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

class AppScope;
struct CompletedSale;

// What the counter's devices did after a sale: the cash drawer (a cash sale, unless the
// settings say not to) first, so the cash goes in whatever the paper does, then the receipt.
// Run-long, so it ends and reports after the checkout (and a phone's cart sheet) closed. A
// success is told once (told); each failure, the drawer's and the receipt's, is kept, named,
// until the cashier dismisses them or prints the receipt again: a message that the next one
// replaces is easy to miss at a busy counter.
class SalePrintout : public QObject
{
    Q_OBJECT
    // "The cash drawer did not open: …", "Print failed: …", in the order they came.
    Q_PROPERTY(QStringList failures READ failures NOTIFY failuresChanged)
    // The last sale's receipt did not print: Print Again prints it.
    Q_PROPERTY(bool canPrintAgain READ canPrintAgain NOTIFY failuresChanged)
    Q_PROPERTY(bool printing READ printing NOTIFY printingChanged)

public:
    explicit SalePrintout(AppScope &scope, QObject *parent = nullptr);

    const QStringList &failures() const { return m_failures; }
    bool canPrintAgain() const { return m_unprinted.has_value(); }
    bool printing() const { return m_printing; }

    // The drawer, then the receipt when `print`. The failures of an earlier sale go.
    QCoro::Task<> afterSale(CompletedSale sale, bool print);

    Q_INVOKABLE void dismiss();
    // The receipt that did not print, on the receipt printer of the settings; the failures
    // on show go, and what this print does is reported as after a sale. Nothing while printing.
    Q_INVOKABLE void printAgain();

Q_SIGNALS:
    void told(const QString &message);
    void failuresChanged();
    void printingChanged();

private:
    QCoro::Task<> print(ReceiptData receipt);
    void fail(const QString &message);
    void setPrinting(bool printing);

    AppScope &m_scope;
    QStringList m_failures;
    std::optional<ReceiptData> m_unprinted;
    bool m_printing = false;
};
