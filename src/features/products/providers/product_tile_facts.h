#pragma once

#include <QDate>
#include <QString>

#include <optional>

// What a product row shows beside its name: the stock status, the expiry badge and the
// picture's address. Pure functions, so the tile only binds to their results.
namespace product_tile {

enum class StockStatus { InStock, Low, Out };

// Days before the expiry date from which the badge shows.
inline constexpr qint64 expiryWindowDays = 30;

// Out at 0 or less; low up to the product's reorder level when it is 1 or more, else up to
// the shop's threshold; in stock above it.
StockStatus stockStatus(double quantity, qint64 reorderLevel, qint64 threshold);

// Whole days from `today` to the expiry date's own day, negative once it has passed; none
// when the badge does not show (no date, or more than 30 days ahead).
std::optional<qint64> expiryBadgeDays(const std::optional<QDate> &expiry, QDate today);

// The address a picture may be fetched from: only http and https, so data from the
// server cannot make the application read local or resource files. Empty otherwise.
QString pictureUrl(const std::optional<QString> &image);

} // namespace product_tile
