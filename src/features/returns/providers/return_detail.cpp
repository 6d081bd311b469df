#include "features/returns/providers/return_detail.h"

#include "core/utils/formatters.h"
#include "features/pos/data/cart_texts.h"
#include "features/returns/data/return_validation_exception.h"

QVariantMap ReturnDetail::headerView(const QVariantMap &header) const
{
    QVariantMap shown = header;
    shown.insert(QStringLiteral("returnDateText"),
                 Formatters::date(header.value(QStringLiteral("returnDate")).toDateTime()));
    shown.insert(QStringLiteral("totalText"),
                 Formatters::amount(header.value(QStringLiteral("totalAmount")).toDouble()));
    if (header.value(QStringLiteral("refundMethod")).toString().isEmpty())
        shown.remove(QStringLiteral("refundMethod"));
    return shown;
}

QVariantMap ReturnDetail::lineView(const QVariantMap &line) const
{
    QVariantMap shown = line;
    // "2 Box", not "2.0 Box": quantities as the cart writes them.
    shown.insert(QStringLiteral("quantityText"), carttext::quantity(line.value(QStringLiteral("quantity")).toDouble()));
    shown.insert(QStringLiteral("unitPriceText"),
                 Formatters::amount(line.value(QStringLiteral("unitPrice")).toDouble()));
    shown.insert(QStringLiteral("totalText"), Formatters::amount(line.value(QStringLiteral("total")).toDouble()));
    return shown;
}

QString ReturnDetail::failureText(const std::exception &error) const
{
    if (dynamic_cast<const ReturnValidationException *>(&error))
        return QString::fromUtf8(error.what());
    return DocumentDetail::failureText(error);
}
