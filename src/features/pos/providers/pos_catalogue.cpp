/*
 * Turns the sales screen's filter values into one product query and shows its pages as the roles
 * of a card grid. Each setter stores its value, signals, then calls requery(), which derives the
 * wanted query and hands it to the product list only when it differs from the one shown. A new
 * reading of the categories takes the same path, because the ids below a chosen category depend on
 * them.
 */
#include "features/pos/providers/pos_catalogue.h"

#include "core/db/database.h"
#include "core/db/row_io.h"
#include "core/l10n/locale_notifier.h"
#include "core/utils/error_message.h"
#include "features/pos/data/pos_repository.h"
#include "features/products/providers/product_tile_facts.h"

namespace {

// The roles after the columns'.
enum class CardRole { inStock, pictureUrl };
// Column roles start at Qt::UserRole + 1, so with 20 columns they would end at UserRole + 20 and
// inStock would be UserRole + 21. data() and roleNames() both count from here and must keep the
// same order.
constexpr int firstCardRole = Qt::UserRole + 1 + int(ProductsSchema::columns.size());

} // namespace

PosProductList::PosProductList(AppDatabase &database, const LocaleNotifier &locale, QObject *parent) :
    PagedTableModel(database, pageSize, parent),
    m_locale(locale)
{
}

QVariant PosProductList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Product &product = rowAt(index.row());
    if (role == firstCardRole + int(CardRole::inStock))
        return product.quantity > 0;
    if (role == firstCardRole + int(CardRole::pictureUrl))
        return product_tile::pictureUrl(product.image);
    // The inverse of the numbering in roleNames(): role UserRole + 1 reads value 0, the first
    // column.
    return db::rowVariants(product).value(role - Qt::UserRole - 1);
}

QHash<int, QByteArray> PosProductList::roleNames() const
{
    QHash<int, QByteArray> names;
    const auto &columns = ProductsSchema::columns;
    for (std::size_t i = 0; i < columns.size(); ++i)
        names.insert(Qt::UserRole + 1 + int(i),
                     QByteArray(columns[i].member.data(), qsizetype(columns[i].member.size())));
    names.insert(firstCardRole + int(CardRole::inStock), "inStock");
    names.insert(firstCardRole + int(CardRole::pictureUrl), "pictureUrl");
    return names;
}

QString PosProductList::failureText(const std::exception &error) const
{
    return tr("Error") + QStringLiteral(": ") + errorMessage(error, m_locale.activeLanguage());
}

PosCatalogue::PosCatalogue(AppDatabase &database, PosRepository &repository, const LocaleNotifier &locale,
                           QObject *parent) :
    QObject(parent),
    m_repository(repository),
    m_products(database, locale),
    m_categories(repository.selectCategories().watch())
{
    // Listeners hear of the new categories before the product query changes. The requery matters
    // when a category is chosen: a child added below it widens the id list.
    connect(m_categories.get(), &db::QueryWatch::updated, this, [this] {
        Q_EMIT categoriesChanged();
        requery();
    });
    // A failed read brings no new categories, so the query stays and only the state is signalled.
    connect(m_categories.get(), &db::QueryWatch::failed, this, &PosCatalogue::categoriesChanged);
    // m_shown holds nothing yet, so even the empty selection counts as new and starts the first
    // query.
    requery();
}

// Defined here because the header only declares db::Watch, and the unique_ptr needs the complete
// type to delete it.
PosCatalogue::~PosCatalogue() = default;

const QList<Category> &PosCatalogue::categories() const
{
    // Static, since the function returns a reference that must outlive the call.
    static const QList<Category> none;
    return m_categories->hasResult() ? m_categories->value() : none;
}

bool PosCatalogue::categoriesLoaded() const
{
    return m_categories->hasResult();
}

bool PosCatalogue::categoriesFailed() const
{
    return m_categories->error() != nullptr;
}

void PosCatalogue::setSearchQuery(const QString &text)
{
    m_search = text;
    Q_EMIT selectionChanged();
    requery();
}

void PosCatalogue::setSelectedCategory(const QString &id)
{
    m_category = id;
    Q_EMIT selectionChanged();
    requery();
}

void PosCatalogue::setSelectedSubcategory(const QString &id)
{
    m_subcategory = id;
    Q_EMIT selectionChanged();
    requery();
}

void PosCatalogue::requery()
{
    // The two alternatives keep a text and a list of ids apart when compared. With search "tea",
    // subcategory s and category c set, the text wins; without the text it is {s}; without s it is
    // c followed by its descendants. Before the categories are read that last list is just {c},
    // and the first reading calls this again.
    std::variant<QString, QStringList> wanted;
    if (!m_search.isEmpty())
        wanted = m_search;
    else if (!m_subcategory.isEmpty())
        wanted = QStringList{m_subcategory};
    else if (!m_category.isEmpty())
        wanted = QStringList{m_category} + collectDescendants(m_category, categories());
    else
        wanted = QStringList();
    if (m_shown == wanted)
        return;
    m_shown = wanted;
    if (const QString *text = std::get_if<QString>(&wanted))
        m_products.show(m_repository.searchProducts(*text));
    else
        m_products.show(m_repository.selectProductsByCategories(std::get<QStringList>(wanted)));
}
