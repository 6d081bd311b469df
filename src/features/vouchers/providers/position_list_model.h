#pragma once

#include <QAbstractListModel>

// A list of positions 0 .. count - 1 and nothing else, for a view that keeps one delegate per
// position: a new count adds or removes rows at the end only, so the delegates of the
// positions that stay are kept (a Repeater over a plain number makes them all anew).
class PositionListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void setCount(int count);

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_count; }
    QVariant data(const QModelIndex &index, int role) const override;

private:
    int m_count = 0;
};
