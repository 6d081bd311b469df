#include "core/db/trigram_page.h"

#include "core/db/connection.h"
#include "core/db/statements.h"
#include "core/db/trigram_index.h"

#include <algorithm>

namespace db::trigrampage {

namespace {

// The candidates of the last row's group counted at most.
constexpr qint64 groupCounted = 2048;
// A walk of the order's index tests about page * rows / candidates rows of the group, each
// costing about what a candidate costs read and sorted: it is taken when that is below the
// candidates by this much, and only for a group of more candidates than this many pages.
constexpr qint64 walkCheaperBy = 2;
constexpr qint64 walkedFromPages = 4;

constexpr qint64 rowidMask = (qint64(1) << TrigramIndex::rowidBits) - 1;

// The text all of a group's first columns start with or are (the group's bytes without the
// zeros that stand for none, and without a character cut short), none when not UTF-8.
std::optional<QString> groupText(qint64 group)
{
    QByteArray bytes;
    for (int shift = 32; shift >= 0; shift -= 8)
        bytes += char((group >> shift) & 0xFF);
    while (!bytes.isEmpty() && bytes.back() == '\0')
        bytes.chop(1);
    qsizetype start = bytes.size() - 1;
    while (start > 0 && (uchar(bytes.at(start)) & 0xC0) == 0x80)
        --start;
    if (start >= 0) {
        const uchar lead = uchar(bytes.at(start));
        const qsizetype length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if (start + length > bytes.size())
            bytes.truncate(start);
    }
    const QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() != bytes)
        return std::nullopt;
    return text;
}

class PageReader
{
public:
    PageReader(Connection &connection, const SearchShape &shape, const PageRead &page, const QString &match) :
        m_connection(connection),
        m_shape(shape),
        m_page(page),
        m_match(match),
        m_table(quotedName(shape.table)),
        m_index(quotedName(shape.index.toStdString())),
        m_firstColumn(m_table + u'.' + quotedName(shape.firstColumn.toStdString())),
        m_wanted(*page.filter->limit + page.filter->offset.value_or(0))
    {
    }

    QString rows()
    {
        // The first rows in the keys' order: every row of a group before the last one's comes
        // before every row of the later groups, in the page's order too.
        SqlBuilder first;
        first << QStringLiteral("SELECT %1.rowid AS id, %2.rowid AS key").arg(m_table, m_index);
        writeCandidates(first);
        first << QStringLiteral(" AND %1.rowid >= 0").arg(m_index);
        writeTail(first, QStringLiteral("%1.rowid").arg(m_index));
        QStringList ids;
        QList<qint64> keys;
        for (const QueryRow &row : m_connection.rawSelect(first.sql(), first.arguments())) {
            ids << QString::number(row.read<qint64>(QStringLiteral("id")));
            keys << row.read<qint64>(QStringLiteral("key"));
        }
        if (ids.size() == m_wanted) {
            const qint64 low = keys.constLast() & ~rowidMask;
            ids = ids.mid(0, std::lower_bound(keys.cbegin(), keys.cend(), low) - keys.cbegin()) + groupRows(low);
        }
        return u'[' + ids.join(u',') + u']';
    }

private:
    // The first rows of the group of keys from `low` in the page's order: its candidates, or
    // a walk of the order's index from the group's text when they are many and dense there.
    QStringList groupRows(qint64 low)
    {
        const qint64 high = low | rowidMask;
        const qint64 candidates =
            countOf(QStringLiteral("SELECT 1 FROM %1 WHERE %1 MATCH ? AND rowid BETWEEN ? AND ?").arg(m_index),
                    {m_match, low, high}, groupCounted);
        SqlBuilder rest;
        rest << QStringLiteral("SELECT %1.rowid AS id").arg(m_table);
        const std::optional<QString> text = groupText(low >> TrigramIndex::rowidBits);
        if (candidates > walkedFromPages * m_wanted && text && walks(*text, low, candidates)) {
            rest << QStringLiteral(" FROM %1 WHERE ").arg(m_table);
            m_shape.walked.node()->write(rest);
            rest << QStringLiteral(" AND %1 >= ").arg(m_firstColumn);
            rest.parameter(*text);
        } else {
            writeCandidates(rest);
            rest << QStringLiteral(" AND %1.rowid BETWEEN ").arg(m_index);
            rest.parameter(low) << QLatin1StringView(" AND ");
            rest.parameter(high);
        }
        SqlBuilder order;
        for (qsizetype i = 0; i < m_page.filter->orderBy.size(); ++i) {
            order << (i == 0 ? QLatin1StringView() : QLatin1StringView(", "));
            m_page.filter->orderBy.at(i).write(order);
        }
        writeTail(rest, order.sql());
        QStringList ids;
        for (const QueryRow &row : m_connection.rawSelect(rest.sql(), rest.arguments()))
            ids << QString::number(row.read<qint64>(QStringLiteral("id")));
        return ids;
    }

    // Whether the walk from `text` costs less than the group's `candidates`: the rows of the
    // group (those up to the next group's text) are counted up to where it would not.
    bool walks(const QString &text, qint64 low, qint64 candidates)
    {
        const qint64 most = candidates * candidates / (walkCheaperBy * m_wanted);
        SqlBuilder group;
        group << QStringLiteral("SELECT 1 FROM %1 WHERE ").arg(m_table);
        m_shape.walked.node()->write(group);
        group << QStringLiteral(" AND %1 >= ").arg(m_firstColumn);
        group.parameter(text);
        const qint64 next = (low >> TrigramIndex::rowidBits) + 1;
        const std::optional<QString> end = next < (qint64(1) << 40) ? groupText(next) : std::nullopt;
        if (end && *end > text) {
            group << QStringLiteral(" AND %1 < ").arg(m_firstColumn);
            group.parameter(*end);
        }
        return countOf(group.sql(), group.arguments(), most) < most;
    }

    qint64 countOf(const QString &select, const SqlValues &arguments, qint64 most)
    {
        return m_connection
            .rawSelect(QStringLiteral("SELECT count(*) AS found FROM (%1 LIMIT %2)").arg(select).arg(most), arguments)
            .constFirst()
            .read<qint64>(QStringLiteral("found"));
    }

    // The index's candidates, each with its row (the index read first, in its order).
    void writeCandidates(SqlBuilder &sql) const
    {
        sql << QStringLiteral(" FROM %1 CROSS JOIN %2 ON %2.rowid = (%1.rowid & %3) WHERE %1 MATCH ")
                   .arg(m_index, m_table)
                   .arg(rowidMask);
        sql.parameter(m_match);
    }

    // The page's whole condition, each search as its plain test, then the order and the limit.
    void writeTail(SqlBuilder &sql, const QString &order) const
    {
        sql << QLatin1StringView(" AND (");
        const bool plain = sql.plainConditions();
        sql.setPlainConditions(true);
        m_page.filter->where->write(sql);
        sql.setPlainConditions(plain);
        sql << QStringLiteral(") ORDER BY %1 LIMIT %2").arg(order).arg(m_wanted);
    }

    Connection &m_connection;
    const SearchShape &m_shape;
    const PageRead &m_page;
    const QString &m_match;
    QString m_table;
    QString m_index;
    QString m_firstColumn;
    qint64 m_wanted;
};

} // namespace

QString firstRows(Connection &connection, const SearchShape &shape, const PageRead &page, const QString &match)
{
    return PageReader(connection, shape, page, match).rows();
}

} // namespace db::trigrampage
