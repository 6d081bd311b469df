#pragma once

#include <QAbstractListModel>

#include <functional>

// The rows of a server report as a list model: the report gives the role names once and,
// on each new answer, the row count and a function that makes one cell when the view asks
// for it, so a long answer costs only the rows on screen.
class ReportRows : public QAbstractListModel
{
    Q_OBJECT

public:
    using Cell = std::function<QVariant(int row, int role)>;

    // Role i of `roles` is Qt::UserRole + i.
    explicit ReportRows(QList<QByteArray> roles, QObject *parent = nullptr);

    void reset(int count, Cell cell);
    // Every role of one row by its name; empty outside the rows.
    QVariantMap rowAt(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QHash<int, QByteArray> m_roles;
    int m_count = 0;
    Cell m_cell;
};
