// The purchase invoices of TenantApi: an invoice the device made from a purchase order is
// kept with its lines, once per order (the order is marked invoiced), and raises the stock of
// its goods (its order's, unless the order's receipt brought them already). The goods and the
// debt reach the books through the device's own voucher of the invoice, so they are not
// booked a second time here. The device sends what it paid with an invoice as that payment's
// own voucher; a "paid_amount" another client names is booked here, out of the main cash
// against the supplier's debt, and kept as the invoice's supplier payment: one record of the
// payment, in the books and in the payment list alike.

#include "tenant_server/tenant_api.h"
#include "tenant_server/tenant_json.h"
#include "tenant_server/tenant_ledger.h"
#include "tenant_server/tenant_store.h"

#include "core/utils/number_check.h"

#include <cmath>

using Json = nlohmann::ordered_json;
using tenantjson::idOf;
using tenantjson::textOf;
using Use = TenantLedger::Use;

namespace {

const QString invoices = QStringLiteral("purchase_invoices");
const QString payments = QStringLiteral("supplier_payments");
const QString products = QStringLiteral("products");
// An order's "invoice_status" once an invoice was made from it ("no" before).
const std::string invoiced = "invoiced";

std::optional<double> quantityOf(const Json &value)
{
    if (!value.is_number())
        return std::nullopt;
    const double quantity = value.get<double>();
    return std::isfinite(quantity) && quantity > 0 && quantity <= NumberCheck::largest ? std::optional(quantity)
                                                                                       : std::nullopt;
}

} // namespace

FakeReply TenantApi::storePurchaseInvoice(const Json &body)
{
    const Json items = body.value("items", Json());
    if (!items.is_array() || items.empty())
        return refused("items must be a list of lines");
    const Json supplierId = body.value("supplier_id", Json());
    if (!supplierId.is_null() && !(idOf(supplierId) && m_store.find(QStringLiteral("contacts"), *idOf(supplierId))))
        return refused("supplier_id names no contact of this shop");
    Json lines = Json::array();
    Money total;
    for (const Json &item : items) {
        const std::optional<qint64> productId =
            item.is_object() ? idOf(item.value("product_id", Json())) : std::nullopt;
        if (!productId || !m_store.find(products, *productId))
            return refused("A line names a product this shop does not have");
        const std::optional<double> quantity = quantityOf(item.value("quantity", Json()));
        if (!quantity)
            return refused("quantity must be a number above 0");
        const std::optional<Money> price = TenantLedger::amountOf(item.value("unit_price", Json()));
        const std::optional<Money> tax = TenantLedger::amountOf(item.value("tax_amount", Json(0)));
        if (!price || !tax)
            return refused(QStringLiteral("unit_price and tax_amount %1").arg(QLatin1String(TenantLedger::amountRule)));
        const Money lineTotal = Money::fromDouble(price->toDouble() * *quantity) + *tax;
        total += lineTotal;
        lines.push_back({{"product_id", *productId},
                         {"quantity", *quantity},
                         {"unit_price", price->toDouble()},
                         {"tax", tax->toDouble()},
                         {"tax_rate", item.value("tax_rate", Json(0))},
                         {"line_total", lineTotal.toDouble()}});
    }
    const std::optional<Money> paid = TenantLedger::amountOf(body.value("paid_amount", Json(0)));
    if (!paid)
        return refused(QStringLiteral("paid_amount %1").arg(QLatin1String(TenantLedger::amountRule)));
    if (*paid > total)
        return refused("paid_amount cannot be more than the invoice's total");

    // An order is invoiced once. The goods of an order of this shop arrive with the order's
    // own lines, once: an order already received brought them.
    const std::optional<qint64> orderId = idOf(body.value("purchase_order_id", Json()));
    const Json *order = orderId ? m_store.find(purchaseOrders, *orderId) : nullptr;
    if (order && order->value("invoice_status", Json()) == invoiced)
        return refused("This purchase order has been invoiced already");
    if (!order) {
        for (const Json &line : lines) {
            const qint64 productId = line["product_id"].get<qint64>();
            const Json stock = m_store.find(products, productId)->value("quantity", Json(0));
            m_store.update(
                products, productId,
                {{"quantity", (stock.is_number() ? stock.get<double>() : 0.0) + line["quantity"].get<double>()}});
        }
    } else {
        goodsArrive(*orderId);
        m_store.update(purchaseOrders, *orderId, {{"invoice_status", invoiced}});
    }
    const std::string date = m_store.stamp().toStdString();
    const qint64 id = m_store.insert(
        invoices,
        {{"invoice_number",
          nextNumber(QStringLiteral("purchase_invoice"), invoices, "invoice_number", "PI-").toStdString()},
         {"purchase_order_id", body.value("purchase_order_id", Json())},
         {"supplier_id", supplierId},
         {"date", date},
         {"status", "approved"},
         {"items", lines},
         {"total_amount", total.toDouble()},
         {"paid_amount", paid->toDouble()},
         {"payment_method", body.value("payment_method", Json("cash"))}});
    if (paid->isPositive()) {
        TenantLedger ledger(m_store);
        for (const Use use : {Use::Cash, Use::Payable}) {
            if (const TenantLedger::Refusal refusal = ledger.lacking(use))
                return refused(*refusal);
        }
        const TenantLedger::Lines lines{{*ledger.account(Use::Payable), *paid, Money(), nullptr},
                                        {*ledger.account(Use::Cash), Money(), *paid, nullptr}};
        if (const TenantLedger::Refusal refusal =
                ledger.book({"purchase_invoice", id, QStringLiteral("Payment with purchase invoice %1").arg(id), lines,
                             supplierId}))
            return refused(*refusal);
        m_store.insert(payments,
                       {{"purchase_invoice_id", id},
                        {"supplier_id", supplierId},
                        {"amount", paid->toDouble()},
                        {"payment_method", body.value("payment_method", Json("cash"))},
                        {"date", date}});
    }
    return FakeReply::json(201, {{"success", true}, {"id", id}, {"data", *m_store.find(invoices, id)}});
}
