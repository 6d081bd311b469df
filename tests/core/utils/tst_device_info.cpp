/*
 * Checks where the device id comes from: init() makes one when the preferences hold none, stores
 * it there, and otherwise takes the stored text. The id sits behind static calls, so init() has to
 * run before deviceId(), and a later init() decides what deviceId() gives.
 */
#include "core/storage/preferences.h"
#include "core/utils/device_info.h"
#include "support/test_environment.h"
#include "support/test_scope.h"

#include <QUuid>

class TestDeviceInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstStartStoresAnIdThatLaterStartsReuse()
    {
        TestScope test;
        Preferences &prefs = test.scope().preferences();
        DeviceInfo::init(prefs);
        const QString first = DeviceInfo::deviceId();
        const QUuid uuid(first);
        QVERIFY(!uuid.isNull());
        QCOMPARE(uuid.version(), QUuid::Random);
        QCOMPARE(first.size(), 36);
        // A second Preferences on the same file sees only what was written out, so this proves the
        // id outlives prefs itself.
        QCOMPARE(Preferences(prefs.filePath()).text(DeviceInfo::preferenceKey), first);

        DeviceInfo::init(prefs);
        QCOMPARE(DeviceInfo::deviceId(), first);
    }

    void storedIdIsTakenAsItIsAndEmptyOneReplaced_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("kept");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("any text") << QStringLiteral("not-a-uuid") << true;
    }

    void storedIdIsTakenAsItIsAndEmptyOneReplaced()
    {
        QFETCH(QString, stored);
        QFETCH(bool, kept);
        TestScope test;
        Preferences &prefs = test.scope().preferences();
        prefs.setText(DeviceInfo::preferenceKey, stored);
        DeviceInfo::init(prefs);
        // For the empty row kept is false: the id must differ from the stored text.
        QCOMPARE(DeviceInfo::deviceId() == stored, kept);
        QCOMPARE(prefs.text(DeviceInfo::preferenceKey), DeviceInfo::deviceId());
        QVERIFY(!DeviceInfo::deviceId().isEmpty());
    }
};

LEDROVA_TEST_MAIN(TestDeviceInfo)
#include "tst_device_info.moc"
