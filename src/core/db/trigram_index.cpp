#include "core/db/trigram_index.h"

#include "core/db/connection.h"
#include "core/db/job_connection.h"
#include "core/db/statements.h"
#include "core/db/table.h"

#include <algorithm>
#include <array>

namespace db {

namespace {

// The texts of three characters (a surrogate pair is one) a run holds, each once.
QStringList trigramsOf(const QString &run)
{
    QList<qsizetype> starts;
    for (qsizetype i = 0; i < run.size(); ++i) {
        if (!run.at(i).isLowSurrogate())
            starts << i;
    }
    QStringList trigrams;
    for (qsizetype i = 0; i + TrigramIndex::shortest <= starts.size(); ++i) {
        const qsizetype end =
            i + TrigramIndex::shortest < starts.size() ? starts.at(i + TrigramIndex::shortest) : run.size();
        const QString trigram = run.mid(starts.at(i), end - starts.at(i));
        if (!trigrams.contains(trigram, Qt::CaseInsensitive))
            trigrams << trigram;
    }
    return trigrams;
}

// The literal runs of a LIKE pattern.
QStringList literalRuns(const QString &pattern, std::optional<QChar> escape)
{
    QStringList runs{QString()};
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (escape && c == *escape && i + 1 < pattern.size()) {
            runs.last() += pattern.at(++i);
        } else if (c == QLatin1Char('%') || c == QLatin1Char('_')) {
            if (!runs.last().isEmpty())
                runs.append(QString());
        } else {
            runs.last() += c;
        }
    }
    return runs;
}

// An FTS5 phrase: the text in double quotes, its own doubled; the tokenizer makes its trigrams.
QString phrase(QString text)
{
    return QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// An FTS5 query of rows holding every one of `trigrams`.
QString everyOf(const QStringList &trigrams)
{
    QStringList phrases;
    for (const QString &trigram : trigrams)
        phrases << phrase(trigram);
    return phrases.join(QStringLiteral(" AND "));
}

// At most this many trigrams of a text are counted: spread over it, they find its rare part.
constexpr qsizetype countedTrigrams = 8;
// How many of a trigram's rows are read to count it: its count when it has fewer, else an
// estimate from how far into the rowids they reach (the rows are stored in no text's order).
constexpr qint64 sampledMatches = 256;
// Trigrams this rare are all looked up together: the rows holding every one are fewer still.
constexpr double rare = 2048;
// A walk of the order's index tests about page * rows / matches rows, each looked up (some
// microseconds), where the candidates cost about as much each: the walk wins from about
// matches^2 = page * rows. The matches may also bunch in the order (all the "Green Tea"s
// together), so the walk is taken only from ten times that, a page being 50 rows.
constexpr double walkedAbove = 512;

QStringList spread(const QStringList &trigrams)
{
    if (trigrams.size() <= countedTrigrams)
        return trigrams;
    QStringList some;
    for (qsizetype i = 0; i < countedTrigrams; ++i)
        some << trigrams.at(i * (trigrams.size() - 1) / (countedTrigrams - 1));
    return some;
}

struct Plan
{
    enum class Way { Candidates, Walk, Scan };
    Way way = Way::Scan;
    QString match; // the index's query of the candidates
};

// The table's first rows tested for a text too short for the index: no text's order.
constexpr int sampledRows = 512;

// Chooses how a search reads its rows on `connection`, by the rows the index holds now.
class Planner
{
public:
    Planner(Connection &connection, const QString &index, const QString &table) :
        m_connection(connection),
        m_index(quotedName(index.toStdString()))
    {
        m_lastRowid = m_connection
                          .rawSelect(QStringLiteral("SELECT COALESCE(max(rowid), 0) AS last FROM %1")
                                         .arg(quotedName(table.toStdString())),
                                     {})
                          .constFirst()
                          .read<qint64>(QStringLiteral("last"));
    }

    // For a text the index serves: its candidates, or a walk when `mayWalk` and many rows hold
    // it in `walkColumn` (the first column, the one lists are ordered by: a text found in
    // another column may bunch anywhere in that order).
    Plan plan(const QStringList &trigrams, const QString &walkColumn, bool mayWalk)
    {
        QList<std::pair<double, QString>> counted;
        for (const QString &trigram : spread(trigrams))
            counted.append({rows(phrase(trigram)), trigram});
        std::sort(counted.begin(), counted.end());
        if (mayWalk && walks(counted.constFirst().first)) {
            const bool everyOften = std::all_of(counted.cbegin(), counted.cend(), [&](const auto &trigram) {
                return walks(
                    rows(quotedName(walkColumn.toStdString()) + QStringLiteral(" : ") + phrase(trigram.second)));
            });
            if (everyOften)
                return {Plan::Way::Walk, QString()};
        }
        QStringList lookedUp;
        for (const auto &[count, trigram] : counted) {
            if (lookedUp.isEmpty() || count < rare)
                lookedUp << trigram;
        }
        return {Plan::Way::Candidates, everyOf(lookedUp)};
    }

    // For a text too short for the index: a walk when the first rows of the table often hold
    // it in the first column (`inFirstColumn`), else a scan.
    Plan plan(const QString &table, const Condition &inFirstColumn)
    {
        SqlBuilder sql;
        sql << QStringLiteral("SELECT count(*) AS sampled, COALESCE(sum(");
        inFirstColumn.node()->write(sql);
        sql << QStringLiteral("), 0) AS found FROM (SELECT * FROM %1 LIMIT %2) AS %1")
                   .arg(quotedName(table.toStdString()))
                   .arg(sampledRows);
        const QueryRow sample = m_connection.rawSelect(sql.sql(), sql.arguments()).constFirst();
        const qint64 sampled = sample.read<qint64>(QStringLiteral("sampled"));
        const bool walk = sampled > 0
            && walks(double(sample.read<qint64>(QStringLiteral("found"))) * double(m_lastRowid) / double(sampled));
        return {walk ? Plan::Way::Walk : Plan::Way::Scan, QString()};
    }

private:
    bool walks(double matches) const { return matches * matches > walkedAbove * double(m_lastRowid); }

    // The rows the index finds for `query`: a count up to `sampled`, an estimate above.
    double rows(const QString &query)
    {
        const QueryRow found =
            m_connection
                .rawSelect(QStringLiteral("SELECT count(*) AS found, COALESCE(max(rowid), 0) AS reached FROM "
                                          "(SELECT rowid FROM %1 WHERE %1 MATCH ? LIMIT %2)")
                               .arg(m_index)
                               .arg(sampledMatches),
                           {query})
                .constFirst();
        const qint64 count = found.read<qint64>(QStringLiteral("found"));
        const qint64 reached = found.read<qint64>(QStringLiteral("reached"));
        if (count < sampledMatches || reached <= 0)
            return double(count);
        return double(count) * double(std::max(m_lastRowid, reached)) / double(reached);
    }

    Connection &m_connection;
    QString m_index;
    qint64 m_lastRowid = 0;
};

// The rows where `exact` holds, read as the planner chooses when the statement is built.
class SearchNode final : public ExpressionNode
{
public:
    struct Parts
    {
        std::string_view table;
        QString index;
        QString walkColumn;
        QStringList trigrams; // none: a text too short for the index
        Condition walked;
        Condition exact;
        Condition inFirstColumn;
        bool mayWalk;
    };
    explicit SearchNode(Parts parts) : m_parts(std::move(parts)), m_unwalked(m_parts.walked.unindexed()) { }

    void write(SqlBuilder &sql) const override
    {
        const Plan chosen = plan();
        sql << QLatin1StringView("(");
        if (chosen.way == Plan::Way::Walk) {
            m_parts.walked.node()->write(sql);
        } else {
            // The walked term reaching no index, the planner reads the candidates (or every row)
            // and sorts them, never walks the order's index testing each row.
            m_unwalked.node()->write(sql);
        }
        if (chosen.way == Plan::Way::Candidates) {
            const QString index = quotedName(m_parts.index.toStdString());
            sql << QLatin1StringView(" AND ");
            sql.name(m_parts.table) << QLatin1StringView(".rowid IN (SELECT rowid FROM ") << index
                                    << QLatin1StringView(" WHERE ") << index << QLatin1StringView(" MATCH ");
            sql.parameter(chosen.match);
            sql << QLatin1StringView(")");
        }
        sql << QLatin1StringView(" AND ");
        m_parts.exact.node()->write(sql);
        sql << QLatin1StringView(")");
    }
    void collectTables(QSet<QString> &tables) const override
    {
        m_parts.walked.node()->collectTables(tables);
        m_parts.exact.node()->collectTables(tables);
    }

private:
    Plan plan() const
    {
        // Outside a database job (a statement only shown) every trigram is looked up.
        const Plan fallback = m_parts.trigrams.isEmpty() ? Plan{Plan::Way::Scan, QString()}
                                                         : Plan{Plan::Way::Candidates, everyOf(m_parts.trigrams)};
        Connection *connection = jobConnection();
        if (!connection || (m_parts.trigrams.isEmpty() && !m_parts.mayWalk))
            return fallback;
        const QString table = QString::fromUtf8(m_parts.table.data(), qsizetype(m_parts.table.size()));
        try {
            Planner planner(*connection, m_parts.index, table);
            return m_parts.trigrams.isEmpty() ? planner.plan(table, m_parts.inFirstColumn)
                                              : planner.plan(m_parts.trigrams, m_parts.walkColumn, m_parts.mayWalk);
        } catch (const std::exception &error) {
            // Every way gives the same rows: a count that failed only costs the faster one.
            qCWarning(lcDatabase, "AppDatabase: the search could not be planned: %s", error.what());
            return fallback;
        }
    }

    Parts m_parts;
    Condition m_unwalked;
};

// The triggers that keep the index, by the write they follow.
constexpr std::array<const char *, 3> triggerKinds{"added", "removed", "changed"};

QString quotedList(const QStringList &names)
{
    QStringList quoted;
    for (const QString &name : names)
        quoted << quotedName(name.toStdString());
    return quoted.join(QStringLiteral(", "));
}

} // namespace

TrigramIndex::TrigramIndex(const TableBase &table, QStringList columns) :
    m_table(table),
    m_name(table.tableName() + QStringLiteral("_search")),
    m_columns(std::move(columns))
{
}

QStringList TrigramIndex::createStatements() const
{
    // Its texts are read from the table by rowid; no sizes kept (they only rank).
    return QStringList{
               QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(%2, content='%3', tokenize='trigram', columnsize=0)")
                   .arg(quotedName(m_name.toStdString()), quotedList(m_columns), m_table.tableName())}
    + triggerStatements();
}

QStringList TrigramIndex::triggerStatements() const
{
    const QString index = quotedName(m_name.toStdString());
    const QString table = quotedName(m_table.actualTableName());
    QStringList quoted;
    QStringList changed;
    for (const QString &column : m_columns) {
        quoted << quotedName(column.toStdString());
        changed << QStringLiteral("OLD.%1 IS NOT NEW.%1").arg(quoted.last());
    }
    const QString columns = quoted.join(QStringLiteral(", "));
    const QString values = [&quoted](const char *row) {
        QStringList cells;
        for (const QString &column : quoted)
            cells << QLatin1StringView(row) + QLatin1Char('.') + column;
        return cells.join(QStringLiteral(", "));
    }("NEW");
    const QString oldValues = QString(values).replace(QStringLiteral("NEW."), QStringLiteral("OLD."));
    const QString add =
        QStringLiteral("INSERT INTO %1 (rowid, %2) VALUES (NEW.rowid, %3);").arg(index, columns, values);
    const QString remove = QStringLiteral("INSERT INTO %1 (%1, rowid, %2) VALUES ('delete', OLD.rowid, %3);")
                               .arg(index, columns, oldValues);
    const auto trigger = [this, &table](const char *kind, const QString &event, const QString &body,
                                        const QString &when = QString()) {
        return QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3%4 BEGIN %5 END")
            .arg(triggerName(kind), event, table, when.isEmpty() ? QString() : QStringLiteral(" WHEN ") + when, body);
    };
    return {
        trigger(triggerKinds[0], QStringLiteral("INSERT"), add),
        trigger(triggerKinds[1], QStringLiteral("DELETE"), remove),
        // A pull writes every column of a row it lists again, most often with the same texts.
        trigger(triggerKinds[2], QStringLiteral("UPDATE OF ") + columns, remove + u' ' + add,
                changed.join(QStringLiteral(" OR "))),
    };
}

QString TrigramIndex::triggerName(const char *kind) const
{
    return quotedName((m_name + u'_' + QLatin1StringView(kind)).toStdString());
}

QString TrigramIndex::rebuildStatement() const
{
    const QString index = quotedName(m_name.toStdString());
    return QStringLiteral("INSERT INTO %1 (%1) VALUES ('rebuild')").arg(index);
}

QStringList TrigramIndex::trigrams(const QString &pattern, std::optional<QChar> escape)
{
    QStringList found;
    if (pattern.contains(QChar(u'\0')))
        return found;
    for (const QString &run : literalRuns(pattern, escape)) {
        for (const QString &trigram : trigramsOf(run)) {
            if (!found.contains(trigram, Qt::CaseInsensitive))
                found << trigram;
        }
    }
    return found;
}

Condition TrigramIndex::search(const QString &pattern, std::optional<QChar> escape, const Condition &walked,
                               const Condition &exact, const Condition &inFirstColumn, bool mayWalk) const
{
    return Condition(std::make_shared<SearchNode>(SearchNode::Parts{
        .table = m_table.actualTableName(),
        .index = m_name,
        .walkColumn = m_columns.constFirst(),
        .trigrams = trigrams(pattern, escape),
        .walked = walked,
        .exact = exact,
        .inFirstColumn = inFirstColumn,
        .mayWalk = mayWalk,
    }));
}

void TrigramIndex::writeInBatch(Connection &connection, const Condition &rows, const std::function<void()> &write) const
{
    const QString index = quotedName(m_name.toStdString());
    const QString columns = quotedList(m_columns);
    // The index rows of `rows` as they stand: 'delete' takes the texts the index was given.
    const auto keep = [&](const QString &command) {
        SqlBuilder sql;
        sql << QStringLiteral("INSERT INTO %1 (%2rowid, %3) SELECT %4rowid, %3 FROM ")
                   .arg(index, command.isEmpty() ? QString() : index + QStringLiteral(", "), columns,
                        command.isEmpty() ? QString() : QLatin1Char('\'') + command + QStringLiteral("', "));
        sql.name(m_table.actualTableName());
        QueryFilter{rows.node(), {}, {}, {}}.writeWhere(sql);
        connection.execute(sql.sql(), sql.arguments());
    };
    // A file whose index was dropped (by another program) is written as it is.
    if (connection.rawSelect(QStringLiteral("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?"), {m_name})
            .isEmpty()) {
        write();
        return;
    }
    connection.transaction([&](Connection &) {
        for (const char *kind : triggerKinds)
            connection.rawStatement(QStringLiteral("DROP TRIGGER ") + triggerName(kind));
        keep(QStringLiteral("delete"));
        write();
        keep(QString());
        for (const QString &statement : triggerStatements())
            connection.rawStatement(statement);
    });
}

} // namespace db
