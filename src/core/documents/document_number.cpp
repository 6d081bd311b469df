#include "core/documents/document_number.h"

#include "core/utils/ids.h"

QString documentnumber::random(const QString &prefix)
{
    return prefix + newId().left(8).toUpper();
}

QString documentnumber::next(const QString &prefix, qint64 highest, int width)
{
    // Unsigned, so the highest 64-bit number still has a successor.
    return prefix + QStringLiteral("%1").arg(quint64(highest) + 1, width, 10, QLatin1Char('0'));
}
