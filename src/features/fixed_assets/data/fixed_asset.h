#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

struct FixedAsset;

enum class DepreciationMethod { StraightLine, DecliningBalance };
enum class AssetStatus { Active, FullyDepreciated, Disposed };

// The texts the table and the server use for the two enumerations; reading is lenient: an
// unknown method reads as straight line, an unknown status as active.
QString methodText(DepreciationMethod method);
DepreciationMethod methodOf(const QString &text);
QString statusText(AssetStatus status);
AssetStatus statusOf(const QString &text);

// Whole days from `from` to `to`, cut toward zero (negative when `from` is later).
qint64 elapsedWholeDays(const QDateTime &from, const QDateTime &to);

// The depreciation an asset is created with, worked out once from the time between its
// purchase and `now`; nothing recomputes it later.
struct Depreciation
{
    double accumulated = 0.0;
    double currentValue = 0.0;
    AssetStatus status = AssetStatus::Active;
};
// The caller has refused a salvage value above the price and a useful life below 1 month.
Depreciation depreciationAt(double price, double salvage, int usefulLifeMonths, DepreciationMethod method,
                            const QDateTime &purchaseDate, const QDateTime &now);

// One asset as the screen shows it, with the figures derived from its stored values on
// each read.
struct FixedAssetModel
{
    QString id;
    QString name;
    std::optional<QString> nameAr;
    QDateTime purchaseDate;
    double purchasePrice = 0.0;
    double salvageValue = 0.0;
    int usefulLifeMonths = 60;
    DepreciationMethod depreciationMethod = DepreciationMethod::StraightLine;
    double currentValue = 0.0;
    double accumulatedDepreciation = 0.0;
    AssetStatus status = AssetStatus::Active;
    std::optional<QString> location;
    std::optional<QString> notes;

    static FixedAssetModel fromDbRow(const FixedAsset &row);

    // Price less accumulated depreciation, within 0 and the price (the stored current value
    // is not read).
    double bookValue() const;
    // 0 to 100; 0 for a price of 0.
    double depreciationPercentage() const;
    double annualDepreciation() const;
    // On the stored current value; 0 for a useful life that is not above 0.
    double annualDepreciationDecliningBalance() const;
    // 12 ÷ months × 100; 0 for a useful life that is not above 0.
    double annualRatePercent() const;
    // Remaining months rounded up to years; 0 for a useful life that is not above 0.
    int remainingUsefulLifeYears(const QDateTime &now) const;
};

// Every asset counts; the two totals leave disposed assets out.
struct FixedAssetSummary
{
    int assets = 0;
    int active = 0;
    double bookValue = 0.0;
    double accumulatedDepreciation = 0.0;

    static FixedAssetSummary of(const QList<FixedAssetModel> &assets);
};
