#pragma once

#include "core/db/database.h"

#include <QAbstractListModel>

#include <functional>
#include <memory>
#include <span>
#include <type_traits>

// A list of rows of one table for QML, fed by a watched select: it follows every commit
// that writes the table. Rows are turned into role values on the database worker, straight
// from the statement, so data() only looks them up. One role per column, named after the
// member (`sellingPrice`), numbered by the row type's Role enum (`Product::sellingPriceRole`).
// A list given the columns it shows reads and offers only those (and the id, which it
// follows rows by).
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
    // Role values of each row in the order of the columns read, precomputed.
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

    // A column a list shows: a column handle of its table (`products().name`).
    class Shown
    {
    public:
        template <typename T> Shown(const db::Column<T> &column) : m_info(&column.info()) { }
        const db::ColumnInfo *info() const { return m_info; }

    private:
        const db::ColumnInfo *m_info;
    };

    // Every column of the rows.
    template <typename Tbl>
    WatchedListModel(AppDatabase &database, const db::SelectStatement<Tbl, AppDatabase> &select,
                     QObject *parent = nullptr) :
        WatchedListModel(Tbl::Schema::columns, everyColumn(Tbl::Schema::columns), parent)
    {
        follow(database, select);
    }
    // Only the columns `shown`.
    template <typename Tbl>
    WatchedListModel(AppDatabase &database, const db::SelectStatement<Tbl, AppDatabase> &select,
                     std::initializer_list<Shown> shown, QObject *parent = nullptr) :
        WatchedListModel(Tbl::Schema::columns, columnsOf(shown), parent)
    {
        follow(database, select);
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

    using Columns = QList<const db::ColumnInfo *>;
    static Columns everyColumn(std::span<const db::ColumnInfo> table);
    static Columns columnsOf(std::initializer_list<Shown> shown);

    // Reads `columns` of the table's rows (the id added when not among them).
    WatchedListModel(std::span<const db::ColumnInfo> table, Columns columns, QObject *parent);

    template <typename Tbl> void follow(AppDatabase &database, const db::SelectStatement<Tbl, AppDatabase> &select)
    {
        const db::TableSelect<Tbl> query = select.description();
        const QString columnList = query.table->qualifiedColumnList(m_columns);
        const auto read = [columns = m_columns, columnList](db::Connection &connection,
                                                            const db::TableSelect<Tbl> &rows) {
            return roleValues(connection, rows.build(columnList), Tbl::Schema::name, columns);
        };
        Reads reads{query.table->tableName(),
                    query.tables(),
                    [query, read](db::Connection &connection) { return read(connection, query); },
                    {}};
        if constexpr (requires(const Tbl &table) {
                          requires std::is_same_v<std::remove_cvref_t<decltype(table.id)>, db::Column<QString>>;
                      }) {
            if (!query.filter.limit && !query.filter.offset) {
                reads.some = [query, read](db::Connection &connection, const QStringList &ids) {
                    // Found by their key: the list's condition reaches no index, which the
                    // planner would otherwise walk for it (a take's 100,000 items).
                    db::TableSelect<Tbl> some = query;
                    some.filter.where = nullptr;
                    if (query.filter.where)
                        some.filter.addWhere(db::Condition(query.filter.where).unindexed());
                    some.filter.addWhere(some.table->id.isIn(ids));
                    return read(connection, some);
                };
            }
        }
        setWatch(database, std::move(reads));
    }

    // The rows of `select`, whose result columns are `columns` of `table`.
    static Rows roleValues(db::Connection &connection, const db::SqlBuilder &select, std::string_view table,
                           const Columns &columns);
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

    // The columns read, in the order of a row's values.
    Columns m_columns;
    QHash<int, QByteArray> m_roleNames;
    // By the table's column: its place in a row's values, -1 when not read.
    QList<int> m_places;
    int m_idColumn = 0;
    std::unique_ptr<ListWatch> m_watch;
    Rows m_rows;
    QHash<QString, int> m_idToRow;
    bool m_loaded = false;
};
