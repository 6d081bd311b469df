/*
 * Builds the receipt as a RollSlip, whose calls in slipOf run in the order the paper reads, and
 * then renders it to an image. slipOf settles the texts without knowing the paper width; roll
 * makes the font available and supplies the width. Labels are looked up by the code of the
 * language passed in, so the paper can differ from the screen's language. Sums are done in Money
 * rather than in the receipt's doubles.
 */
#include "features/receipts/printing/thermal_receipt.h"

#include "core/l10n/translation_catalog.h"
#include "core/theme/app_theme.h"
#include "core/theme/font_loader.h"
#include "core/utils/formatters.h"
#include "core/utils/money.h"

#include <QFontDatabase>
#include <QImage>

namespace ThermalReceipt {

namespace {

// Has to equal the context literal in the QT_TRANSLATE_NOOP calls below, since the marked texts
// are extracted under that literal and looked up under this one.
constexpr char context[] = "ThermalReceipt";

// Goes through Money as the totals do, so that line amounts and totals are written alike.
QString amountText(double amount)
{
    return Money::fromDouble(amount).text();
}

} // namespace

RollSlip slipOf(const ReceiptData &data, PrintLanguage language)
{
    const QString code = printlanguage::code(language);
    // QT_TRANSLATE_NOOP merely marks a text and yields it unchanged; the translation happens here,
    // at run time.
    const auto text = [&code](const char *source) { return TranslationCatalog::translate(code, context, source); };
    // A value of nothing but spaces counts as blank, so a shop field left that way takes up no
    // line on the paper.
    const auto shown = [](const QString &value) { return !value.trimmed().isEmpty(); };
    RollSlip slip(printlanguage::direction(language));
    const ReceiptShop &shop = data.shop;

    if (shown(shop.name))
        slip.centred(shop.name.trimmed(), RollSlip::Type::Heading);
    if (shown(shop.address))
        slip.centred(shop.address.trimmed());
    if (shown(shop.phone))
        slip.centred(text(QT_TRANSLATE_NOOP("ThermalReceipt", "Phone: %1")).arg(shop.phone.trimmed()));
    if (shown(shop.taxNumber))
        slip.centred(text(QT_TRANSLATE_NOOP("ThermalReceipt", "Tax No.: %1")).arg(shop.taxNumber.trimmed()));
    slip.rule();
    slip.row(text(QT_TRANSLATE_NOOP("ThermalReceipt", "Receipt No.")), data.receiptNumber, RollSlip::Type::Bold);
    slip.row(text(QT_TRANSLATE_NOOP("ThermalReceipt", "Date")),
             Formatters::dateTime(data.date, language == PrintLanguage::Arabic));
    if (data.customerName)
        slip.row(text(QT_TRANSLATE_NOOP("ThermalReceipt", "Customer")), *data.customerName);
    slip.rule();

    QList<QStringList> rows;
    rows.reserve(data.items.size());
    // The cells follow the order of the headings given to the table below: name, quantity, price,
    // total. A unit, when the item has one, follows the count after a space, as in "2 kg".
    for (const ReceiptItem &item : data.items)
        rows.append({item.name, Formatters::count(item.quantity) + (item.unit ? u' ' + *item.unit : QString()),
                     Formatters::unitPrice(item.unitPrice), amountText(item.total)});
    slip.table({text(QT_TRANSLATE_NOOP("ThermalReceipt", "Item")), text(QT_TRANSLATE_NOOP("ThermalReceipt", "Qty")),
                text(QT_TRANSLATE_NOOP("ThermalReceipt", "Price")), text(QT_TRANSLATE_NOOP("ThermalReceipt", "Total"))},
               rows);
    slip.rule();

    // The subtotal is worked back from the grand total. With a grand total of 110, a tax of 15 and
    // a discount of 5 it is 110 - 15 + 5 = 100, and the reader can check 100 - 5 + 15 = 110.
    // Converting before the arithmetic keeps double rounding errors out of the printed sum.
    const Money grandTotal = Money::fromDouble(data.grandTotal);
    const Money tax = Money::fromDouble(data.tax);
    const Money discount = Money::fromDouble(data.discount);
    slip.row(text(QT_TRANSLATE_NOOP("ThermalReceipt", "Subtotal")), (grandTotal - tax + discount).text());
    // A discount or tax of zero gets no row, and the printed sum still holds without it.
    if (discount.isPositive())
        slip.row(text(QT_TRANSLATE_NOOP("ThermalReceipt", "Discount")), QStringLiteral("-") + discount.text());
    if (tax.isPositive())
        slip.row(text(QT_TRANSLATE_NOOP("ThermalReceipt", "Tax")), tax.text());
    slip.row(text(QT_TRANSLATE_NOOP("ThermalReceipt", "Grand Total")), grandTotal.text(), RollSlip::Type::Heading);
    slip.rule();

    // The stored payment method is itself the source text of the lookup. The temporary byte array
    // lives until the end of the full expression, so its pointer stays valid during the call.
    slip.row(text(QT_TRANSLATE_NOOP("ThermalReceipt", "Payment Method")),
             TranslationCatalog::translate(code, context, data.paymentMethod.toUtf8().constData()));
    if (data.receivedAmount)
        slip.row(text(QT_TRANSLATE_NOOP("ThermalReceipt", "Received")), amountText(*data.receivedAmount));
    // The row needs both a recorded change and a positive one: exact payment, with a change of 0,
    // prints none.
    if (data.change && Money::fromDouble(*data.change).isPositive())
        slip.row(text(QT_TRANSLATE_NOOP("ThermalReceipt", "Change Due")), amountText(*data.change));
    if (data.couponCode)
        slip.row(text(QT_TRANSLATE_NOOP("ThermalReceipt", "Coupon")), *data.couponCode);
    slip.rule();
    slip.centred(shown(shop.footer) ? shop.footer.trimmed()
                                    : text(QT_TRANSLATE_NOOP("ThermalReceipt", "Thank you for your purchase!")),
                 RollSlip::Type::Bold);
    return slip;
}

QImage roll(const ReceiptData &data, int dots, PrintLanguage language)
{
    // Has to come before the slip is rendered. The check skips the loading once the family is
    // registered, for instance by an earlier receipt.
    if (!QFontDatabase::hasFamily(AppTheme::fontFamily))
        FontLoader::loadBundledFonts();
    return slipOf(data, language).render(dots);
}

} // namespace ThermalReceipt
