#pragma once

#include "core/db/tables/orders_table.h"
#include "features/orders/data/order_line_names.h"

#include <QHash>
#include <QList>
#include <QString>

namespace db {
class Connection;
}

// What of a sale may still be given back, by refund or by sales return, counted per product
// in the product's own unit (pieces) so lines of boxes and of pieces add up: sold − refunded
// − returned. Refunded: the lines of the sale's refund orders, whichever device made them
// (each × its own factor); returned: the lines of the sales returns made from the sale that
// are not reversed (a draft counts, or a refund and its approval could both pass). A refund or
// return the server refused to create gives back nothing (SyncQueueDao::refusedCreations). The
// refund screen, the sales return loaded from an order and both writers read it here.
namespace giveback {

// Quantities are compared to a thousandth: 0.1 + 0.2 given back of 0.3 sold is all of it.
inline constexpr double tolerance = 0.0005;

struct Counts
{
    double sold = 0;
    double givenBack = 0;

    double left() const { return sold - givenBack; }
};

// A line's factor: 1 when it has none.
double factorOf(const OrderItem &line);
// A line's quantity in pieces: |quantity| × its factor.
double piecesOf(const OrderItem &line);
// The tax of one unit of a sale line: the line's tax (an amount for the whole line) over its
// quantity; what a refund or a return of part of the line gives back with it.
double taxPerUnit(const OrderItem &line);

// A sale's lines, in stored order.
QList<OrderItem> linesOf(db::Connection &connection, const QString &orderId);
// The lines of the sale's refunds that give back (none the server refused to create).
QList<OrderItem> refundLinesOf(db::Connection &connection, const QString &orderId);
// By product id; a product the sale does not hold is absent.
QHash<QString, Counts> countsOf(db::Connection &connection, const QString &orderId);

// A sale's lines, in stored order, with both names of the units its lines of another factor
// than 1 were sold in (by unit id), both names of its products that have an Arabic name (by
// product id, orderlinenames::read) and what is left of each product.
struct SoldLines
{
    QList<OrderItem> lines;
    QHash<QString, orderlinenames::Names> unitNames;
    QHash<QString, orderlinenames::Names> productNames;
    QHash<QString, Counts> counts;
};
SoldLines soldLines(db::Connection &connection, const QString &orderId);

} // namespace giveback
