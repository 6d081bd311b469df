#include "core/db/trigram_index.h"

#include "core/db/connection.h"
#include "core/db/database_errors.h"
#include "core/db/job_connection.h"
#include "core/db/statements.h"
#include "core/db/table.h"
#include "core/db/trigram_page.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace db {

namespace {

// Whether the file holds the index `name` (a first sync drops it while it writes the rows).
bool isBuilt(Connection &connection, const QString &name)
{
    return !connection
                .rawSelect(QStringLiteral("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?"), {name})
                .isEmpty();
}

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

// A page read in the keys' order looks a literal run of up to this many trigrams up as a
// phrase: where each trigram is common, their sequence often is not (a number in a name).
// Longer runs (a whole code) cost more as phrases than their rarest trigrams.
constexpr qsizetype phrasedTrigrams = 6;

// The phrases of the literal runs the index serves, none when one is too long to be phrased.
QString phrasesOf(const QString &pattern, std::optional<QChar> escape)
{
    QStringList phrases;
    for (const QString &run : literalRuns(pattern, escape)) {
        const qsizetype trigrams = trigramsOf(run).size();
        if (trigrams > phrasedTrigrams)
            return QString();
        if (trigrams > 0)
            phrases << phrase(run);
    }
    return phrases.join(QStringLiteral(" AND "));
}

// At most this many trigrams of a text are counted: spread over it, they find its rare part.
constexpr qsizetype countedTrigrams = 8;
// How many of a trigram's rows are read to count it: its count when it has fewer, else an
// estimate from how far into the span of the keys they reach (in the first column's order).
// A text with at least this many candidates reads a page in the keys' order.
constexpr qint64 sampledMatches = 256;
// The bytes of the first column in the order key.
constexpr int keyBytes = 5;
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
    // Listed: the candidates are the rows `match` names; Ordered: the page's own rows are.
    enum class Way { Candidates, Listed, Walk, Scan, Ordered };
    Way way = Way::Scan;
    QString match; // the index's query of the candidates; the rows of Listed and Ordered (JSON)
};

// The deepest page read in the keys' order (its rows up to its end are read, then named).
constexpr qint64 orderedPagesUpTo = 10'000;

// The table's first rows tested for a text too short for the index: no text's order.
constexpr int sampledRows = 512;
// The table's first rows tested for a text the index serves that many rows hold: when most
// of them hold it, a page in the first column's order walks at once, as the counts that would
// choose cost more than the page.
constexpr int mostSampled = 16;
// What a row a walk tests costs, looked up, in rows a scan tests.
constexpr double lookedUpRow = 4;

// Chooses how a search reads its rows on `connection`, by the rows the index holds now.
class Planner
{
public:
    Planner(Connection &connection, const SearchShape &shape) :
        m_connection(connection),
        m_shape(shape),
        m_index(quotedName(shape.index.toStdString()))
    {
    }

    // Every row's key is in the order of the first column.
    bool ordered() { return lastRowid() < (qint64(1) << TrigramIndex::rowidBits); }

    // The table's rowids (a JSON array) of every row the index finds for `query` when they
    // are at most `sampledMatches`: one capped read in place of the counts a plan takes.
    std::optional<QString> fewRows(const QString &query)
    {
        QString ids(u'[');
        qint64 found = 0;
        m_connection.query(QStringLiteral("SELECT %1 FROM %2 WHERE %2 MATCH ? LIMIT %3")
                               .arg(TrigramIndex::rowidOf(QStringLiteral("rowid")), m_index)
                               .arg(sampledMatches + 1),
                           {query}, [&](sqlite3_stmt *row) {
                               if (found++ > 0)
                                   ids += u',';
                               ids += QString::number(sqlite3_column_int64(row, 0));
                           });
        if (found > sampledMatches)
            return std::nullopt;
        return ids + u']';
    }

