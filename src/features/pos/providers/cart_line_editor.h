#pragma once

#include "shared/widgets/text_controller.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The edit dialog of a cart line: its quantity and its total at the line's unit price,
// each computed from the other as the cashier types. The first field typed in leads: the
// total while only it was typed in (the quantity follows it, priceFirst), the quantity
// once it was typed in (the total follows it, for good). Neither the discount, nor the
// tax, nor the unit factor enters here; saving hands on the quantity.
class CartLineEditor : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TextController *quantityField READ quantityField CONSTANT)
    Q_PROPERTY(TextController *totalField READ totalField CONSTANT)
    Q_PROPERTY(double unitPrice READ unitPrice NOTIFY changed)
    Q_PROPERTY(double quantity READ quantity NOTIFY changed)
    // The total led last: the note says the quantity follows the total.
    Q_PROPERTY(bool priceFirst READ priceFirst NOTIFY changed)

public:
    explicit CartLineEditor(QObject *parent = nullptr);

    TextController *quantityField() { return &m_quantityField; }
    TextController *totalField() { return &m_totalField; }
    double unitPrice() const { return m_unitPrice; }
    double quantity() const { return m_quantity; }
    bool priceFirst() const { return m_mode == Mode::Price; }

    // Starts on a line: its price and quantity, nothing typed yet.
    Q_INVOKABLE void begin(double unitPrice, double quantity);

Q_SIGNALS:
    void changed();

private:
    enum class Mode { None, Price, Quantity };

    void quantityTyped();
    void totalTyped();
    // Writes a field's text without taking it as typed.
    void write(TextController &field, const QString &text);

    TextController m_quantityField;
    TextController m_totalField;
    double m_unitPrice = 0;
    double m_quantity = 0;
    Mode m_mode = Mode::None;
    bool m_quantityEdited = false;
    bool m_writing = false;
};
