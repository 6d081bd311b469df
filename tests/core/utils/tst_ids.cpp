#include "core/utils/ids.h"
#include "support/test_environment.h"

#include <QUuid>
#include <QtTest>

#include <algorithm>

class TestIds : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each id is greater than the one before as text (the order of an index on it) whatever the
    // time does, is a UUID of version 7 whose first 48 bits hold the latest time seen, and is
    // never given twice.
    void orderedIdsGoUpWhateverTheTimeDoes_data()
    {
        QTest::addColumn<QList<qint64>>("times");
        const qint64 t = 1'766'000'000'000;
        QTest::newRow("time standing still") << QList<qint64>(5000, t);
        QList<qint64> moving;
        for (int i = 0; i < 5000; ++i)
            moving << t + i / 7;
        QTest::newRow("time moving on") << moving;
        QTest::newRow("time going back") << QList<qint64>{t, t + 5, t + 5, t + 1, t - 1000, t + 5, t + 6, t};
        QTest::newRow("the first of the epoch") << QList<qint64>{0, 0, 1, 0};
    }

    void orderedIdsGoUpWhateverTheTimeDoes()
    {
        QFETCH(QList<qint64>, times);
        OrderedIds ids;
        QString before;
        qint64 latest = -1;
        QSet<QString> given;
        for (const qint64 time : std::as_const(times)) {
            const QString id = ids.next(time);
            latest = std::max(latest, time);
            QVERIFY2(id > before, qPrintable(before + u' ' + id));
            QCOMPARE(id.size(), 36);
            const QUuid uuid(id);
            QCOMPARE(uuid.variant(), QUuid::DCE);
            QCOMPARE(uuid.toString(QUuid::WithoutBraces), id);
            const QByteArray bytes = uuid.toRfc4122();
            QCOMPARE(quint8(bytes[6]) >> 4, 7); // the version; QUuid::version() of Qt 6.4 knows up to 5
            qint64 stamped = 0;
            for (int i = 0; i < 6; ++i)
                stamped = (stamped << 8) | quint8(bytes[i]);
            QCOMPARE(stamped, latest);
            given.insert(id);
            before = id;
        }
        QCOMPARE(given.size(), times.size());
    }

    // Two generators (two devices, or the app started again) at the same time give different ids.
    void orderedIdsOfTwoGeneratorsDiffer()
    {
        OrderedIds first;
        OrderedIds second;
        QSet<QString> given;
        for (int i = 0; i < 1000; ++i) {
            given.insert(first.next(1000));
            given.insert(second.next(1000));
        }
        QCOMPARE(given.size(), 2000);
    }
};

LEDROVA_TEST_MAIN(TestIds)
#include "tst_ids.moc"