    // For a text the index serves that more than `sampledMatches` rows hold (fewRows()): its
    // candidates; or, in a page in the first column's order (`page`), those up to the page's
    // end when many rows hold it; or a walk when `mayWalk` and many rows hold it in the first
    // column (a text found in another column may bunch anywhere in that order).
    Plan plan(const QStringList &trigrams, const QString &phrases, bool inPage, bool mayWalk)
    {
        QList<std::pair<double, QString>> counted;
        for (const QString &trigram : spread(trigrams))
            counted.append({rows(phrase(trigram)), trigram});
        std::sort(counted.begin(), counted.end());
        QStringList lookedUp;
        for (const auto &[count, trigram] : counted) {
            if (lookedUp.isEmpty() || count < rare)
                lookedUp << trigram;
        }
        if (inPage && counted.constFirst().first >= sampledMatches)
            return {Plan::Way::Ordered, phrases.isEmpty() ? everyOf(lookedUp) : phrases};
        if (!inPage && mayWalk && walks(counted.constFirst().first)) {
            const QString column = quotedName(m_shape.firstColumn.toStdString());
            const bool everyOften = std::all_of(counted.cbegin(), counted.cend(), [&](const auto &trigram) {
                return walks(rows(column + QStringLiteral(" : ") + phrase(trigram.second)));
            });
            if (everyOften)
                return {Plan::Way::Walk, QString()};
        }
        return {Plan::Way::Candidates, everyOf(lookedUp)};
    }

    // For a text too short for the index: a walk when the first rows of the table often meet
    // `tested`, the read's condition, else a scan. A read of its first `wanted` rows walks
    // when the rows it would test, each looked up, cost less than a scan (a walk stops at a
    // full page; at worst it costs a scan and the lookups); a read of every row walks only
    // when the rows are many. The sample stops at the matches that decide.
    Plan plan(const std::function<void(SqlBuilder &)> &tested, std::optional<qint64> wanted)
    {
        const double rows = double(std::max<qint64>(lastRowid(), 1));
        const double most = wanted ? double(*wanted) * sampledRows * lookedUpRow / rows
                                   : std::sqrt(walkedAbove * rows) * sampledRows / rows;
        if (most >= sampledRows)
            return {Plan::Way::Scan, QString()};
        const qint64 decisive = qint64(most) + 1;
        return {holding(tested, sampledRows, decisive) >= decisive ? Plan::Way::Walk : Plan::Way::Scan, QString()};
    }

    // Whether most of the table's first rows meet `tested`, the read's condition.
    bool mostHold(const std::function<void(SqlBuilder &)> &tested)
    {
        const qint64 most = mostSampled / 2 + 1;
        return holding(tested, mostSampled, most) >= most;
    }

private:
    // How many of the table's first `sampled` rows meet `tested`, counted up to `decisive`.
    qint64 holding(const std::function<void(SqlBuilder &)> &tested, qint64 sampled, qint64 decisive)
    {
        SqlBuilder sql;
        sql << QStringLiteral("SELECT count(*) AS found FROM (SELECT 1 FROM (SELECT * FROM %1 LIMIT %2) AS %1 WHERE ")
                   .arg(quotedName(m_shape.table))
                   .arg(sampled);
        tested(sql);
        sql << QStringLiteral(" LIMIT %1)").arg(decisive);
        return m_connection.rawSelect(sql.sql(), sql.arguments()).constFirst().read<qint64>(QStringLiteral("found"));
    }

    bool walks(double matches) { return matches * matches > walkedAbove * double(lastRowid()); }

    qint64 lastRowid()
    {
        if (!m_lastRowid) {
            m_lastRowid =
                m_connection
                    .rawSelect(
                        QStringLiteral("SELECT COALESCE(max(rowid), 0) AS last FROM %1").arg(quotedName(m_shape.table)),
                        {})
                    .constFirst()
                    .read<qint64>(QStringLiteral("last"));
        }
        return *m_lastRowid;
    }

