/*
 * Loads one product by its id and turns it into what a detail screen binds to: the row as a map,
 * formatted figures, and the category and supplier names. A new id starts reload(), which stores
 * the row, sets both names to a dash and then starts a separate read for them, so the figures do
 * not wait for the names. Maps and names are worked out whenever a property is read; the signals
 * only tell QML to read again.
 */
#include "features/products/providers/product_detail.h"

#include "core/db/database.h"
#include "core/db/tables/categories_table.h"
#include "core/db/tables/contacts_table.h"
#include "core/l10n/display_name.h"
#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/utils/number_text.h"
#include "features/products/data/product_repository.h"
#include "features/products/products_module.h"
#include "features/products/providers/product_detail_texts.h"
#include "features/products/providers/product_tile_facts.h"

namespace {
const QString noName = QStringLiteral("—");
}

// Made by QML: set up once QML begins it.
ProductDetail::ProductDetail(QObject *parent) : FutureState(parent) { }

ProductDetail::ProductDetail(AppScope &scope, QObject *parent) : FutureState(parent, &scope)
{
    // Although begin() is virtual, a call from this constructor runs this class's version, even
    // for an object of a derived class.
    begin();
}

void ProductDetail::begin()
{
    // Both language forms of each name are kept, so a language change needs only a new read of the
    // properties, not of the database.
    connect(&scope().locale(), &LocaleNotifier::activeLanguageChanged, this, &ProductDetail::namesChanged);
}

QString ProductDetail::categoryName() const
{
    return DisplayName::of(m_categoryName, m_categoryNameAr, scope().locale().isRtl());
}

QString ProductDetail::supplierName() const
{
    return DisplayName::of(m_supplierName, m_supplierNameAr, scope().locale().isRtl());
}

void ProductDetail::setProductId(const QString &productId)
{
    if (productId == m_productId)
        return;
    m_productId = productId;
    Q_EMIT productIdChanged();
    reload();
}

void ProductDetail::reload()
{
    load(scope().module<ProductsModule>().repository().getById(m_productId), [this](std::optional<Product> product) {
        m_product = std::move(product);
        // Reset before the signals go out, so the previous product's names never appear beside the
        // new row, and stay dashes when no row was found.
        m_categoryName = noName;
        m_categoryNameAr.reset();
        m_supplierName = noName;
        m_supplierNameAr.reset();
        Q_EMIT productChanged();
        Q_EMIT namesChanged();
        if (m_product)
            lookUpNames(this, *m_product);
    });
}

QVariantMap productVariantMap(const Product &product)
{
    return db::rowVariantMap(product);
}

QVariantMap ProductDetail::productMap() const
{
    return m_product ? productVariantMap(*m_product) : QVariantMap();
}

QVariantMap ProductDetail::figures() const
{
    using namespace product_detail;
    if (!m_product)
        return {};
    const Product &p = *m_product;
    // A product sold at 80 and bought at 100 gives (80 - 100) / 80 * 100 = -25, shown as "-25.0%"
    // with marginNegative true. A selling price of 0 gives "0.0%", not negative, whatever the
    // purchase price.
    const double margin = profitMargin(p.sellingPrice, p.purchasePrice);
    const bool percent = p.discountType == QLatin1String("percent");
    // A quantity of 1.26 reads "1.3" on the badge and "1.26" in the figure; 3 reads "3" in both.
    // discountText ends in "%" for a flat discount too, so a reader has to check discountIsPercent
    // first.
    return {{QStringLiteral("stockStatus"),
             int(product_tile::stockStatus(p.quantity, p.reorderLevel, defaultLowStockLimit))},
            {QStringLiteral("badgeQuantity"), quantityText(p.quantity, 1)},
            {QStringLiteral("figureQuantity"), quantityText(p.quantity, 2)},
            {QStringLiteral("stockValue"), p.quantity * p.purchasePrice},
            {QStringLiteral("marginText"), percentText(margin)},
            {QStringLiteral("marginNegative"), margin < 0},
            {QStringLiteral("taxText"), plainNumberText(p.tax) + QLatin1Char('%')},
            {QStringLiteral("discountIsPercent"), percent},
            {QStringLiteral("discountText"), plainNumberText(p.discount) + QLatin1Char('%')},
            {QStringLiteral("pictureUrl"), product_tile::pictureUrl(p.image)}};
}

// Takes the product by value because the coroutine goes on after its caller has returned, when
// m_product may already hold another row.
QCoro::Task<> ProductDetail::lookUpNames(QPointer<ProductDetail> self, Product product)
{
    // The container outlives the screen: its database is kept across the reads.
    AppDatabase &database = self->scope().appDatabase();
    std::optional<Category> category;
    std::optional<Contact> supplier;
    try {
        if (product.categoryId) {
            category = co_await database.select(CategoriesTable::instance())
                           .where(CategoriesTable::instance().id.equals(*product.categoryId))
                           .getSingleOrNull();
        }
        if (product.supplierId) {
            supplier = co_await database.select(ContactsTable::instance())
                           .where(ContactsTable::instance().id.equals(*product.supplierId))
                           .getSingleOrNull();
        }
    } catch (const std::exception &) {
        // An unreadable name stays "—".
    }
    // During the reads the screen may have closed or moved to another product. Without the id
    // check, a slow lookup for the first product would put its names on the second.
    if (!self || !self->m_product || self->m_product->id != product.id)
        co_return;
    self->m_categoryName = category ? category->name : noName;
    self->m_categoryNameAr = category ? category->nameAr : std::nullopt;
    self->m_supplierName = supplier ? supplier->name : noName;
    self->m_supplierNameAr = supplier ? supplier->nameAr : std::nullopt;
    Q_EMIT self->namesChanged();
}
