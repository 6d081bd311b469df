#include "core/utils/ids.h"

#include <QByteArray>
#include <QRandomGenerator>

QString OrderedIds::next(qint64 msSinceEpoch)
{
    if (msSinceEpoch > m_ms) {
        m_ms = msSinceEpoch;
        // 62 random bits: room to count up without reaching the time's bits.
        m_count = QRandomGenerator::global()->generate64() >> 2;
    } else {
        ++m_count;
    }
    // 48 bits of time, the version, 12 bits and the variant's 2 bits, then 62 bits: the count
    // spans the last 74, its top above the variant.
    const quint64 time = quint64(m_ms) & 0xffff'ffff'ffffULL;
    const quint64 high = m_count >> 62;
    QByteArray bytes(16, '\0');
    for (int i = 0; i < 6; ++i)
        bytes[i] = char(time >> (8 * (5 - i)));
    bytes[6] = char(0x70 | ((high >> 8) & 0x0f));
    bytes[7] = char(high & 0xff);
    bytes[8] = char(0x80 | ((m_count >> 56) & 0x3f));
    for (int i = 9; i < 16; ++i)
        bytes[i] = char(m_count >> (8 * (15 - i)));
    return QUuid::fromRfc4122(bytes).toString(QUuid::WithoutBraces);
}
