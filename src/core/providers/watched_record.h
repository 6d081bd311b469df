#pragma once

#include "core/db/query_watch.h"
#include "core/db/row_io.h"

#include <QVariantMap>

#include <memory>
#include <optional>

// One row of table `Tbl` for a screen, by the id of its read `Base` (a RecordRead), active
// or not. It follows the row: an edit or a pull shows at once, a deletion turns it not
// found; reload() reads it afresh after a failure. The feature names the row for QML with
// found() and recordMap(), told by recordChanged(), and reloads with followIn(database).
template <typename Tbl, typename Base> class WatchedRecord : public Base
{
public:
    using Row = typename Tbl::Row;

    // False while loading, when it failed and when no row has that id.
    bool found() const { return m_row.has_value(); }
    // The row's columns by member name, empty when not found.
    QVariantMap recordMap() const { return m_row ? db::rowVariantMap(*m_row) : QVariantMap(); }

protected:
    using Base::Base;

    // The row was read, or found gone.
    virtual void recordChanged() = 0;

    // Reads the row of the current id in `database` and follows it.
    template <typename Database> void followIn(Database &database)
    {
        const Tbl &table = Tbl::instance();
        const auto select = database.select(table).where(table.id.equals(this->recordId()));
        // The read gives the first state; the watch then hands on every change of the row.
        publish(select.getSingleOrNull());
        m_watch = select.watchSingleOrNull();
        QObject::connect(m_watch.get(), &db::QueryWatch::updated, this, [this] { publish(given(m_watch->value())); });
        QObject::connect(m_watch.get(), &db::QueryWatch::failed, this, [this] { publish(failing(m_watch->error())); });
    }

private:
    static QCoro::Task<std::optional<Row>> given(std::optional<Row> row) { co_return row; }
    static QCoro::Task<std::optional<Row>> failing(std::exception_ptr error)
    {
        std::rethrow_exception(error);
        co_return std::nullopt;
    }

    void publish(QCoro::Task<std::optional<Row>> read)
    {
        this->load(std::move(read), [this](std::optional<Row> row) {
            m_row = std::move(row);
            recordChanged();
        });
    }

    std::unique_ptr<db::Watch<std::optional<Row>>> m_watch;
    std::optional<Row> m_row;
};
