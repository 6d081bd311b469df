#pragma once

#include "core/router/navigator_page.h"

#include <QAbstractListModel>
#include <QQmlEngine>

// A stack of pages, bottom first, as a list model for the view; the last row is the page
// shown. The router decides the stacks; setPages() applies a new one, keeping the rows of
// the pages both stacks share at the bottom so their items (and their state) survive.
class Navigator : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Navigators belong to the Router")
    Q_PROPERTY(int depth READ depth NOTIFY depthChanged)

public:
    enum Role { KeyRole = Qt::UserRole + 1, RouteNameRole, LocationRole, ScreenUrlRole, ScreenPropertiesRole };
    Q_ENUM(Role)

    explicit Navigator(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int depth() const { return int(m_pages.size()); }
    const QList<NavigatorPage> &pages() const { return m_pages; }
    const NavigatorPage *top() const { return m_pages.isEmpty() ? nullptr : &m_pages.last(); }

    void setPages(QList<NavigatorPage> pages);

Q_SIGNALS:
    void depthChanged();

private:
    QList<NavigatorPage> m_pages;
};
