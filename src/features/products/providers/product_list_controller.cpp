/*
 * Feeds the product list screen: filter setters store their value and call query(), which builds
 * one repository query from the stored values and hands it to the paged base model. data() then
 * works out what a tile shows from the loaded product, the low stock threshold and the clock. The
 * chips are built on each read from the watched categories and the two selected ids. Nothing can
 * be listed before begin() has run, either from the constructor when a scope is given or from
 * classBegin() under QML.
 */
#include "features/products/providers/product_list_controller.h"

#include "core/db/query_watch.h"
#include "core/providers/app_scope.h"
#include "core/utils/clock.h"
#include "core/utils/number_text.h"
#include "features/categories/data/category_tree.h"
#include "features/products/data/product_repository.h"
#include "features/products/products_module.h"
#include "features/products/providers/product_detail.h"
#include "features/products/providers/product_tile_facts.h"
#include "features/stock/providers/low_stock_threshold_notifier.h"
#include "features/stock/stock_module.h"
#include "shared/widgets/confirm_dialog.h"

#include <QQuickItem>

namespace {

QVariantMap chip(const Category &category, bool selected)
{
    return {{QStringLiteral("id"), category.id},
            {QStringLiteral("name"), category.name},
            {QStringLiteral("nameAr"), category.nameAr.value_or(QString())},
            {QStringLiteral("selected"), selected}};
}
} // namespace

ProductListController::ProductListController(QObject *parent, AppScope *scope) :
    PagedTableModel([this]() -> AppDatabase & { return m_scope->appDatabase(); }, ProductRepository::pageSize, parent),
    m_scope(this, scope)
{
    if (scope)
        begin();
}

void ProductListController::classBegin()
{
    begin();
}

void ProductListController::begin()
{
    // Has to be set before query() brings in rows, since data() dereferences it for the stock
    // status.
    m_lowStockThreshold = &m_scope->module<StockModule>().threshold();
    m_categories = m_scope->module<ProductsModule>().repository().watchCategories();
    connect(m_categories.get(), &db::QueryWatch::updated, this, &ProductListController::chipsChanged);
    // A new threshold changes no product row, so the views are told here, and only about the one
    // role that depends on it. An empty list is skipped because index(-1) would be no valid end of
    // the range.
    connect(m_lowStockThreshold, &LowStockThresholdNotifier::thresholdChanged, this, [this] {
        if (count() > 0)
            Q_EMIT dataChanged(index(0), index(count() - 1), {StockStatusRole});
    });
    query();
}

ProductListController::~ProductListController() = default;

QVariant ProductListController::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Product &product = rowAt(index.row());
    switch (role) {
    case ProductIdRole:
        return product.id;
    case NameRole:
        return product.name;
    case NameArRole:
        return product.nameAr.value_or(QString());
    case CodeRole:
        return product.code.value_or(QString());
    case SellingPriceRole:
        return product.sellingPrice;
    case QuantityTextRole:
        return plainNumberText(product.quantity);
    case StockStatusRole:
        return int(product_tile::stockStatus(product.quantity, product.reorderLevel, m_lowStockThreshold->threshold()));
    case ExpiryDaysRole: {
        // Expiry and today are both reduced to local calendar dates, so the time of day plays no
        // part in the badge's days.
        const std::optional<QDate> expiry =
            product.expiryDate ? std::optional(product.expiryDate->toLocalTime().date()) : std::nullopt;
        const auto days = product_tile::expiryBadgeDays(expiry, m_scope->clock().now().toLocalTime().date());
        // Without a badge the role is an invalid QVariant, which keeps "no badge" apart from a
        // badge of 0 days.
        return days ? QVariant(int(*days)) : QVariant();
    }
    case PictureUrlRole:
        return product_tile::pictureUrl(product.image);
    case ProductRole:
        return productVariantMap(product);
    default:
        return {};
    }
}

QHash<int, QByteArray> ProductListController::roleNames() const
{
    return {{ProductIdRole, "productId"},
            {NameRole, "name"},
            {NameArRole, "nameAr"},
            {CodeRole, "code"},
            {SellingPriceRole, "sellingPrice"},
            {QuantityTextRole, "quantityText"},
            {StockStatusRole, "stockStatus"},
            {ExpiryDaysRole, "expiryDays"},
            {PictureUrlRole, "pictureUrl"},
            {ProductRole, "product"}};
}

QString ProductListController::sort() const
{
    return productSortName(ProductSort(m_sort));
}

void ProductListController::setSearch(const QString &search)
{
    if (search == m_search)
        return;
    m_search = search;
    Q_EMIT filtersChanged();
    query();
}

