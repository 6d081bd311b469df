/*
 * Keeps the quantity and total fields of the dialog in step. Typing in one field checks its text,
 * fits the quantity to its bounds and rewrites the other field. Both handlers listen to
 * textChanged, which a rewrite sets off too, so write raises m_writing to make them ignore it.
 */
#include "features/pos/providers/cart_line_editor.h"

#include "core/utils/line_texts.h"
#include "core/utils/money.h"
#include "core/utils/number_check.h"
#include "core/utils/number_text.h"
#include "features/pos/providers/cart_line_model.h"

#include <algorithm>

namespace {

// Anything lower, 0 included, is raised to this.
constexpr double leastLineQuantity = 0.01;

// The line's amount as the cart computes it.
QString totalText(double unitPrice, double quantity)
{
    return linetext::twoDecimals(money::times(unitPrice, quantity).toDouble());
}

} // namespace

CartLineEditor::CartLineEditor(QObject *parent) : QObject(parent)
{
    connect(&m_quantityField, &TextController::textChanged, this, &CartLineEditor::quantityTyped);
    connect(&m_totalField, &TextController::textChanged, this, &CartLineEditor::totalTyped);
}

void CartLineEditor::begin(double unitPrice, double quantity, double limit)
{
    m_unitPrice = unitPrice;
    m_quantity = quantity;
    m_limit = limit;
    m_held = false;
    m_mode = Mode::None;
    m_quantityEdited = false;
    m_quantityError.clear();
    m_totalError.clear();
    write(m_quantityField, linetext::quantity(quantity));
    write(m_totalField, totalText(unitPrice, quantity));
    Q_EMIT changed();
}

QString CartLineEditor::quantityNote() const
{
    return m_held ? CartLineModel::heldText(m_limit) : QString();
}

void CartLineEditor::setQuantity(double asked)
{
    // The floor is applied before the limit, so the limit wins: with a limit of 6, asking for 8
    // gives 6 and sets the note.
    const double quantity = std::max(asked, leastLineQuantity);
    m_held = m_limit > 0 && quantity > m_limit;
    m_quantity = m_held ? m_limit : quantity;
}

void CartLineEditor::quantityTyped()
{
    if (m_writing)
        return;
    const QString text = m_quantityField.text();
    m_mode = Mode::Quantity;
    // Stays set until the next begin, so totalTyped takes nothing more on this line.
    m_quantityEdited = true;
    // The total now follows the quantity; an error left from typing it would keep canSave false.
    m_totalError.clear();
    m_quantityError =
        text.trimmed().isEmpty() ? NumberCheck::message(NumberCheck::NotANumber) : NumberCheck::amountError(text);
    // On an error the last good quantity stays. The dereference of parseNumber relies on this
    // check having passed.
    if (m_quantityError.isEmpty()) {
        setQuantity(*parseNumber(text));
        write(m_totalField, totalText(m_unitPrice, m_quantity));
    }
    Q_EMIT changed();
}

void CartLineEditor::totalTyped()
{
    if (m_writing || m_quantityEdited)
        return;
    const QString text = m_totalField.text();
    m_mode = Mode::Price;
    m_totalError =
        text.trimmed().isEmpty() ? NumberCheck::message(NumberCheck::NotANumber) : NumberCheck::amountError(text);
    // Guards the division: at a price of 0 the quantity stays as it was. A total of 10 at a price
    // of 4 gives 2.5.
    if (m_totalError.isEmpty() && m_unitPrice > 0) {
        setQuantity(*parseNumber(text) / m_unitPrice);
        write(m_quantityField, linetext::quantity(m_quantity));
    }
    Q_EMIT changed();
}

void CartLineEditor::write(TextController &field, const QString &text)
{
    // The flag covers only signals delivered before setText returns, so the two connections must
    // stay direct.
    m_writing = true;
    field.setText(text);
    m_writing = false;
}
