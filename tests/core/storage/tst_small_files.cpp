// The small files kept beside the database (the settings, the sign-in where no keychain
// runs) are written whole or not at all, and read back as they were written.

#include "core/auth/auth_notifier.h"
#include "core/storage/file_secure_store.h"
#include "core/storage/preferences.h"
#include "core/storage/storage_notices.h"
#include "support/task_outcome.h"
#include "support/test_environment.h"
#include "support/unwritable_files.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <optional>

namespace {
// A file that cannot be opened gives the same empty result as an empty one, so callers check size
// or existence separately where that matters.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Fails the writes of its life as the row says: a full disk, or a read-only folder.
class WriteFault
{
public:
    WriteFault(bool fullDisk, FailingFileWriter &writer) : m_writer(writer)
    {
        // The full disk is a FileSizeLimit of 64, well under the 300 characters of text the files
        // hold; the read-only folder is only a flag on the writer.
        if (fullDisk)
            m_limit.emplace(64);
        else
            m_writer.failing = true;
    }
    ~WriteFault() { m_writer.failing = false; }

private:
    // Held by reference, so the writer has to outlive the fault.
    FailingFileWriter &m_writer;
    // Stays empty in the read-only rows. As a member it ends with the fault, so the limit covers
    // just the enclosing block.
    std::optional<FileSizeLimit> m_limit;
};

// The generator is taken by reference and moves on with each call, so one seed fixes all the texts
// of a run in their order.
QString randomText(QRandomGenerator &random, int maxLength)
{
    // Letters, the characters an INI file gives a meaning to, control characters, Arabic.
    static const QString alphabet =
        QStringLiteral("abcXYZ019 _-.,;=\"'\\/@#%[]{}:\n\r\t\x01\x1f") + QString::fromUtf8("سلام١٢٣é€");
    QString text;
    // bounded(n) stops at n - 1, so the 1 is added to reach the full length: 40 gives 0 to 40, and
    // empty texts occur too.
    const int length = int(random.bounded(maxLength + 1));
    for (int i = 0; i < length; ++i)
        text += alphabet.at(int(random.bounded(alphabet.size())));
    return text;
}
} // namespace

