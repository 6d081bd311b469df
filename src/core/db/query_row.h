#pragma once

#include "core/db/sql_value.h"

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

namespace db {

// One result row of a raw or joined select: the stored values under their column labels.
// The label table is shared by every row of one result.
class QueryRow
{
public:
    using Labels = QHash<QString, int>;

    QueryRow() = default;
    QueryRow(std::shared_ptr<const Labels> labels, SqlValues values) :
        m_labels(std::move(labels)),
        m_values(std::move(values))
    {
    }

    // The position of a label, or -1 when the result has no such column.
    int indexOf(const QString &label) const { return m_labels ? m_labels->value(label, -1) : -1; }
    bool contains(const QString &label) const { return indexOf(label) >= 0; }
    const SqlValue &at(int index) const { return m_values.at(index); }
    const SqlValues &values() const { return m_values; }

    // The value under a label converted to T (QString, qint64, double, bool, QDateTime).
    // A missing label or a NULL fails with RowReadException.
    template <typename T> T read(const QString &label) const;
    // The same, with NULL read as no value; a missing label still fails.
    template <typename T> std::optional<T> readNullable(const QString &label) const;

private:
    std::shared_ptr<const Labels> m_labels;
    SqlValues m_values;
};

} // namespace db

#include "core/db/cell_reader.h" // the definitions of read() and readNullable()
