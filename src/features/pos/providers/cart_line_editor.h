#pragma once

#include "shared/widgets/text_controller.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The edit dialog of a cart line: its quantity and its total at the line's unit price,
// each computed from the other as the cashier types. The first field typed in leads: the
// total while only it was typed in (the quantity follows it, priceFirst), the quantity
// once it was typed in (the total follows it, for good). Neither the discount, nor the
// tax, nor the unit factor enters here; saving hands on the quantity. A quantity that is no
// number, below 0 or absurd is refused under its field (Save does nothing meanwhile), and
// one above the stock is held to it with a note saying so.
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
    // Why the typed quantity or total cannot be taken, "" while it can.
    Q_PROPERTY(QString quantityError READ quantityError NOTIFY changed)
    Q_PROPERTY(QString totalError READ totalError NOTIFY changed)
    // "Only 6 in stock" while the quantity is held to the stock, else "".
    Q_PROPERTY(QString quantityNote READ quantityNote NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)

public:
    explicit CartLineEditor(QObject *parent = nullptr);

    TextController *quantityField() { return &m_quantityField; }
    TextController *totalField() { return &m_totalField; }
    double unitPrice() const { return m_unitPrice; }
    double quantity() const { return m_quantity; }
    bool priceFirst() const { return m_mode == Mode::Price; }
    const QString &quantityError() const { return m_quantityError; }
    const QString &totalError() const { return m_totalError; }
    QString quantityNote() const;
    bool canSave() const { return m_quantityError.isEmpty() && m_totalError.isEmpty(); }

    // Starts on a line: its price, quantity and the most it may hold (0: no limit known),
    // nothing typed yet.
    Q_INVOKABLE void begin(double unitPrice, double quantity, double limit = 0);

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
    // The quantity as asked, before the stock holds it.
    void setQuantity(double asked);

    double m_unitPrice = 0;
    double m_quantity = 0;
    double m_limit = 0;
    bool m_held = false;
    QString m_quantityError;
    QString m_totalError;
    Mode m_mode = Mode::None;
    bool m_quantityEdited = false;
    bool m_writing = false;
};
