/*
 * Reads CSV text into rows of fields and writes rows back as CSV. Parsing first reduces all line
 * ends to LF, so a line break inside a quoted field also comes back as LF, even if it was written
 * as CR LF.
 */
#include "core/utils/csv_text.h"

namespace csv {

namespace {

const QChar quote = QLatin1Char('"');
const QChar comma = QLatin1Char(',');
const QChar lineFeed = QLatin1Char('\n');
const QChar carriageReturn = QLatin1Char('\r');

// Every CR LF, then every remaining CR, as LF.
QString withLineFeeds(QStringView text)
{
    QString normalised = text.toString();
    // Pairs go first; otherwise CR LF would become two line feeds and add an empty row.
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(carriageReturn, lineFeed);
    return normalised;
}

bool needsQuotes(const QString &field)
{
    for (const QChar c : field) {
        if (c == comma || c == quote || c == carriageReturn || c == lineFeed)
            return true;
    }
    return false;
}

} // namespace

// Each pass of the outer loop reads one field and its separator. Empty input gives no rows, and an
// empty line gives a row with one empty field.
QList<Row> parse(QStringView input)
{
    const QString text = withLineFeeds(input);
    QList<Row> rows;
    Row row;
    Field field;
    qsizetype i = 0;
    const qsizetype size = text.size();
    while (i < size) {
        // At the start of a field.
        if (text.at(i) == quote) {
            // Recorded so that a caller can tell "" from a field with nothing in it.
            field.quoted = true;
            ++i;
            // Commas and line feeds are plain text in here; without a closing quote the field runs
            // to the end of the input.
            while (i < size) {
                if (text.at(i) == quote) {
                    // A doubled quote stands for one: "a""b" gives a"b.
                    if (i + 1 < size && text.at(i + 1) == quote) {
                        field.text += quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field.text += text.at(i++);
            }
        }
        // The rest of the field (after a closing quote too) up to its separator.
        while (i < size && text.at(i) != comma && text.at(i) != lineFeed)
            field.text += text.at(i++);
        // The exchange also resets the field, including its quoted flag, for the next pass.
        row.append(std::exchange(field, Field{}));
        // A line feed closes the row. For "a," the comma is the last character, so the row becomes
        // "a" and an empty field.
        if (i < size && text.at(i) == lineFeed)
            rows.append(std::exchange(row, Row{}));
        else if (i + 1 == size) // a comma ends the text: one more, empty field
            row.append(Field{});
        ++i;
    }
    // Adds a last row that has no line feed; after a final line feed the row is empty and nothing
    // is added.
    if (!row.isEmpty())
        rows.append(row);
    return rows;
}

QString write(const QList<QStringList> &rows)
{
    QString text;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        // Separates rows without ending the last one, so the text has no trailing line break.
        if (r > 0)
            text += QLatin1String("\r\n");
        const QStringList &row = rows.at(r);
        for (qsizetype f = 0; f < row.size(); ++f) {
            if (f > 0)
                text += comma;
            const QString &field = row.at(f);
            // Plain fields, empty ones included, are written without quotes.
            if (!needsQuotes(field)) {
                text += field;
                continue;
            }
            text += quote;
            for (const QChar c : field) {
                // Doubles inner quotes, which parse turns back into one.
                if (c == quote)
                    text += quote;
                text += c;
            }
            text += quote;
        }
    }
    return text;
}

} // namespace csv
