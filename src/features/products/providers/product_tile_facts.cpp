/*
 * Works out a product tile's stock status, expiry badge and picture address from plain values,
 * holding no state.
 */
#include "features/products/providers/product_tile_facts.h"

#include <QUrl>

namespace product_tile {

StockStatus stockStatus(double quantity, qint64 reorderLevel, qint64 threshold)
{
    if (quantity <= 0)
        return StockStatus::Out;
    // With a reorder level of 0 and a threshold of 5, a quantity of 5 is Low and 5.5 is InStock.
    const qint64 limit = reorderLevel >= 1 ? reorderLevel : threshold;
    return quantity <= double(limit) ? StockStatus::Low : StockStatus::InStock;
}

std::optional<qint64> expiryBadgeDays(const std::optional<QDate> &expiry, QDate today)
{
    if (!expiry || !expiry->isValid())
        return std::nullopt;
    const qint64 days = today.daysTo(*expiry);
    // 30 days ahead still gives 30, 31 gives none, and two days past gives -2.
    if (days > expiryWindowDays)
        return std::nullopt;
    return days;
}

QString pictureUrl(const std::optional<QString> &image)
{
    if (!image)
        return {};
    const QUrl url(image->trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // A relative path has no scheme or host and is refused.
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        return {};
    return url.toString();
}

} // namespace product_tile
