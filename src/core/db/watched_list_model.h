#pragma once

#include "core/db/database.h"

#include <QAbstractListModel>

#include <functional>
#include <memory>
#include <span>
#include <type_traits>

// A list of rows of one table for QML, fed by a watched select: it follows every commit
// that writes the table. Rows are turned into role values on the database worker, so
// data() only looks them up. One role per column, named after the member (`sellingPrice`),
// numbered by the row type's Role enum (`Product::sellingPriceRole`).
//
// A write that reports single rows (`updateRow`) re-reads those rows alone, with their
// neighbours in the list, under the list's own condition and order: when they come back
// in the list's order they replace the rows in place; when a row joined, left or moved
// (or the select has a limit) the whole list is read again.
class WatchedListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY loadedChanged)

public:
    // Role values of each row in role order (column order), precomputed.
    using Rows = QList<QVariantList>;

    // The reads of the list: every row, and (where the table has a text key and the select
    // no limit) the rows with some ids, both in the list's order.
    struct Reads
    {
        QString table;
        QSet<QString> tables;
        std::function<Rows(db::Connection &)> all;
        std::function<Rows(db::Connection &, const QStringList &ids)> some;
    };

    template <typename Tbl>
    WatchedListModel(AppDatabase &database, const db::SelectStatement<Tbl, AppDatabase> &select,
                     QObject *parent = nullptr) :
        WatchedListModel(Tbl::Schema::columns, parent)
    {
        const db::TableSelect<Tbl> query = select.description();
        Reads reads{query.table->tableName(),
                    query.tables(),
                    [query](db::Connection &connection) { return roleValues(query, connection); },
                    {}};
        if constexpr (requires(const Tbl &table) {
                          requires std::is_same_v<std::remove_cvref_t<decltype(table.id)>, db::Column<QString>>;
                      }) {
            if (!query.filter.limit && !query.filter.offset) {
                reads.some = [query](db::Connection &connection, const QStringList &ids) {
                    // Found by their key: the list's condition reaches no index, which the
                    // planner would otherwise walk for it (a take's 100,000 items).
                    db::TableSelect<Tbl> some = query;
                    some.filter.where = nullptr;
                    if (query.filter.where)
                        some.filter.addWhere(db::Condition(query.filter.where).unindexed());
                    some.filter.addWhere(some.table->id.isIn(ids));
                    return roleValues(some, connection);
                };
            }
        }
        setWatch(database, std::move(reads));
    }
    ~WatchedListModel() override;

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
    class ListWatch;

    template <typename Tbl> static Rows roleValues(const db::TableSelect<Tbl> &query, db::Connection &connection)
    {
        Rows rows;
        for (const auto &row : query.run(connection))
            rows.append(db::rowVariants(row));
        return rows;
    }

    WatchedListModel(std::span<const db::ColumnInfo> columns, QObject *parent);
    void setWatch(AppDatabase &database, Reads reads);
    void apply(const Rows &rows);
    // The ids to read back for these changed rows: those in the list with their neighbours,
    // in list order, then those not in it.
    QStringList idsAround(const QSet<QString> &changed) const;
    // Replaces the changed rows by those read back for `asked`; false (nothing replaced)
    // unless the rows read are exactly those of `asked` in the list, in the list's order.
    bool applyRows(const QSet<QString> &changed, const QStringList &asked, const Rows &read);
    void markLoaded();
    QString idOf(const QVariantList &row) const;

    QHash<int, QByteArray> m_roleNames;
    int m_idColumn = 0;
    std::unique_ptr<ListWatch> m_watch;
    Rows m_rows;
    QHash<QString, int> m_idToRow;
    bool m_loaded = false;
};
