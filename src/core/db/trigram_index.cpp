#include "core/db/trigram_index.h"

#include "core/db/table.h"

namespace db {

namespace {

// `rowid IN (SELECT rowid FROM <index> WHERE <index> MATCH ?)`, the query bound.
class MatchNode final : public ExpressionNode
{
public:
    MatchNode(std::string_view table, QString index, QString query) :
        m_table(table),
        m_index(std::move(index)),
        m_query(std::move(query))
    {
    }
    void write(SqlBuilder &sql) const override
    {
        const QString index = quotedName(m_index.toStdString());
        sql << QLatin1StringView("(");
        sql.name(m_table) << QLatin1StringView(".rowid IN (SELECT rowid FROM ") << index << QLatin1StringView(" WHERE ")
                          << index << QLatin1StringView(" MATCH ");
        sql.parameter(m_query);
        sql << QLatin1StringView("))");
    }
    bool canBeNull() const override { return false; }

private:
    std::string_view m_table;
    QString m_index;
    QString m_query;
};

qsizetype characters(const QString &text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!text.at(i).isLowSurrogate())
            ++count;
    }
    return count;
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

} // namespace

TrigramIndex::TrigramIndex(const TableBase &table, QStringList columns) :
    m_table(table),
    m_name(table.tableName() + QStringLiteral("_search")),
    m_columns(std::move(columns))
{
}

QStringList TrigramIndex::createStatements() const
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
    const auto trigger = [this, &table](const char *name, const QString &event, const QString &body,
                                        const QString &when = QString()) {
        return QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3%4 BEGIN %5 END")
            .arg(quotedName((m_name + u'_' + QLatin1StringView(name)).toStdString()), event, table,
                 when.isEmpty() ? QString() : QStringLiteral(" WHEN ") + when, body);
    };
    return {
        // Its texts are read from the table by rowid; no sizes kept (they only rank).
        QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(%2, content='%3', tokenize='trigram', columnsize=0)")
            .arg(index, columns, m_table.tableName()),
        trigger("added", QStringLiteral("INSERT"), add),
        trigger("removed", QStringLiteral("DELETE"), remove),
        // A pull writes every column of a row it lists again, most often with the same texts.
        trigger("changed", QStringLiteral("UPDATE OF ") + columns, remove + u' ' + add,
                changed.join(QStringLiteral(" OR "))),
    };
}

QString TrigramIndex::rebuildStatement() const
{
    const QString index = quotedName(m_name.toStdString());
    return QStringLiteral("INSERT INTO %1 (%1) VALUES ('rebuild')").arg(index);
}

std::optional<Condition> TrigramIndex::candidates(const QString &pattern, std::optional<QChar> escape) const
{
    if (pattern.contains(QChar(u'\0')))
        return std::nullopt;
    QStringList phrases;
    for (const QString &run : literalRuns(pattern, escape)) {
        if (characters(run) >= shortest)
            phrases << phrase(run);
    }
    if (phrases.isEmpty())
        return std::nullopt;
    return Condition(
        std::make_shared<MatchNode>(m_table.actualTableName(), m_name, phrases.join(QStringLiteral(" AND "))));
}

} // namespace db
