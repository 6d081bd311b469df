#pragma once

#include "features/products/data/product_sort.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The arguments of a new product. `name` and `sellingPrice` are required; the ids are
// local ids of the category, brand and unit rows.
struct NewProduct
{
    QString name;
    double sellingPrice = 0;
    std::optional<QString> code{};
    std::optional<QString> nameAr{};
    double purchasePrice = 0;
    double quantity = 0;
    double tax = 0;
    double discount = 0;
    QString discountType = QStringLiteral("flat");
    std::optional<QString> categoryId{};
    std::optional<QString> brandId{};
    std::optional<QString> unitId{};
    qint64 reorderLevel = 0;
    std::optional<QDateTime> expiryDate{};
    std::optional<qint64> expiryAlertDays{};
    bool multiUnitEnabled = false;
};

// The arguments of an update. The three prices and the tax are always written; every
// optional member left empty keeps its column as stored (and travels as null). The expiry
// date is cleared only by `clearExpiryDate` with no date given. The stock is set only by a
// quantity given and other than the stored one: else it stays as stored and the request
// leaves it out, so the server's stock, which the sales it holds have moved, stays.
struct ProductUpdate
{
    double purchasePrice = 0;
    std::optional<double> quantity{};
    double sellingPrice = 0;
    double tax = 0;
    std::optional<QString> name{};
    std::optional<QString> nameAr{};
    std::optional<QString> code{};
    std::optional<double> discount{};
    std::optional<QString> discountType{};
    std::optional<QString> categoryId{};
    std::optional<QString> brandId{};
    std::optional<QString> unitId{};
    std::optional<qint64> reorderLevel{};
    std::optional<QDateTime> expiryDate{};
    std::optional<qint64> expiryAlertDays{};
    std::optional<bool> multiUnitEnabled{};
    bool clearExpiryDate = false;
};

// One page of the product list: 20 active products from `offset` on.
struct ProductPageQuery
{
    qint64 offset = 0;
    // Matched in the name, the code or the Arabic name; none or empty matches every product.
    std::optional<QString> search{};
    // Local category ids; a non-empty list wins over `categoryId`.
    std::optional<QString> categoryId{};
    QList<QString> categoryIds{};
    ProductSort sort = ProductSort::NameAsc;
};
