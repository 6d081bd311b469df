#pragma once

#include "shared/documents/document_detail.h"

// The return detail screens' logic over the document base, for either kind: the header
// and lines with the texts the screen shows, and a refused action's text as
// "ReturnValidationException: " and its message, in both languages.
class ReturnDetail : public DocumentDetail
{
    Q_OBJECT
    QML_ELEMENT

public:
    using DocumentDetail::DocumentDetail;

protected:
    // The stored columns, and: returnDateText, totalText; refundMethod only when not empty.
    QVariantMap headerView(const QVariantMap &header) const override;
    // The stored columns, and: quantityText ("2.0"), unitPriceText, totalText.
    QVariantMap lineView(const QVariantMap &line) const override;
    QString failureText(const std::exception &error) const override;
};
