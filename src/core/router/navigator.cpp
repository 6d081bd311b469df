/*
 * Exposes a stack of pages as list rows and moves from one stack to the next with at most one
 * removal and one insertion, both at the end.
 */
#include "core/router/navigator.h"

#include "core/router/route.h"

QString NavigatorPage::routeName() const
{
    return route ? route->name : QStringLiteral("shell");
}

Navigator::Navigator(QObject *parent) : QAbstractListModel(parent) { }

int Navigator::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children.
    return parent.isValid() ? 0 : depth();
}

QVariant Navigator::data(const QModelIndex &index, int role) const
{
    Q_ASSERT(checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid));
    const NavigatorPage &page = m_pages.at(index.row());
    switch (role) {
    case KeyRole:
        return page.key;
    case RouteNameRole:
        return page.routeName();
    case LocationRole:
        return page.location;
    case ScreenUrlRole:
        return page.screenUrl;
    case ScreenPropertiesRole:
        return page.screenProperties;
    default:
        return {};
    }
}

QHash<int, QByteArray> Navigator::roleNames() const
{
    return {
        {KeyRole, "key"},
        {RouteNameRole, "routeName"},
        {LocationRole, "location"},
        {ScreenUrlRole, "screenUrl"},
        {ScreenPropertiesRole, "screenProperties"},
    };
}

void Navigator::setPages(QList<NavigatorPage> pages)
{
    const int oldDepth = depth();
    // Counts the shared bottom pages by key alone. From keys 1, 2, 3 to 1, 2, 4, kept is 2: row 2
    // is removed and a new row 2 inserted. A kept row retains its old page data.
    qsizetype kept = 0;
    while (kept < m_pages.size() && kept < pages.size() && m_pages[kept].key == pages[kept].key)
        ++kept;
    if (kept < m_pages.size()) {
        beginRemoveRows({}, int(kept), int(m_pages.size() - 1));
        m_pages.resize(kept);
        endRemoveRows();
    }
    if (kept < pages.size()) {
        beginInsertRows({}, int(kept), int(pages.size() - 1));
        for (qsizetype i = kept; i < pages.size(); ++i)
            m_pages.append(std::move(pages[i]));
        endInsertRows();
    }
    // Swapping the top page leaves the depth as it was, so only the row signals tell of it.
    if (depth() != oldDepth)
        Q_EMIT depthChanged();
}
