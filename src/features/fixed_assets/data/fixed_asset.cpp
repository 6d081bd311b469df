/*
 * Works out an asset's depreciation from its price, life and age, derives display figures from
 * stored rows, and totals them over a list. depreciationAt yields the accumulated amount, value
 * and status from two dates; fromDbRow instead takes those three as stored. The model's methods
 * then compute from its fields alone, apart from the remaining life, which also needs the current
 * time. Both time-based calculations count a month as 30 whole days.
 */
#include "features/fixed_assets/data/fixed_asset.h"

#include "core/db/tables/fixed_assets_table.h"
#include "core/utils/money.h"

#include <algorithm>
#include <cmath>

QString methodText(DepreciationMethod method)
{
    return method == DepreciationMethod::DecliningBalance ? QStringLiteral("declining_balance")
                                                          : QStringLiteral("straight_line");
}

DepreciationMethod methodOf(const QString &text)
{
    return text == methodText(DepreciationMethod::DecliningBalance) ? DepreciationMethod::DecliningBalance
                                                                    : DepreciationMethod::StraightLine;
}

QString statusText(AssetStatus status)
{
    switch (status) {
    case AssetStatus::FullyDepreciated:
        return QStringLiteral("fully_depreciated");
    case AssetStatus::Disposed:
        return QStringLiteral("disposed");
    case AssetStatus::Active:
        break;
    }
    return QStringLiteral("active");
}

AssetStatus statusOf(const QString &text)
{
    // Comparing against statusText keeps reading and writing on the same strings; whatever matches
    // neither falls through to active.
    for (AssetStatus status : {AssetStatus::FullyDepreciated, AssetStatus::Disposed}) {
        if (text == statusText(status))
            return status;
    }
    return AssetStatus::Active;
}

qint64 elapsedWholeDays(const QDateTime &from, const QDateTime &to)
{
    constexpr qint64 msPerDay = 86'400'000;
    return from.msecsTo(to) / msPerDay; // C++ division cuts toward zero
}

Depreciation depreciationAt(double price, double salvage, int usefulLifeMonths, DepreciationMethod method,
                            const QDateTime &purchaseDate, const QDateTime &now)
{
    // The months keep their fraction: 365 days make about 12.17.
    const double months = double(elapsedWholeDays(purchaseDate, now)) / 30.0;
    const double depreciable = price - salvage;
    // Price 1200, salvage 200, 50 months, 300 days of age: straight line gives 1000 / 50 × 10 =
    // 200. The other method takes the whole price as its base and gives 1200 / 50 × 10 = 240. Both
    // divide by the life, so it must not be 0.
    const double raw = method == DepreciationMethod::StraightLine ? depreciable / usefulLifeMonths * months
                                                                  : (1.0 / usefulLifeMonths) * price * months;
    Depreciation result;
    // A purchase date in the future makes raw negative and counts as 0, and an old asset stops at
    // price less salvage. The inner max keeps the bounds in order, as std::clamp requires.
    result.accumulated = std::clamp(raw, 0.0, std::max(depreciable, 0.0));
    result.currentValue = std::clamp(price - result.accumulated, 0.0, std::max(price, 0.0));
    // An asset whose salvage equals its price is fully depreciated from the first day.
    result.status = result.currentValue > salvage ? AssetStatus::Active : AssetStatus::FullyDepreciated;
    return result;
}

FixedAssetModel FixedAssetModel::fromDbRow(const FixedAsset &row)
{
    // Designated initialisers have to follow the order in which the struct declares its fields.
    return FixedAssetModel{.id = row.id,
                           .name = row.name,
                           .nameAr = row.nameAr,
                           .purchaseDate = row.purchaseDate,
                           .purchasePrice = row.purchasePrice,
                           .salvageValue = row.salvageValue,
                           .usefulLifeMonths = int(row.usefulLifeMonths),
                           .depreciationMethod = methodOf(row.depreciationMethod),
                           .currentValue = row.currentValue,
                           .accumulatedDepreciation = row.accumulatedDepreciation,
                           .status = statusOf(row.status),
                           .location = row.location,
                           .notes = row.notes};
}

double FixedAssetModel::bookValue() const
{
    return std::clamp(purchasePrice - accumulatedDepreciation, 0.0, std::max(purchasePrice, 0.0));
}

double FixedAssetModel::depreciationPercentage() const
{
    return purchasePrice > 0 ? std::clamp(accumulatedDepreciation / purchasePrice * 100.0, 0.0, 100.0) : 0.0;
}

double FixedAssetModel::annualRatePercent() const
{
    // A life of 60 months gives 20 percent a year.
    return usefulLifeMonths > 0 ? 12.0 / usefulLifeMonths * 100.0 : 0.0;
}

double FixedAssetModel::annualDepreciationDecliningBalance() const
{
    const double rate = annualRatePercent();
    // A current value of 800 at 20 percent gives 160.
    return rate > 0 ? currentValue * rate / 100.0 : 0.0;
}

double FixedAssetModel::annualDepreciation() const
{
    if (depreciationMethod == DepreciationMethod::DecliningBalance)
        return annualDepreciationDecliningBalance();
    // Price 1200, salvage 200 and 60 months give 1000 / 5 = 200 a year, whatever has accumulated
    // so far.
    return usefulLifeMonths > 0 ? (purchasePrice - salvageValue) / (usefulLifeMonths / 12.0) : 0.0;
}

int FixedAssetModel::remainingUsefulLifeYears(const QDateTime &now) const
{
    // A useful life of 0 or less (only the server sends one) leaves nothing to run.
    if (usefulLifeMonths <= 0)
        return 0;
    const qint64 elapsedMonths = elapsedWholeDays(purchaseDate, now) / 30;
    // A future purchase date gives negative elapsed months; the upper bound then keeps the
    // remainder at the full life.
    const qint64 remaining = std::clamp<qint64>(usefulLifeMonths - elapsedMonths, 0, usefulLifeMonths);
    // With a life of 60 months and 400 days gone, 13 months have elapsed and 47 remain, which
    // rounds up to 4 years.
    return int(std::ceil(double(remaining) / 12.0));
}

FixedAssetSummary FixedAssetSummary::of(const QList<FixedAssetModel> &assets)
{
    FixedAssetSummary summary;
    // The sums are kept as Money and turned back into double once, after the loop.
    Money book;
    Money depreciation;
    summary.assets = int(assets.size());
    for (const FixedAssetModel &asset : assets) {
        if (asset.status == AssetStatus::Active)
            ++summary.active;
        // A disposed asset is already in the asset count and leaves here before the totals. A
        // fully depreciated one goes on into the totals without counting as active.
        if (asset.status == AssetStatus::Disposed)
            continue;
        book += Money::fromDouble(asset.bookValue());
        depreciation += Money::fromDouble(asset.accumulatedDepreciation);
    }
    summary.bookValue = book.toDouble();
    summary.accumulatedDepreciation = depreciation.toDouble();
    return summary;
}
