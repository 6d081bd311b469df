#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

// The process's zone (TZ) for one test, put back after it.
class ZoneForTest
{
public:
    explicit ZoneForTest(const QByteArray &zone) : m_before(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ZoneForTest()
    {
        qputenv("TZ", m_before);
        tzset();
    }
    ZoneForTest(const ZoneForTest &) = delete;
    ZoneForTest &operator=(const ZoneForTest &) = delete;

private:
    QByteArray m_before;
};
