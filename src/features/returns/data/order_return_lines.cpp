/*
 * Works out what can still be given back of a sale. One pass notes the pieces left of each
 * product, a second walks the sold lines, turns pieces into each line's unit and uses them up.
 */
#include "features/returns/data/order_return_lines.h"

#include "core/utils/line_tax.h"

#include <algorithm>

QList<ReturnItemInput> returnLinesOf(const giveback::SoldLines &sold)
{
    QHash<QString, double> left; // pieces, by product
    for (auto it = sold.counts.cbegin(); it != sold.counts.cend(); ++it)
        left.insert(it.key(), std::max(it->left(), 0.0));
    QList<ReturnItemInput> lines;
    for (const OrderItem &line : sold.lines) {
        const double factor = giveback::factorOf(line);
        // A reference, so the subtraction below reaches later lines of the product. With 30 pieces
        // left and a factor of 12, a line of 2 offers 2 and leaves 6; a next line of 1 offers 0.5.
        double &pieces = left[line.productId];
        // What is left, the whole line when all of it is (not a hair below it by rounding).
        const double quantity = pieces / factor > line.quantity - giveback::tolerance ? line.quantity : pieces / factor;
        // Negated so that a NaN quantity (0 / 0) is skipped too.
        if (!(quantity > giveback::tolerance))
            continue;
        pieces -= quantity * factor;
        const auto unit =
            line.unitId && factor != 1.0 ? sold.unitNames.constFind(*line.unitId) : sold.unitNames.constEnd();
        const auto product = sold.productNames.constFind(line.productId);
        lines.append(
            {.productId = line.productId,
             .productName = line.productName,
             .quantity = quantity,
             .unitPrice = line.price,
             .purchasePrice = line.purchasePrice,
             .tax = linetax::forQuantity(giveback::taxPerUnit(line), quantity).toDouble(),
             .unitName = unit != sold.unitNames.constEnd() ? std::optional(unit->name) : std::nullopt,
             .conversionFactor = factor,
             .productNameAr = product != sold.productNames.constEnd() ? product->nameAr : std::optional<QString>(),
             .unitNameAr = unit != sold.unitNames.constEnd() ? unit->nameAr : std::nullopt});
    }
    return lines;
}
