#pragma once

#include "shared/documents/document_detail.h"

#include <QHash>

// The purchase order detail: the document base over the purchase order kind, with the
// supplier's and products' names in place of their ids (the id while its name is read or
// when no row has it), the texts of its rows, and the buttons its status shows: a draft
// Approve, Edit and Delete, an approved order Create Invoice, Mark as Received and Cancel,
// any other status none.
class PurchaseOrderDetail : public DocumentDetail
{
    Q_OBJECT
    QML_ELEMENT
    // {"action", "label", "icon", "style": "approve" | "primary" | "outlined" | "danger",
    // "enabled"}: "edit" and "invoice" are the screen's to open, the others act().
    Q_PROPERTY(QVariantList buttons READ buttons NOTIFY documentChanged)

public:
    explicit PurchaseOrderDetail(QObject *parent = nullptr);

    QVariantList buttons() const;
    // Opens the order's invoice screen and reads the order again once it closes.
    Q_INVOKABLE void openInvoice();

protected:
    // Adds supplierName, dateText, expectedText ("" for none), notesText and totalText.
    QVariantMap headerView(const QVariantMap &header) const override;
    // Adds productName, priceLine ("10.00 x 2.0"), quantityText and totalText.
    QVariantMap lineView(const QVariantMap &line) const override;
    // A refusal's own message; any other failure "Error: " and its text.
    QString failureText(const std::exception &error) const override;

private:
    void begin() override;
    QCoro::Task<> readNames();
    QCoro::Task<> invoice();

    QString m_namesOf;
    QHash<QString, QString> m_supplierNames;
    QHash<QString, QString> m_productNames;
    QHash<QString, QString> m_unitNames;
};
