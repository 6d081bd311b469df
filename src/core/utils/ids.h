#pragma once

#include <QString>
#include <QUuid>

// A new row id: a UUID version 4 as 36 characters without braces.
inline QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Row ids in key order, for the rows a first sync inserts: UUIDs of version 7 (the given
// milliseconds, then a count that goes up from a random start at each new millisecond), each
// greater than the one before, also when the time stands still or goes back. The rows of a
// page then go to the end of their id's index, and their lines to the end of the index by
// their document, instead of over all of its pages, which every commit would write again.
class OrderedIds
{
public:
    QString next(qint64 msSinceEpoch);

private:
    qint64 m_ms = -1;
    quint64 m_count = 0;
};
