/*
 * Presents the catalogue's categories and selection as two rows of chips and turns taps into new
 * selections. It keeps no selection of its own: the getters compute from the catalogue at each
 * read, and the taps go to the catalogue's setters, whose signals come back as changed(). follow()
 * must have run before a getter or a tap, as they use the catalogue pointer directly.
 */
#include "features/pos/providers/pos_category_tabs.h"

#include "core/providers/app_scope.h"
#include "features/pos/pos_module.h"
#include "features/pos/providers/pos_catalogue.h"

namespace {

// A top-level category has no parent, or an empty one.
std::optional<QString> parentOf(const Category &category)
{
    // An empty parent id becomes nullopt, so that chipsUnder() finds both forms of a top-level
    // category with one comparison.
    if (!category.parentId || category.parentId->isEmpty())
        return std::nullopt;
    return category.parentId;
}

} // namespace

PosCategoryTabs::PosCategoryTabs(QObject *parent) : QmlScoped(parent) { }

PosCategoryTabs::PosCategoryTabs(PosCatalogue &catalogue, QObject *parent) : QmlScoped(parent)
{
    follow(catalogue);
}

void PosCategoryTabs::begin()
{
    follow(scope().module<PosModule>().catalogue());
}

void PosCategoryTabs::follow(PosCatalogue &catalogue)
{
    m_catalogue = &catalogue;
    // Both signals lead to the one changed(), as a chip depends on the category list and on the
    // selection alike.
    connect(m_catalogue, &PosCatalogue::categoriesChanged, this, &PosCategoryTabs::changed);
    connect(m_catalogue, &PosCatalogue::selectionChanged, this, &PosCategoryTabs::changed);
}

bool PosCategoryTabs::loading() const
{
    return !m_catalogue->categoriesLoaded() && !m_catalogue->categoriesFailed();
}

bool PosCategoryTabs::failed() const
{
    // A failure after a successful read does not count: the categories read before stay listed.
    return !m_catalogue->categoriesLoaded() && m_catalogue->categoriesFailed();
}

QVariantList PosCategoryTabs::categories() const
{
    return chipsUnder(std::nullopt, m_catalogue->selectedCategory());
}

bool PosCategoryTabs::allSelected() const
{
    return m_catalogue->selectedCategory().isEmpty();
}

QVariantList PosCategoryTabs::subcategories() const
{
    const QString &category = m_catalogue->selectedCategory();
    if (category.isEmpty())
        return {};
    return chipsUnder(category, m_catalogue->selectedSubcategory());
}

bool PosCategoryTabs::allSubcategoriesSelected() const
{
    return m_catalogue->selectedSubcategory().isEmpty();
}

void PosCategoryTabs::chooseCategory(const QString &id)
{
    // With c1 chosen, tapping c1 gives the empty id, tapping c2 gives c2, and All gives the empty
    // id in any case.
    m_catalogue->setSelectedCategory(id == m_catalogue->selectedCategory() ? QString() : id);
    m_catalogue->setSelectedSubcategory({});
    // The search goes last. While a text is set the two calls before leave the wanted query
    // unchanged, so a tap starts at most one new query, not one per setter.
    m_catalogue->setSearchQuery({});
}

void PosCategoryTabs::chooseSubcategory(const QString &id)
{
    m_catalogue->setSelectedSubcategory(id == m_catalogue->selectedSubcategory() ? QString() : id);
    m_catalogue->setSearchQuery({});
}

QVariantList PosCategoryTabs::chipsUnder(const std::optional<QString> &parentId, const QString &selected) const
{
    QVariantList chips;
    for (const Category &category : m_catalogue->categories()) {
        // Two optionals without a value compare equal, which is how nullopt selects the top level.
        if (parentOf(category) != parentId)
            continue;
        chips.append(QVariantMap{{QStringLiteral("id"), category.id},
                                 {QStringLiteral("name"), category.name},
                                 {QStringLiteral("nameAr"), category.nameAr.value_or(QString())},
                                 {QStringLiteral("selected"), category.id == selected}});
    }
    return chips;
}
