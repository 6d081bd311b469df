#pragma once

#include "core/db/database.h"

#include <QAbstractListModel>

#include <memory>
#include <span>

// A list of rows of one table for QML, fed by a watched select: it follows every commit
// that writes the table. Rows are turned into role values on the database worker, so
// data() only looks them up. One role per column, named after the member (`sellingPrice`),
// numbered by the row type's Role enum (`Product::sellingPriceRole`).
class WatchedListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY loadedChanged)

public:
    // Role values of each row in role order (column order), precomputed.
    using Rows = QList<QVariantList>;

    template <typename Tbl>
    WatchedListModel(AppDatabase &database, const db::SelectStatement<Tbl, AppDatabase> &select,
                     QObject *parent = nullptr) :
        WatchedListModel(Tbl::Schema::columns, parent)
    {
        const db::TableSelect<Tbl> query = select.description();
        setWatch(database.watch(query.tables(), [query](db::Connection &connection) {
            Rows rows;
            for (const auto &row : query.run(connection))
                rows.append(db::rowVariants(row));
            return rows;
        }));
    }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_rows.size()); }
    bool isLoaded() const { return m_loaded; }
    // The row holding this id, or -1.
    Q_INVOKABLE int indexOfId(const QString &id) const { return m_idToRow.value(id, -1); }

Q_SIGNALS:
    void countChanged();
    void loadedChanged();

private:
    WatchedListModel(std::span<const db::ColumnInfo> columns, QObject *parent);
    void setWatch(std::unique_ptr<db::Watch<Rows>> watch);
    void apply(const Rows &rows);
    QString idOf(const QVariantList &row) const;

    QHash<int, QByteArray> m_roleNames;
    int m_idColumn = 0;
    std::unique_ptr<db::Watch<Rows>> m_watch;
    Rows m_rows;
    QHash<QString, int> m_idToRow;
    bool m_loaded = false;
};
