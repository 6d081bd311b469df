#include "features/categories/data/category_tree.h"

#include <QHash>
#include <QSet>

QStringList CategoryTree::descendantIds(const QList<Category> &categories, const QString &id)
{
    QHash<QString, QStringList> children; // in list order
    for (const Category &category : categories) {
        if (category.parentId)
            children[*category.parentId].append(category.id);
    }
    // Depth first without recursion, so a long chain of parents cannot exhaust the stack:
    // the next category to visit is on top, its younger siblings below it.
    QSet<QString> seen{id};
    QStringList out;
    QStringList toVisit;
    const auto pushChildren = [&](const QString &parent) {
        const QStringList &direct = children.value(parent);
        for (auto it = direct.crbegin(); it != direct.crend(); ++it)
            toVisit.append(*it);
    };
    pushChildren(id);
    while (!toVisit.isEmpty()) {
        const QString next = toVisit.takeLast();
        if (seen.contains(next))
            continue;
        seen.insert(next);
        out.append(next);
        pushChildren(next);
    }
    return out;
}

QList<Category> CategoryTree::parentChoices(const QList<Category> &tree, const QList<Category> &candidates,
                                            const QString &editedId)
{
    if (editedId.isEmpty())
        return candidates;
    QSet<QString> excluded{editedId};
    for (const QString &id : descendantIds(tree, editedId))
        excluded.insert(id);
    QList<Category> choices;
    for (const Category &category : candidates) {
        if (!excluded.contains(category.id))
            choices.append(category);
    }
    return choices;
}
