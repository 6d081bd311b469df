/*
 * Holds one chosen product and two editable texts, and turns them into a return line on demand.
 * Products arrive from a picker row or through a code, typed or scanned, and both paths end in
 * choose(), which refills the texts. The error texts and line() parse the fields afresh at each
 * call, so no parsed number is kept that could fall out of step with what is typed. addTo() passes
 * the finished line to the list.
 */
#include "features/returns/providers/return_line_draft.h"

#include "core/l10n/display_name.h"
#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/utils/line_tax.h"
#include "core/utils/number_check.h"
#include "core/utils/number_text.h"
#include "features/products/data/product_code_lookup.h"
#include "features/products/products_module.h"
#include "features/returns/providers/return_items_list.h"
#include "features/returns/providers/return_product_picker.h"
#include "shared/widgets/text_controller.h"

#include <QPointer>

namespace {

// A quantity or price taken back: a plain number above 0, its reason told otherwise.
QString unreadable(const QString &text)
{
    // Spaces alone count as blank: they take the first branch and never reach count().
    return NumberCheck::message(text.trimmed().isEmpty() ? NumberCheck::NotANumber : NumberCheck::count(text));
}

} // namespace

ReturnLineDraft::ReturnLineDraft(QObject *parent) :
    QmlScoped(parent),
    m_quantity(new TextController(this)),
    m_price(new TextController(this))
{
    m_quantity->setText(QStringLiteral("1"));
    // The errors are worked out when read, so an edit of either text announces both.
    connect(m_quantity, &TextController::textChanged, this, &ReturnLineDraft::errorsChanged);
    connect(m_price, &TextController::textChanged, this, &ReturnLineDraft::errorsChanged);
}

void ReturnLineDraft::begin()
{
    // Scans take the same path as a typed code, so they get the same refusals.
    scope().module<ProductsModule>().takeScans(this, [this](const QString &code) { chooseCode(code); });
}

ReturnLineDraft::~ReturnLineDraft() = default;

void ReturnLineDraft::setSales(bool sales)
{
    if (sales == m_sales)
        return;
    m_sales = sales;
    // Replaces a price typed by hand too, while the quantity stays: with prices 12.5 and 8,
    // "12.50" becomes "8.00". It comes before the signal so that listeners read the new price.
    startPrice();
    Q_EMIT salesChanged();
}

QString ReturnLineDraft::productName() const
{
    return m_product ? DisplayName::of(m_product->name, m_product->nameAr, scope().locale().isRtl()) : QString();
}

QString ReturnLineDraft::quantityError() const
{
    return unreadable(m_quantity->text());
}

QString ReturnLineDraft::priceError() const
{
    return unreadable(m_price->text());
}

void ReturnLineDraft::choose(const Product &product)
{
    m_product = product;
    m_quantity->setText(QStringLiteral("1"));
    startPrice();
    Q_EMIT productChanged();
}

void ReturnLineDraft::chooseFrom(ReturnProductPicker *picker, int row)
{
    // With no picker or a row out of range, the earlier choice stays.
    if (picker && row >= 0 && row < picker->rowCount())
        choose(picker->rowAt(row));
}

void ReturnLineDraft::chooseCode(const QString &code)
{
    chooseCodeTask(code);
}

QCoro::Task<> ReturnLineDraft::chooseCodeTask(QString code)
{
    // The draft can be destroyed while the lookup is awaited, so its members are touched only
    // after this pointer is checked.
    const QPointer<ReturnLineDraft> self(this);
    ProductCodeLookup &lookup = scope().module<ProductsModule>().codeLookup();
    auto finding = lookup.scanned(std::move(code));
    const ScannedCode scanned = co_await std::move(finding);
    // A lookup with neither product nor message ends silently, without a signal.
    if (!self || (!scanned.product && scanned.message.isEmpty()))
        co_return;
    if (!scanned.product)
        Q_EMIT codeRefused(scanned.message);
    else if (!scanned.product->active)
        Q_EMIT codeRefused(lookup.inactiveText(*scanned.product));
    else {
        // Chosen before codeChosen() goes out, so its listeners find the product and texts in
        // place.
        choose(*scanned.product);
        Q_EMIT codeChosen();
    }
}

void ReturnLineDraft::startPrice()
{
    // QString::number always writes a plain dot and no grouping. line() reads this text back, so a
    // price of 3.456 is returned as 3.46 unless edited.
    if (m_product)
        m_price->setText(QString::number(m_sales ? m_product->sellingPrice : m_product->purchasePrice, 'f', 2));
}

std::optional<ReturnItemInput> ReturnLineDraft::line() const
{
    if (!m_product || !quantityError().isEmpty() || !priceError().isEmpty())
        return std::nullopt;
    const double quantity = *parseNumber(m_quantity->text());
    const double price = *parseNumber(m_price->text());
    // The tax covers the whole line: 3 pieces at 10 with a rate of 15 carry 4.5. purchasePrice is
    // the product's own, whatever price was typed.
    return ReturnItemInput{.productId = m_product->id,
                           .productName = m_product->name,
                           .quantity = quantity,
                           .unitPrice = price,
                           .purchasePrice = m_product->purchasePrice,
                           .tax = m_sales ? linetax::atRate(price * quantity, m_product->tax).toDouble() : 0.0,
                           .productNameAr = m_product->nameAr};
}

bool ReturnLineDraft::addTo(ReturnItemsList *lines) const
{
    const std::optional<ReturnItemInput> made = line();
    // The draft is left as it is, so a second call appends an equal line again.
    if (!made || !lines)
        return false;
    lines->addItem(*made);
    return true;
}