    // The rows the index finds for `query`: a count up to `sampled`, an estimate above, from
    // how far into the keys they reach (the keys of the walked rows' first and last in order).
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
        const double reached = double(found.read<qint64>(QStringLiteral("reached")));
        if (count < sampledMatches)
            return double(count);
        if (!m_keys)
            m_keys = keySpan();
        const auto [first, last] = *m_keys;
        if (reached <= first || last <= first)
            return double(count) * double(std::max<qint64>(lastRowid(), 1)) / double(sampledMatches);
        return double(count) * (last - first) / (std::min(reached, last) - first);
    }

    std::pair<double, double> keySpan()
    {
        const auto end = [this](const char *direction) {
            SqlBuilder sql;
            sql << QStringLiteral("SELECT %1 AS key FROM %2 WHERE ").arg(m_shape.key, quotedName(m_shape.table));
            m_shape.walked.node()->write(sql);
            sql << QStringLiteral(" ORDER BY %1 %2 LIMIT 1")
                       .arg(quotedName(m_shape.firstColumn.toStdString()), QLatin1StringView(direction));
            const QList<QueryRow> rows = m_connection.rawSelect(sql.sql(), sql.arguments());
            return rows.isEmpty() ? 0.0 : double(rows.constFirst().read<qint64>(QStringLiteral("key")));
        };
        return {end("ASC"), end("DESC")};
    }

    Connection &m_connection;
    const SearchShape &m_shape;
    QString m_index;
    std::optional<qint64> m_lastRowid;
    std::optional<std::pair<double, double>> m_keys;
};

// The rows where `exact` holds, read as the planner chooses when the statement is built.
class SearchNode final : public ExpressionNode
{
public:
    struct Parts
    {
        SearchShape shape;
        QStringList trigrams; // none: a text too short for the index
        QString phrases;      // see phrasesOf()
        Condition exact;
        bool mayWalk;
    };
    explicit SearchNode(Parts parts) : m_parts(std::move(parts)), m_unwalked(m_parts.shape.walked.unindexed()) { }

    void write(SqlBuilder &sql) const override
    {
        const Plan chosen = sql.plainConditions() ? Plan{Plan::Way::Scan, QString()} : plan(sql.page());
        sql << QLatin1StringView("(");
        if (chosen.way == Plan::Way::Walk) {
            m_parts.shape.walked.node()->write(sql);
        } else {
            // The walked term reaching no index, the planner reads the candidates (or every row)
            // and sorts them, never walks the order's index testing each row.
            m_unwalked.node()->write(sql);
        }
        const bool listed = chosen.way == Plan::Way::Listed || chosen.way == Plan::Way::Ordered;
        if (listed || chosen.way == Plan::Way::Candidates) {
            const QString index = quotedName(m_parts.shape.index.toStdString());
            sql << QLatin1StringView(" AND ");
            sql.name(m_parts.shape.table) << QLatin1StringView(".rowid IN (");
            if (listed) {
                sql << QLatin1StringView("SELECT value FROM json_each(");
            } else {
                sql << QLatin1StringView("SELECT ") << TrigramIndex::rowidOf(QStringLiteral("rowid"))
                    << QLatin1StringView(" FROM ") << index << QLatin1StringView(" WHERE ") << index
                    << QLatin1StringView(" MATCH ");
            }
            sql.parameter(chosen.match);
            sql << QLatin1StringView(listed ? "))" : ")");
        }
        // The Ordered page's rows met the page's whole condition as they were read.
        if (chosen.way != Plan::Way::Ordered) {
            sql << QLatin1StringView(" AND ");
            m_parts.exact.node()->write(sql);
        }
        sql << QLatin1StringView(")");
    }
    void collectTables(QSet<QString> &tables) const override
    {
        m_parts.shape.walked.node()->collectTables(tables);
        m_parts.exact.node()->collectTables(tables);
    }

private:
    // Whether `page` reads this table's rows in the first column's order (and rowid).
    bool inOrderOf(const PageRead *page) const
    {
        if (!page || page->table != m_parts.shape.table || !page->filter->limit || page->filter->orderBy.isEmpty()
            || page->filter->orderBy.size() > 2
            || *page->filter->limit + page->filter->offset.value_or(0) > orderedPagesUpTo)
            return false;
        const QString table = quotedName(m_parts.shape.table) + u'.';
        const QStringList expected{table + quotedName(m_parts.shape.firstColumn.toStdString()) + QStringLiteral(" ASC"),
                                   table + QStringLiteral("rowid ASC")};
        for (qsizetype i = 0; i < page->filter->orderBy.size(); ++i) {
            SqlBuilder term;
            page->filter->orderBy.at(i).write(term);
            if (term.sql() != expected.at(i))
                return false;
        }
        return true;
    }

