/*
 * Presents the cart's lines to QML as list rows and passes the edits made there to the cart. An
 * edit does not touch the rows: it goes to CartNotifier, whose stateChanged leads to follow, which
 * brings the copy in m_lines in step and signals each row that moved or changed. Unit choices come
 * separately from ProductUnits and refresh their rows when loaded. show must have run before the
 * other methods, as they use m_cart and m_units without a test.
 */
#include "features/pos/providers/cart_line_model.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"
#include "core/utils/line_texts.h"
#include "core/utils/number_check.h"
#include "core/utils/number_text.h"
#include "features/pos/pos_module.h"
#include "features/pos/providers/cart_notifier.h"
#include "features/pos/providers/product_units.h"
#include "features/products/providers/product_tile_facts.h"

#include <cmath>

CartLineModel::CartLineModel(QObject *parent) : QAbstractListModel(parent) { }

CartLineModel::CartLineModel(CartNotifier &cart, ProductUnits &units, QObject *parent) : QAbstractListModel(parent)
{
    show(cart, units);
}

void CartLineModel::classBegin()
{
    // The scope is looked up here and not in the constructor, because an object made by QML has
    // its QML context only once it is constructed.
    PosModule &pos = qmlscope::of(this).module<PosModule>();
    show(pos.cart(), pos.units());
}

void CartLineModel::show(CartNotifier &cart, ProductUnits &units)
{
    m_cart = &cart;
    m_units = &units;
    // Taken over without a model reset, so show has to run before a view reads the rows.
    m_lines = cart.state().items;
    // With `this` as context, the connection ends with the model.
    connect(m_cart, &CartNotifier::stateChanged, this, [this] { follow(m_cart->state()); });
    connect(m_units, &ProductUnits::loaded, this, &CartLineModel::unitsLoaded);
    // Asked only after connecting to loaded, so an answer that comes at once is not missed. The
    // result is not used here; the rows read the choices through known.
    for (const CartItem &line : std::as_const(m_lines))
        m_units->unitsOf(line.productId);
}

int CartLineModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a row has no children, so a valid parent must give 0.
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant CartLineModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    const CartItem &line = m_lines.at(index.row());
    // A role not handled below falls out of the switch and gives an empty value.
    switch (Role(role)) {
    case ProductIdRole:
        return line.productId;
    case LineKeyRole:
        return line.key();
    case NameRole:
        return line.name;
    case NameArRole:
        // An empty QVariant is undefined in QML, which tells a missing Arabic name from an empty
        // one.
        return line.nameAr ? QVariant(*line.nameAr) : QVariant();
    case ImageRole:
        return product_tile::pictureUrl(line.image);
    case PriceRole:
        return line.price;
    case QuantityRole:
        return line.quantity;
    case QuantityTextRole:
        return linetext::quantity(line.quantity);
    case QuantityLimitRole:
        // 0 stands for no limit, the meaning CartLineEditor::begin gives it too.
        return line.quantityLimit().value_or(0.0);
    case AtMinimumRole:
        // The same least quantity as in the line editor; the two have to change together.
        return line.quantity <= 0.01;
    case DiscountRole:
        return line.discount;
    case DiscountTextRole:
        return linetext::unitAmount(line.discount);
    case HasDiscountRole:
        return line.discount > 0;
    case LineTotalRole:
        return line.lineGross().toDouble();
    case UnitNameRole:
        return line.unitName.value_or(QString());
    case UnitNameArRole:
        return line.unitNameAr ? QVariant(*line.unitNameAr) : QVariant();
    case UnitsRole:
        return unitsOf(line);
    case SeveralUnitsRole:
        // False until the product's units are known; unitsLoaded then has the role read again.
        return m_units->known(line.productId).value_or(QList<UnitChoice>()).size() > 1;
    }
    return {};
}

// Delegates reach the roles by these names, so a role added to data needs its entry here as well.
QHash<int, QByteArray> CartLineModel::roleNames() const
{
    return {{ProductIdRole, "productId"},
            {LineKeyRole, "lineKey"},
            {NameRole, "name"},
            {NameArRole, "nameAr"},
            {ImageRole, "image"},
            {PriceRole, "price"},
            {QuantityRole, "quantity"},
            {QuantityTextRole, "quantityText"},
            {QuantityLimitRole, "quantityLimit"},
            {AtMinimumRole, "atMinimum"},
            {DiscountRole, "discount"},
            {DiscountTextRole, "discountText"},
            {HasDiscountRole, "hasDiscount"},
            {LineTotalRole, "lineTotal"},
            {UnitNameRole, "unitName"},
            {UnitNameArRole, "unitNameAr"},
            {UnitsRole, "units"},
            {SeveralUnitsRole, "severalUnits"}};
}

int CartLineModel::itemCount() const
{
    // The fraction is cut off, not rounded: 3.7 shows as 3.
    return int(std::trunc(m_cart->state().itemCount()));
}

bool CartLineModel::hasDiscount() const
{
    return m_cart->state().totalDiscount().isPositive();
}

QString CartLineModel::heldText(double limit)
{
    return tr("Only %1 in stock").arg(linetext::quantity(limit));
}

