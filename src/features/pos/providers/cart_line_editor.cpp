#include "features/pos/providers/cart_line_editor.h"

#include "core/utils/number_text.h"
#include "features/pos/data/cart_texts.h"

#include <algorithm>

namespace {

constexpr double minimumQuantity = 0.01;

} // namespace

CartLineEditor::CartLineEditor(QObject *parent) : QObject(parent)
{
    connect(&m_quantityField, &TextController::textChanged, this, &CartLineEditor::quantityTyped);
    connect(&m_totalField, &TextController::textChanged, this, &CartLineEditor::totalTyped);
}

void CartLineEditor::begin(double unitPrice, double quantity)
{
    m_unitPrice = unitPrice;
    m_quantity = quantity;
    m_mode = Mode::None;
    m_quantityEdited = false;
    write(m_quantityField, carttext::quantity(quantity));
    write(m_totalField, carttext::twoDecimals(unitPrice * quantity));
    Q_EMIT changed();
}

void CartLineEditor::quantityTyped()
{
    if (m_writing)
        return;
    m_quantity = std::max(parseNumber(m_quantityField.text()).value_or(1.0), minimumQuantity);
    m_mode = Mode::Quantity;
    m_quantityEdited = true;
    write(m_totalField, carttext::twoDecimals(m_unitPrice * m_quantity));
    Q_EMIT changed();
}

void CartLineEditor::totalTyped()
{
    if (m_writing || m_quantityEdited)
        return;
    const double total = std::max(parseNumber(m_totalField.text()).value_or(0.0), 0.0);
    m_mode = Mode::Price;
    if (m_unitPrice > 0) {
        m_quantity = std::max(total / m_unitPrice, minimumQuantity);
        write(m_quantityField, carttext::quantity(m_quantity));
    }
    Q_EMIT changed();
}

void CartLineEditor::write(TextController &field, const QString &text)
{
    m_writing = true;
    field.setText(text);
    m_writing = false;
}