    // The condition the read tests of each row, as its plain test: the page's whole one, else
    // this search's own.
    void writeTested(SqlBuilder &sql, const PageRead *page) const
    {
        const bool plain = sql.plainConditions();
        sql.setPlainConditions(true);
        if (page && page->filter->where)
            page->filter->where->write(sql);
        else
            write(sql);
        sql.setPlainConditions(plain);
    }

    Plan plan(const PageRead *page) const
    {
        // Outside a database job (a statement only shown) every trigram is looked up.
        const Plan fallback = m_parts.trigrams.isEmpty() ? Plan{Plan::Way::Scan, QString()}
                                                         : Plan{Plan::Way::Candidates, everyOf(m_parts.trigrams)};
        Connection *connection = jobConnection();
        if (!connection || (m_parts.trigrams.isEmpty() && !m_parts.mayWalk))
            return fallback;
        try {
            // Left out until a first sync's products are all written: every row is tested.
            if (!isBuilt(*connection, m_parts.shape.index))
                return {Plan::Way::Scan, QString()};
            Planner planner(*connection, m_parts.shape);
            if (m_parts.trigrams.isEmpty()) {
                const bool ofPage = page && page->table == m_parts.shape.table;
                return planner.plan([&](SqlBuilder &sql) { writeTested(sql, ofPage ? page : nullptr); },
                                    ofPage && page->filter->limit
                                        ? std::optional(*page->filter->limit + page->filter->offset.value_or(0))
                                        : std::nullopt);
            }
            // A text most rows hold, in a page in the name's order, walks at once: a few of the
            // first rows tell, where the index's rows of the text would be read by the thousand.
            if (m_parts.mayWalk && inOrderOf(page)
                && planner.mostHold([&](SqlBuilder &sql) { writeTested(sql, page); }))
                return {Plan::Way::Walk, QString()};
            // A text few rows hold (or none) reads those rows, uncounted. A longer one (a whole
            // code) costs more to read whole than to count.
            if (!m_parts.phrases.isEmpty()) {
                if (std::optional<QString> few = planner.fewRows(m_parts.phrases))
                    return {Plan::Way::Listed, *few};
            }
            const bool inPage = planner.ordered() && inOrderOf(page);
            Plan chosen = planner.plan(m_parts.trigrams, m_parts.phrases, inPage, m_parts.mayWalk);
            if (chosen.way == Plan::Way::Ordered)
                chosen.match = trigrampage::firstRows(*connection, m_parts.shape, *page, chosen.match);
            return chosen;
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

QString TrigramIndex::viewName() const
{
    return quotedName((m_name + QStringLiteral("_rows")).toStdString());
}

QString TrigramIndex::orderKey(const QString &row) const
{
    // A byte is its place in the blob of every byte; a missing one (a shorter text) is 0, as
    // the order of a shorter text before a longer one with its start needs. substr() of an
    // empty blob is NULL, not empty: an empty text's bytes are 0 too (its key its rowid alone).
    static const QString everyByte = [] {
        QString bytes = QStringLiteral("X'");
        for (int byte = 0; byte < 256; ++byte)
            bytes += QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0'));
        return bytes + u'\'';
    }();
    const QString column = row + u'.' + quotedName(m_columns.constFirst().toStdString());
    QStringList bytes;
    for (int i = 0; i < keyBytes; ++i) {
        bytes << QStringLiteral("((ifnull(instr(%1, substr(CAST(%2 AS BLOB), %3, 1)), 1) - 1) << %4)")
                     .arg(everyByte, column)
                     .arg(i + 1)
                     .arg(8 * (keyBytes - 1 - i) + rowidBits);
    }
    return QStringLiteral("(CASE WHEN %1.rowid < %2 THEN %3 | %1.rowid ELSE -%1.rowid END)")
        .arg(row)
        .arg(qint64(1) << rowidBits)
        .arg(bytes.join(QStringLiteral(" | ")));
}

namespace {

constexpr const char *orderKeyFunction = "trigram_order_key";
// Turns the triggers of the file's tables off (0) or on (1) on the calling connection alone.
constexpr const char *triggersFunction = "trigram_batch_triggers";

// orderKey()'s rule over (rowid, first column): the same key, NULL where it gives NULL (a NULL
// rowid alone).
void computeOrderKey(sqlite3_context *context, int, sqlite3_value **arguments)
{
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const sqlite3_int64 rowid = sqlite3_value_int64(arguments[0]);
    if (rowid >= (sqlite3_int64(1) << TrigramIndex::rowidBits)) {
        sqlite3_result_int64(context, -rowid);
        return;
    }
    // The text's bytes as CAST(… AS BLOB) gives them (a number as its text); none of an empty
    // text or a NULL.
    const auto *bytes = static_cast<const unsigned char *>(sqlite3_value_blob(arguments[1]));
    const int size = bytes ? sqlite3_value_bytes(arguments[1]) : 0;
    sqlite3_uint64 key = 0;
    for (int i = 0; i < keyBytes && i < size; ++i)
        key |= sqlite3_uint64(bytes[i]) << (8 * (keyBytes - 1 - i) + TrigramIndex::rowidBits);
    sqlite3_result_int64(context, sqlite3_int64(key) | rowid);
}

void setTriggers(sqlite3_context *context, int, sqlite3_value **arguments)
{
    const int rc = sqlite3_db_config(sqlite3_context_db_handle(context), SQLITE_DBCONFIG_ENABLE_TRIGGER,
                                     sqlite3_value_int(arguments[0]) != 0 ? 1 : 0, nullptr);
    if (rc != SQLITE_OK)
        sqlite3_result_error_code(context, rc);
}

} // namespace

QString TrigramIndex::appOrderKey(const QString &row) const
{
    return QStringLiteral("%1(%2.rowid, %2.%3)")
        .arg(QLatin1StringView(orderKeyFunction), row, quotedName(m_columns.constFirst().toStdString()));
}

void TrigramIndex::defineFunctions(sqlite3 *handle)
{
    int rc =
        sqlite3_create_function_v2(handle, orderKeyFunction, 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                   nullptr, &computeOrderKey, nullptr, nullptr, nullptr);
    // Never from a trigger or a view: SQLITE_DIRECTONLY.
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(handle, triggersFunction, 1, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr,
                                        &setTriggers, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw SqliteException(rc, sqlite3_extended_errcode(handle), QString::fromUtf8(sqlite3_errmsg(handle)),
                              QString());
}

QString TrigramIndex::rowidOf(const QString &key)
{
    return QStringLiteral("(CASE WHEN %1 >= 0 THEN %1 & %2 ELSE -%1 END)").arg(key).arg((qint64(1) << rowidBits) - 1);
}

QStringList TrigramIndex::createStatements() const
{
    // Its texts are read from the table (through the view that gives each row its key) only
    // to rebuild it; no sizes kept (they only rank).
    const QString table = quotedName(m_table.actualTableName());
    return QStringList{
               QStringLiteral("CREATE VIEW %1 AS SELECT %2 AS key, %3 FROM %4")
                   .arg(viewName(), orderKey(table), quotedList(m_columns), table),
               QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(%2, content=%3, content_rowid='key', "
                              "tokenize='trigram', columnsize=0)")
                   .arg(quotedName(m_name.toStdString()), quotedList(m_columns), viewName().replace(u'"', u'\''))}
    + triggerStatements();
}

QStringList TrigramIndex::dropStatements() const
{
    QStringList statements;
    for (const char *kind : triggerKinds)
        statements << QStringLiteral("DROP TRIGGER IF EXISTS ") + triggerName(kind);
    return statements << QStringLiteral("DROP TABLE IF EXISTS ") + quotedName(m_name.toStdString())
                      << QStringLiteral("DROP VIEW IF EXISTS ") + viewName();
}

QString TrigramIndex::insertOf(const QString &command, const QString &rows, const QString &key) const
{
    // FTS5 writes its pending rows out whenever a rowid is not above the last one: in the
    // keys' order they are written once.
    const QString index = quotedName(m_name.toStdString());
    const QString table = quotedName(m_table.actualTableName());
    const QString columns = quotedList(m_columns);
    QStringList cells;
    for (const QString &column : m_columns)
        cells << table + u'.' + quotedName(column.toStdString());
    return QStringLiteral("INSERT INTO %1 (%2rowid, %3) SELECT %4%5, %6 FROM %7%8 ORDER BY %9")
        .arg(index, command.isEmpty() ? QString() : index + QStringLiteral(", "), columns,
             command.isEmpty() ? QString() : QLatin1Char('\'') + command + QStringLiteral("', "), key,
             cells.join(QStringLiteral(", ")), table, rows,
             command.isEmpty() ? QStringLiteral("1") : QStringLiteral("2"));
}

QString TrigramIndex::fillStatement() const
{
    return insertOf(QString(), QString(), orderKey(quotedName(m_table.actualTableName())));
}

QStringList TrigramIndex::rebuildStatements() const
{
    return dropStatements() + createStatements() << fillStatement();
}

void TrigramIndex::ensureBuilt(Connection &connection) const
{
    if (isBuilt(connection, m_name))
        return;
    // A file that cannot take it (full disk) still opens: its searches read every row.
    try {
        connection.transaction([this](Connection &self) {
            for (const QString &statement : rebuildStatements())
                self.rawStatement(statement);
        });
    } catch (const DatabaseException &error) {
        qCWarning(lcDatabase, "AppDatabase: the search index %s could not be built: %s", qPrintable(m_name),
                  error.what());
    }
}

QStringList TrigramIndex::triggerStatements() const
{
    const QString index = quotedName(m_name.toStdString());
    const QString table = quotedName(m_table.actualTableName());
    QStringList changed;
    for (const QString &column : m_columns)
        changed << QStringLiteral("OLD.%1 IS NOT NEW.%1").arg(quotedName(column.toStdString()));
    const QString columns = quotedList(m_columns);
    const auto values = [this](const QString &row) {
        QStringList cells{orderKey(row)};
        for (const QString &column : m_columns)
            cells << row + u'.' + quotedName(column.toStdString());
        return cells.join(QStringLiteral(", "));
    };
    const QString add = QStringLiteral("INSERT INTO %1 (rowid, %2) VALUES (%3);").arg(index, columns, values("NEW"));
    const QString remove =
        QStringLiteral("INSERT INTO %1 (%1, rowid, %2) VALUES ('delete', %3);").arg(index, columns, values("OLD"));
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
                               const Condition &exact, bool mayWalk) const
{
    return Condition(std::make_shared<SearchNode>(SearchNode::Parts{
        .shape =
            SearchShape{
                .table = m_table.actualTableName(),
                .index = m_name,
                .firstColumn = m_columns.constFirst(),
                .key = orderKey(quotedName(m_table.actualTableName())),
                .walked = walked,
            },
        .trigrams = trigrams(pattern, escape),
        .phrases = pattern.contains(QChar(u'\0')) ? QString() : phrasesOf(pattern, escape),
        .exact = exact,
        .mayWalk = mayWalk,
    }));
}

void TrigramIndex::writeInBatch(Connection &connection, const Condition &before, const Condition &after,
                                const std::function<void()> &write) const
{
    // The index rows of `rows` as they stand: 'delete' takes the texts the index was given.
    const auto keep = [&](const QString &command, const Condition &rows) {
        SqlBuilder where;
        QueryFilter{rows.node(), {}, {}, {}}.writeWhere(where);
        connection.execute(insertOf(command, where.sql(), appOrderKey(quotedName(m_table.actualTableName()))),
                           where.arguments());
    };
    // A file whose index was dropped (by a first sync, or another program) is written as it is.
    if (!isBuilt(connection, m_name)) {
        write();
        return;
    }
    // The triggers are turned off on this connection, not dropped: a schema change would cost
    // more (writing and parsing them again each batch) and leave none to another program.
    struct TriggersOff
    {
        Connection &connection;
        static void set(Connection &target, bool on)
        {
            target.rawSelect(QStringLiteral("SELECT %1(%2)").arg(QLatin1StringView(triggersFunction)).arg(on ? 1 : 0),
                             {});
        }
        explicit TriggersOff(Connection &off) : connection(off) { set(connection, false); }
        ~TriggersOff()
        {
            try {
                set(connection, true);
            } catch (const std::exception &error) {
                qCWarning(lcDatabase, "AppDatabase: the triggers could not be turned on again: %s", error.what());
            }
        }
        TriggersOff(const TriggersOff &) = delete;
        TriggersOff &operator=(const TriggersOff &) = delete;
    };
    connection.transaction([&](Connection &) {
        const TriggersOff off(connection);
        keep(QStringLiteral("delete"), before);
        write();
        keep(QString(), after);
    });
}

} // namespace db