// The cases that write files each use a QTemporaryDir of their own and open a second object on the
// same path to play the next start of the program. Failures come from a FailingFileWriter handed
// to the store, or from a WriteFault around the one write that should fail.
class TestSmallFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void failedWriteLeavesTheOldFileWhole_data()
    {
        QTest::addColumn<bool>("settings");
        QTest::addColumn<bool>("fullDisk");
        QTest::newRow("settings, full disk") << true << true;
        QTest::newRow("settings, read-only folder") << true << false;
        QTest::newRow("sign-in, full disk") << false << true;
        QTest::newRow("sign-in, read-only folder") << false << false;
    }

    void failedWriteLeavesTheOldFileWhole()
    {
        QFETCH(bool, settings);
        QFETCH(bool, fullDisk);
        QTemporaryDir dir;
        const QString path = dir.filePath(settings ? u"preferences.ini"_qs : u"sign_in.json"_qs);
        const auto writer = std::make_shared<FailingFileWriter>();
        const QString longText(300, u'x');
        if (settings) {
            {
                // There is no sync() in this block, so the file has to be on disk by the time
                // `first` is destroyed at its end.
                Preferences first(path, nullptr, writer);
                first.setText(u"locale"_qs, u"ar"_qs);
                first.setText(u"cached_currencies"_qs, longText);
            }
            const QByteArray before = contentsOf(path);
            // Guards the comparison below: contentsOf() gives an empty result for a missing file,
            // and two empty results would be equal.
            QVERIFY(before.size() > 300);
            Preferences preferences(path, nullptr, writer);
            QSignalSpy failed(&preferences, &Preferences::saveFailed);
            // The change is made before the fault begins and stays in memory; sync() is what tries
            // to write it.
            preferences.setText(u"theme_mode"_qs, u"dark"_qs);
            // Has to stand before the write, and also fails the case if the warning does not come.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Preferences: the file .* cannot be written"_qs));
            {
                const WriteFault fault(fullDisk, *writer);
                preferences.sync();
            }
            QCOMPARE(contentsOf(path), before);
            // A failed write must not leave its half-written neighbour behind either.
            QVERIFY(!QFile::exists(path + u".new"_qs));
            QCOMPARE(failed.size(), 1);
            QVERIFY(!failed.first().first().toString().isEmpty());
            // The run goes on with the change; the next start reads the settings the file had.
            QCOMPARE(preferences.text(u"theme_mode"_qs), u"dark"_qs);
            // Opened while `preferences` is still alive with its unsaved change, so what it reads
            // is the file as the failed write left it.
            const Preferences nextStart(path, nullptr, writer);
            QCOMPARE(nextStart.text(u"locale"_qs), u"ar"_qs);
            QCOMPARE(nextStart.text(u"cached_currencies"_qs), longText);
            QVERIFY(!nextStart.contains(u"theme_mode"_qs));
        } else {
            FileSecureStore store(path, AuthNotifier::tokenKey, writer);
            QVERIFY(runTask(store.write(AuthNotifier::tokenKey, u"old-"_qs + longText)).succeeded());
            QVERIFY(runTask(store.write(AuthNotifier::tenantDomainKey, u"shop.ledrova.app"_qs)).succeeded());
            const QByteArray before = contentsOf(path);
            // Declared outside the block so that the fault is over before the result is checked.
            std::optional<SecureStoreError> error;
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(u"^SecureStore: the sign-in file cannot be written"_qs));
            {
                const WriteFault fault(fullDisk, *writer);
                // Here the failure comes back to the caller as the task's error, where Preferences
                // emits a signal.
                error = runTask(store.write(AuthNotifier::tokenKey, u"new-"_qs + longText)).errorAs<SecureStoreError>();
            }
            QVERIFY(error);
            QVERIFY(!error->reason().isEmpty());
            QCOMPARE(contentsOf(path), before);
            QVERIFY(!QFile::exists(path + u".new"_qs));
            // Unlike Preferences, which goes on with the new value, the store still answers with
            // the old token after the failure. The outer optional is the task's result, the inner
            // one says whether the key was found.
            QCOMPARE(*runTask(store.read(AuthNotifier::tokenKey)).value, std::optional<QString>(u"old-"_qs + longText));
            FileSecureStore nextStart(path, AuthNotifier::tokenKey);
            QCOMPARE(*runTask(nextStart.read(AuthNotifier::tokenKey)).value,
                     std::optional<QString>(u"old-"_qs + longText));
        }
    }

    // Whatever the texts, the next start reads what the last one wrote, and so does QSettings,
    // which wrote the files of earlier versions; a file it wrote reads and writes back whole.
    void preferencesReadBackWhatTheyWrote()
    {
        // A new seed on each run, printed when a key does not match; putting that number here
        // repeats the same texts.
        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        for (int round = 0; round < 20; ++round) {
            QTemporaryDir dir;
            const QString path = dir.filePath(u"preferences.ini"_qs);
            QMap<QString, QString> expected;
            {
                // The block ends before Preferences opens the path, because QSettings writes its
                // pending values at the latest when it is destroyed.
                QSettings earlierVersion(path, QSettings::IniFormat);
                for (int i = 0; i < 8; ++i) {
                    const QString key = u"old_"_qs + QString::number(i);
                    expected.insert(key, randomText(random, 40));
                    earlierVersion.setValue(key, expected.value(key));
                }
                earlierVersion.setValue(u"old_flag"_qs, true);
                earlierVersion.setValue(u"old_number"_qs, 42);
            }
            {
                Preferences preferences(path);
                QVERIFY2(preferences.flag(u"old_flag"_qs, false), qPrintable(QString::number(seed)));
                QCOMPARE(preferences.integer(u"old_number"_qs, 0), 42);
                for (int i = 0; i < 8; ++i) {
                    QString key = u"sync_ts_"_qs + randomText(random, 12);
                    // QSettings gives both kinds of slash a meaning in keys, so they are taken
                    // out: a drawn "a/b" becomes "sync_ts_ab".
                    key.remove(u'/').remove(u'\\');
                    // Two draws can give the same key, for instance when both are empty. The later
                    // text then replaces the earlier one here and in the settings alike.
                    expected.insert(key, randomText(random, 80));
                    preferences.setText(key, expected.value(key));
                }
                preferences.setFlag(u"new_flag"_qs, true);
                preferences.setInteger(u"new_number"_qs, -7);
            }
            const Preferences nextStart(path);
            const QSettings reader(path, QSettings::IniFormat);
            for (auto it = expected.begin(); it != expected.end(); ++it) {
                // An optional is compared, so a missing key differs from an empty text; the
                // QSettings check below cannot tell the two apart.
                QVERIFY2(nextStart.optionalText(it.key()) == it.value(),
                         qPrintable(u"seed %1, key %2"_qs.arg(seed).arg(it.key())));
                QVERIFY2(reader.value(it.key()).toString() == it.value(),
                         qPrintable(u"seed %1, key %2"_qs.arg(seed).arg(it.key())));
            }
            // The defaults are the opposite of what was written, so a lost key fails here and does
            // not pass as its default.
            QVERIFY(nextStart.flag(u"new_flag"_qs, false) && nextStart.flag(u"old_flag"_qs, false));
            QCOMPARE(nextStart.integer(u"new_number"_qs, 0), -7);
            QCOMPARE(nextStart.integer(u"old_number"_qs, 0), 42);
        }
    }

    // A settings write that fails is told once, until one succeeds; the one that does writes
    // every change of the run.
    void failedSettingsWriteIsToldOnce()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"preferences.ini"_qs);
        const auto writer = std::make_shared<FailingFileWriter>();
        Preferences preferences(path, nullptr, writer);
        QSignalSpy failed(&preferences, &Preferences::saveFailed);
        writer->failing = true;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Preferences: the file .* cannot be written"_qs));
        preferences.setText(u"locale"_qs, u"en"_qs);
        preferences.sync();
        preferences.setText(u"theme_mode"_qs, u"dark"_qs);
        preferences.sync();
        // Two syncs have failed by now, but only the first one is told.
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toString(), FailingFileWriter::reason);
        // There was no file to begin with, so the failed writes must not have made one.
        QVERIFY(!QFile::exists(path));

        writer->failing = false;
        preferences.setText(u"printer_type"_qs, u"thermal"_qs);
        // Only printer_type is new since the last attempt; locale and theme_mode are still waiting
        // from the two that failed.
        preferences.sync();
        const Preferences nextStart(path);
        QCOMPARE(nextStart.text(u"locale"_qs), u"en"_qs);
        QCOMPARE(nextStart.text(u"theme_mode"_qs), u"dark"_qs);
        QCOMPARE(nextStart.text(u"printer_type"_qs), u"thermal"_qs);

        // The successful write has ended the silence, so the next failure is told again and the
        // count goes from 1 to 2.
        writer->failing = true;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Preferences: the file .* cannot be written"_qs));
        preferences.setText(u"locale"_qs, u"ar"_qs);
        preferences.sync();
        QCOMPARE(failed.size(), 2);
        // `preferences` still holds an unsaved locale when it is destroyed, so the writer is made
        // to work again first.
        writer->failing = false;
    }

    // The user hears of each problem once a run, in the language of the moment, with the reason.
    void noticesAreToldOncePerRun()
    {
        StorageNotices notices;
        QSignalSpy reported(&notices, &StorageNotices::reported);
        notices.report(StorageNotices::Problem::SettingsNotSaved, u"No space left on device"_qs);
        notices.report(StorageNotices::Problem::SettingsNotSaved, u"No space left on device"_qs);
        notices.report(StorageNotices::Problem::SignInNotKept, u"Read-only file system"_qs);
        // Three reports of two different problems give two signals.
        QCOMPARE(reported.size(), 2);
        // The language is given here and not in report(), so the texts are made only when they are
        // taken, in the order the problems came.
        const QStringList arabic = notices.take(u"ar"_qs);
        QCOMPARE(arabic.size(), 2);
        QVERIFY(arabic[0].startsWith(u"تعذّر حفظ الإعدادات"_qs));
        QVERIFY(arabic[0].contains(u"No space left on device"_qs));
        QVERIFY(arabic[1].contains(u"Read-only file system"_qs));
        QVERIFY(notices.take(u"en"_qs).isEmpty());
        // Taking a notice does not make its problem new again: a later report stays silent, even
        // with another reason.
        notices.report(StorageNotices::Problem::SignInNotKept, u"again"_qs);
        QVERIFY(notices.take(u"en"_qs).isEmpty());
        QVERIFY(StorageNotices::text(StorageNotices::Problem::SignOutNotKept, u"x"_qs, u"en"_qs)
                    .startsWith(u"Your sign-in could not be removed from this device (x)"_qs));
    }
};

LEDROVA_TEST_MAIN(TestSmallFiles)
#include "tst_small_files.moc"