// Applies a change, then finds the line afresh, since the change may have replaced the cart's
// items. The signal goes out only if the line ended below what was asked and exactly at its limit:
// 8 asked with a limit of 6 leaves 6 and reports it. A line that is gone reports nothing.
template <typename Change> void CartLineModel::changeLine(const QString &lineKey, double asked, Change change)
{
    change();
    const CartItem *line = m_cart->state().find(lineKey);
    if (line && line->quantity < asked && line->quantityLimit() && line->quantity == *line->quantityLimit())
        Q_EMIT heldToStock(heldText(line->quantity));
}

void CartLineModel::setQuantity(const QString &lineKey, double quantity)
{
    changeLine(lineKey, quantity, [&] { m_cart->updateQuantity(lineKey, quantity); });
}

void CartLineModel::stepQuantity(const QString &lineKey, int step)
{
    if (const CartItem *line = m_cart->state().find(lineKey)) {
        // Counted from the cart's current quantity and not the row's copy. It is kept as a value
        // because `line` may not outlast the update.
        const double asked = line->quantity + step;
        changeLine(lineKey, asked, [&] { m_cart->updateQuantity(lineKey, asked); });
    }
}

void CartLineModel::remove(const QString &lineKey)
{
    m_cart->removeItem(lineKey);
}

void CartLineModel::chooseUnit(const QString &lineKey, const QString &unitId, const QString &unitName, double factor)
{
    const CartItem *line = m_cart->state().find(lineKey);
    if (!line)
        return;
    // What QML passes has no Arabic name, so this alone would leave it unset.
    UnitChoice unit{factor, unitId, unitName};
    for (const UnitChoice &known : m_units->known(line->productId).value_or(QList<UnitChoice>())) {
        // Both id and factor must match before the known choice, with its Arabic name, takes over.
        if (known.unitId == unitId && known.factor == factor)
            unit = known;
    }
    // The count is carried over to the new unit: 5 pieces ask for 5 boxes, and if the limit is
    // then 2 boxes the line ends at 2 and the cashier is told.
    changeLine(lineKey, line->quantity, [&] { m_cart->updateUnit(lineKey, unit); });
}

void CartLineModel::saveDiscount(const QString &lineKey, const QString &text)
{
    // A text that fails the check leaves the discount as it was. One that passes without holding a
    // number saves 0.
    if (NumberCheck::amount(text) == NumberCheck::NoProblem)
        m_cart->updateItemDiscount(lineKey, parseNumber(text).value_or(0.0));
}

void CartLineModel::clear()
{
    m_cart->clear();
}

// Lines keep their order: they are only appended, changed or removed. Rows that left go
// first, then each line is the row at its index, changed in place, or a new row there.
void CartLineModel::follow(const CartState &cart)
{
    const QList<CartItem> &next = cart.items;
    // Walks backwards so that a removal does not shift the rows still to be visited.
    for (qsizetype row = m_lines.size() - 1; row >= 0; --row) {
        if (!cart.find(m_lines.at(row).key())) {
            beginRemoveRows({}, int(row), int(row));
            m_lines.removeAt(row);
            endRemoveRows();
        }
    }
    for (qsizetype row = 0; row < next.size(); ++row) {
        // Only lines still in the cart are left by now, so another key at this index means a new
        // line. With A, B, C shown and A, C, D in the cart, B has gone, A and C match, and D is
        // inserted at row 2.
        if (row < m_lines.size() && m_lines.at(row).key() == next.at(row).key()) {
            // Equal lines send no signal, which spares their delegates a refresh.
            if (m_lines.at(row) != next.at(row)) {
                m_lines[row] = next.at(row);
                Q_EMIT dataChanged(index(int(row)), index(int(row)));
            }
            continue;
        }
        beginInsertRows({}, int(row), int(row));
        m_lines.insert(row, next.at(row));
        endInsertRows();
        // Asked once the row is in place, so that unitsLoaded can find it.
        m_units->unitsOf(next.at(row).productId);
    }
    // Sent once, after the last row is in step, so a handler sees the finished list.
    Q_EMIT cartChanged();
}

void CartLineModel::unitsLoaded(const QString &productId)
{
    // Does not stop at the first match, as one product can be on several lines in different units.
    for (qsizetype row = 0; row < m_lines.size(); ++row) {
        if (m_lines.at(row).productId == productId)
            Q_EMIT dataChanged(index(int(row)), index(int(row)), {UnitsRole, SeveralUnitsRole});
    }
}

// The mark goes to the unit of the line's name, or, for a line without one, to the unit
// of factor exactly 1.
QVariantList CartLineModel::unitsOf(const CartItem &line) const
{
    QVariantList units;
    // Empty while the units are still unknown, so QML gets an empty list rather than an undefined
    // value.
    for (const UnitChoice &choice : m_units->known(line.productId).value_or(QList<UnitChoice>())) {
        const bool chosen = line.unitName ? choice.unitName == *line.unitName : choice.factor == 1;
        units.append(
            QVariantMap{{QStringLiteral("unitId"), choice.unitId},
                        {QStringLiteral("unitName"), choice.unitName},
                        {QStringLiteral("unitNameAr"), choice.unitNameAr ? QVariant(*choice.unitNameAr) : QVariant()},
                        {QStringLiteral("factor"), choice.factor},
                        {QStringLiteral("badge"), linetext::factorBadge(choice.factor).value_or(QString())},
                        {QStringLiteral("chosen"), chosen}});
    }
    return units;
}
