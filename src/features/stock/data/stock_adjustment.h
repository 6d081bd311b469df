#pragma once

#include "core/utils/app_error.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The enums of the stock feature, also for QML (StockTypes.StockSort.ValueDesc).
namespace StockTypes {
Q_NAMESPACE
QML_ELEMENT

// The orders of the stock list.
enum class StockSort { Name, QuantityAsc, QuantityDesc, ValueDesc };
Q_ENUM_NS(StockSort)

// Why stock was adjusted by hand; the wire form is the name as written here.
enum class StockAdjustmentReason { Purchase, ReturnReason, Damage, Correction, Opening };
Q_ENUM_NS(StockAdjustmentReason)

} // namespace StockTypes

using StockTypes::StockAdjustmentReason;
using StockTypes::StockSort;

// "purchase", "returnReason", "damage", "correction", "opening".
QString wireForm(StockAdjustmentReason reason);

// One manual change of a product's stock: `amount` is positive, its sign given by `increase`.
struct StockAdjustment
{
    QString productId; // local id
    bool increase = true;
    double amount = 0;
    StockAdjustmentReason reason = StockAdjustmentReason::Correction;
    std::optional<QString> note{};
};

// The active products' count, stock value (quantity × purchase price) and how many are at
// or below the low-stock threshold.
struct StockSummary
{
    qint64 totalProducts = 0;
    double totalValue = 0;
    qint64 lowStockCount = 0;

    friend bool operator==(const StockSummary &, const StockSummary &) = default;
};

// An adjustment refused before anything was written: the product is gone, or its stock
// would fall below zero.
class StockAdjustmentRefused : public AppError
{
public:
    enum class Reason { ProductNotFound, BelowZero };
    explicit StockAdjustmentRefused(Reason reason);
    Reason reason() const { return m_reason; }

private:
    Reason m_reason;
};