void ProductListController::setSort(const QString &sort)
{
    m_sort = int(productSortFromName(sort));
    Q_EMIT filtersChanged();
    query();
}

const QList<Category> &ProductListController::categories() const
{
    // Returned by reference while the watch has no result yet, so it must outlive the call; hence
    // static.
    static const QList<Category> none;
    return m_categories && m_categories->hasResult() ? m_categories->value() : none;
}

QVariantList ProductListController::topChips() const
{
    QVariantList chips;
    for (const Category &category : categories()) {
        if (!category.parentId)
            chips.append(chip(category, category.id == m_selectedCategoryId));
    }
    return chips;
}

QVariantList ProductListController::subChips() const
{
    QVariantList chips;
    if (m_selectedCategoryId.isEmpty())
        return chips;
    for (const Category &category : categories()) {
        // A root category has no parentId, and an empty optional never equals an id, so roots
        // cannot turn up here.
        if (category.parentId == m_selectedCategoryId)
            chips.append(chip(category, category.id == m_selectedSubId));
    }
    return chips;
}

QList<QString> ProductListController::withDescendants(const QString &categoryId) const
{
    // For a category A with child B and grandchild C this gives A, B, C, so choosing A also lists
    // products filed under B and C.
    return QList<QString>{categoryId} + CategoryTree::descendantIds(categories(), categoryId);
}

void ProductListController::selectCategory(const QString &categoryId)
{
    // A sub chip belongs to the root chosen before, so it is dropped whether the root changes or
    // is cleared.
    m_selectedSubId.clear();
    if (categoryId.isEmpty() || categoryId == m_selectedCategoryId) {
        m_selectedCategoryId.clear();
        // No list at all means no category filter; query() then leaves categoryIds unset.
        m_categoryIds.reset();
    } else {
        m_selectedCategoryId = categoryId;
        m_categoryIds = withDescendants(categoryId);
    }
    Q_EMIT filtersChanged();
    Q_EMIT chipsChanged();
    query();
}

void ProductListController::selectSub(const QString &categoryId)
{
    // Keeps the rule that a sub id is set only while a root is selected; the branch below relies
    // on that root to widen the filter again.
    if (m_selectedCategoryId.isEmpty())
        return;
    if (categoryId.isEmpty() || categoryId == m_selectedSubId) {
        m_selectedSubId.clear();
        m_categoryIds = withDescendants(m_selectedCategoryId);
    } else {
        m_selectedSubId = categoryId;
        // Narrows the filter from the root's whole subtree to this one id.
        m_categoryIds = QList<QString>{categoryId};
    }
    Q_EMIT filtersChanged();
    Q_EMIT chipsChanged();
    query();
}

void ProductListController::query()
{
    ProductPageQuery query;
    if (!m_search.isEmpty())
        query.search = m_search;
    if (m_categoryIds)
        query.categoryIds = *m_categoryIds;
    query.sort = ProductSort(m_sort);
    setQuery(m_scope->module<ProductsModule>().repository().selectList(query));
}

QString ProductListController::failureText(const std::exception &error) const
{
    return tr("Error") + QStringLiteral(": ") + m_scope.errorText(error);
}

void ProductListController::confirmDelete(QQuickItem *screen, const QString &productId)
{
    // The task is not awaited: a QCoro task starts at once and runs on after its handle is
    // dropped. The outcome reaches the screen through the signals.
    confirmDeleteTask(screen, productId);
}

// The arguments are taken by value because they are used after the question is answered, when the
// caller's references may be dead. The result says whether the product was deleted, so it is true
// even if the controller went away in the meantime.
QCoro::Task<bool> ProductListController::confirmDeleteTask(QPointer<QQuickItem> screen, QString productId)
{
    const QPointer<ProductListController> self(this);
    // The container outlives the screen, which may be gone after the question.
    AppScope &scope = *m_scope;
    QCoro::Task<bool> asked = ConfirmDialog::ask(screen, tr("Delete", "dialog title"),
                                                 tr("Are you sure you want to delete this product?"), QString(), true);
    if (!co_await std::move(asked)) {
        if (self)
            Q_EMIT self->deleteDeclined();
        co_return false;
    }
    try {
        // Goes through the local `scope` and not m_scope, so a confirmed delete is still carried
        // out after the controller is gone.
        co_await scope.module<ProductsModule>().repository().deleteProduct(productId);
    } catch (const std::exception &error) {
        if (self)
            Q_EMIT self->failed(QString::fromUtf8(error.what()));
        co_return false;
    }
    if (!self)
        co_return true;
    self->removeRowById(productId);
    Q_EMIT self->deleted();
    co_return true;
}
