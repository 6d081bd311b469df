#pragma once

#include "shared/documents/document_detail.h"

#include <QHash>

// The return detail screens' logic over the document base, for either kind: the header
// and lines with the texts the screen shows, and a refused action's text as
// "ReturnValidationException: " and its message, in both languages. A line shows its
// product's name in the screen's language, the name it was stored with while that is read
// or when the product is gone.
class ReturnDetail : public DocumentDetail
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ReturnDetail(QObject *parent = nullptr);

protected:
    // The stored columns, and: returnDateText, totalText; refundMethod only when not empty.
    QVariantMap headerView(const QVariantMap &header) const override;
    // The stored columns, and: quantityText ("2.0"), unitPriceText, totalText; productName
    // in the screen's language.
    QVariantMap lineView(const QVariantMap &line) const override;
    QString failureText(const std::exception &error) const override;

private:
    void begin() override;
    QCoro::Task<> readNames();

    QString m_namesOf;
    QHash<QString, QString> m_productNames;
};
