#pragma once

#include "core/providers/qml_scope.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class PosCatalogue;
struct Category;

// The sales screen's category filter over the catalogue's selection: a row of the
// top-level categories and, while the chosen one has children, a row of those. Each chip is
// a map of `id`, `name`, `nameAr` and `selected`, in the catalogue's order (by name); "All"
// stands first in each row and is the view's. Every tap empties the search text.
class PosCategoryTabs : public QmlScoped
{
    Q_OBJECT
    QML_ELEMENT
    // The categories are read for the first time.
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    // Reading them failed: the row stays empty.
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QVariantList categories READ categories NOTIFY changed)
    // No category chosen. A chosen category no longer listed marks no chip, not even All.
    Q_PROPERTY(bool allSelected READ allSelected NOTIFY changed)
    // The chosen category's children; empty (the row hidden) when none is chosen or it has none.
    Q_PROPERTY(QVariantList subcategories READ subcategories NOTIFY changed)
    Q_PROPERTY(bool allSubcategoriesSelected READ allSubcategoriesSelected NOTIFY changed)

public:
    explicit PosCategoryTabs(QObject *parent = nullptr);
    PosCategoryTabs(PosCatalogue &catalogue, QObject *parent);

    bool loading() const;
    bool failed() const;
    QVariantList categories() const;
    bool allSelected() const;
    QVariantList subcategories() const;
    bool allSubcategoriesSelected() const;

    // A chip of the first row ("" for All): All or the chosen chip clears the category,
    // another chooses it; the subcategory is cleared either way.
    Q_INVOKABLE void chooseCategory(const QString &id);
    // A chip of the second row ("" for All): All or the chosen chip clears the subcategory,
    // another chooses it; the category stays.
    Q_INVOKABLE void chooseSubcategory(const QString &id);

Q_SIGNALS:
    void changed();

private:
    // The chips of the categories whose parent is `parentId` (none: the top level).
    QVariantList chipsUnder(const std::optional<QString> &parentId, const QString &selected) const;

    void begin() override;
    void follow(PosCatalogue &catalogue);

    PosCatalogue *m_catalogue = nullptr;
};
