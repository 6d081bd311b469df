#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// Comma-separated text: fields split by commas, rows by line breaks, a field enclosed in
// double quotes (a doubled quote inside standing for one) when it holds a comma, a quote
// or a line break.
namespace csv {

// One field as read: its text, quotes removed, and whether quotes enclosed it.
struct Field
{
    QString text;
    bool quoted = false;

    friend bool operator==(const Field &, const Field &) = default;
};

using Row = QList<Field>;

// The rows of `text`. CR LF and lone CR read as LF, also inside quoted fields. An empty
// line between rows is a row of one empty field; the end of the text after a final line
// break is no row. A quote left open runs to the end of the text.
QList<Row> parse(QStringView text);

// The rows joined with CR LF, none after the last; a field is quoted only when it holds a
// comma, a double quote, a CR or an LF.
QString write(const QList<QStringList> &rows);

} // namespace csv
