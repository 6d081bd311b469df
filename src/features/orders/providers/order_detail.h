#pragma once

#include "core/db/tables/contacts_table.h"
#include "features/orders/data/order_line_names.h"
#include "shared/documents/document_detail.h"

// The order detail: the document base over the order kind, with what the screen shows of the
// order (its number, dates, source, customer's name, payment; a refund, read as the refund
// kind, names its sale), of each line (whole quantity,
// amounts, tax and profit), the billing summary, the status changes its status offers and
// whether it can be refunded.
class OrderDetail : public DocumentDetail
{
    Q_OBJECT
    QML_ELEMENT
    // The number made from the id the screen was opened with, shown in every state.
    Q_PROPERTY(QString numberText READ numberText NOTIFY documentIdChanged)
    // subtotalText, taxText, discountText and couponText ("" for none), grandTotalText,
    // profitText ("" for none) and profitSign (-1, 0, 1).
    Q_PROPERTY(QVariantMap summary READ summary NOTIFY documentChanged)
    // The statuses the order may move to, in the order offered.
    Q_PROPERTY(QStringList targets READ targets NOTIFY documentChanged)
    Q_PROPERTY(bool refundable READ refundable NOTIFY documentChanged)
    Q_PROPERTY(bool changingStatus READ changingStatus NOTIFY changingStatusChanged)

public:
    explicit OrderDetail(QObject *parent = nullptr, AppScope *scope = nullptr);

    QString numberText() const;
    QVariantMap summary() const;
    QStringList targets() const;
    bool refundable() const;
    bool changingStatus() const { return m_changingStatus; }

    // Moves the order to `target`, then reads it again and tells the outcome.
    Q_INVOKABLE void changeStatus(const QString &target);
    QCoro::Task<> changeStatusTask(QString target);

Q_SIGNALS:
    void changingStatusChanged();

protected:
    // Adds status, dateText, sourceText, sourceIcon, customerText ("" without a customer; a
    // refund's is its sale's), refundOfText (a refund's sale: "Order #…"; "" for a sale),
    // couponText, paymentText and paymentIcon.
    QVariantMap headerView(const QVariantMap &header) const override;
    // Puts productName in the screen's language where the product has both names, and adds
    // quantityText (with the unit's name when sold in one), priceText, totalText, taxText ("" for none), profitText (""
    // for none) and profitSign.
    QVariantMap lineView(const QVariantMap &line) const override;

private:
    // The names of the customer, the lines' products and units, read once for each customer
    // and set of lines.
    QCoro::Task<> readNames();

    QString m_namesOf;
    QString m_customerId;
    std::optional<Contact> m_customer;
    QHash<QString, orderlinenames::Names> m_productNames;
    QHash<QString, orderlinenames::Names> m_unitNames;
    bool m_changingStatus = false;
};
