#pragma once

#include "core/providers/future_state.h"
#include "features/purchase/data/purchase_invoice_service.h"

#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
class TextController;

// The purchase invoice screen: the invoice one purchase order would make (read once, and
// again on retry), shown as texts and colours, the paid amount as typed, and the booking
// under the processing flag after a confirmation. Booked, it tells created(voucher id); a
// refusal or failure tells failed(text) and leaves every input as it was.
class PurchaseInvoiceController : public FutureState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString orderId READ orderId WRITE setOrderId NOTIFY orderIdChanged)
    // The order's number, supplier and date, "-" for what it lacks.
    Q_PROPERTY(QString poNumberText READ poNumberText NOTIFY summaryChanged)
    Q_PROPERTY(QString supplierText READ supplierText NOTIFY summaryChanged)
    Q_PROPERTY(QString dateText READ dateText NOTIFY summaryChanged)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY summaryChanged)
    // {"productName", "quantityText", "priceText", "totalText", "taxText" ("" without tax)}.
    Q_PROPERTY(QVariantList lines READ lines NOTIFY summaryChanged)
    Q_PROPERTY(QString subtotalText READ subtotalText NOTIFY summaryChanged)
    Q_PROPERTY(QString taxTotalText READ taxTotalText NOTIFY summaryChanged)
    Q_PROPERTY(bool hasTax READ hasTax NOTIFY summaryChanged)
    Q_PROPERTY(QString grandTotalText READ grandTotalText NOTIFY summaryChanged)
    // The entry the booking makes, by role: {"name" (the named text of its label), "debitText",
    // "creditText" ("-" for nothing), "debitShown", "creditShown", "debitColour",
    // "creditColour", "total"}; the VAT input row only with tax, the total row last.
    Q_PROPERTY(QVariantList entryRows READ entryRows NOTIFY summaryChanged)
    // The paid amount as typed; it starts as "0".
    Q_PROPERTY(TextController *paidAmount READ paidAmount CONSTANT)
    Q_PROPERTY(bool processing READ processing NOTIFY processingChanged)

public:
    explicit PurchaseInvoiceController(QObject *parent = nullptr);
    PurchaseInvoiceController(AppScope &scope, QObject *parent);

    const QString &orderId() const { return m_orderId; }
    void setOrderId(const QString &id);
    QString poNumberText() const;
    QString supplierText() const;
    QString dateText() const;
    int itemCount() const { return m_summary.itemCount; }
    QVariantList lines() const;
    QString subtotalText() const;
    QString taxTotalText() const;
    bool hasTax() const;
    QString grandTotalText() const;
    QVariantList entryRows() const;
    TextController *paidAmount() const { return m_paidAmount; }
    bool processing() const { return m_processing; }

    // The paid amount as booked: a text that is not a number (an empty one too) is 0.
    static double paidAmountOf(const QString &text);
    // A line's tax as its second row shows it: "Tax: 10.0% = 1.20"; "" when its rate is not
    // above 0.
    static QString taxText(const PurchaseInvoiceLineItem &line);
    // What a failed booking shows, in the active language.
    static QString failureText(const std::exception &error, const ScopeOf &scope);

    Q_INVOKABLE void retry();
    // Asks over `context`, then books unless a booking runs.
    Q_INVOKABLE void create(QQuickItem *context);

Q_SIGNALS:
    void orderIdChanged();
    void summaryChanged();
    void processingChanged();
    void created(const QString &voucherId);
    void failed(const QString &message);

private:
    void begin() override;
    QCoro::Task<> book(QPointer<QQuickItem> context);
    void setProcessing(bool processing);
    PurchaseInvoiceService &service() const;

    QString m_orderId;
    PurchaseInvoiceSummary m_summary;
    TextController *m_paidAmount;
    bool m_processing = false;
};
