// The keyboard wedge's rule for a scanner that types (each key within 50 ms of the last,
// then Enter, at least two characters), on keys given with their times, and the scan input
// handing each code to the newest taker still alive.

#include "devices/scanning/keyboard_wedge.h"
#include "devices/scanning/scan_input.h"
#include "support/test_environment.h"

using namespace Qt::StringLiterals;

namespace {

// Codes the input handed on, in order.
struct Taken
{
    ScanInput input;
    KeyboardWedge wedge{input};
    QObject owner;
    QStringList codes;

    Taken()
    {
        input.take(&owner, [this](const QString &code) { codes.append(code); });
    }

    // Types `text` from `startMs`, one key every `gapMs`, then Enter `gapMs` after the last;
    // whether the Enter was swallowed.
    bool type(const QString &text, qint64 startMs, qint64 gapMs)
    {
        qint64 at = startMs;
        for (const QChar c : text) {
            wedge.keyPressed(Qt::Key_unknown, QString(c), Qt::NoModifier, at);
            at += gapMs;
        }
        return wedge.keyPressed(Qt::Key_Return, u"\r"_s, Qt::NoModifier, at);
    }
};

} // namespace

class TestKeyboardWedge : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void whatCountsAsAScan_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("gapMs");
        QTest::addColumn<QString>("code");
        QTest::newRow("thirteen digits in 20 ms") << u"6291041500213"_s << qint64(1) << u"6291041500213"_s;
        QTest::newRow("each key 50 ms apart") << u"ABC-12"_s << qint64(50) << u"ABC-12"_s;
        QTest::newRow("51 ms: a person") << u"ABC-12"_s << qint64(51) << QString();
        QTest::newRow("a person typing") << u"tea"_s << qint64(180) << QString();
        QTest::newRow("one key then Enter") << u"7"_s << qint64(2) << QString();
        QTest::newRow("two keys") << u"42"_s << qint64(2) << u"42"_s;
        QTest::newRow("Arabic-Indic digits") << u"٦٢٩١٠"_s << qint64(3) << u"62910"_s;
    }

    void whatCountsAsAScan()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, gapMs);
        QFETCH(QString, code);
        Taken taken;
        QCOMPARE(taken.type(typed, 10'000, gapMs), !code.isEmpty());
        QCOMPARE(taken.codes, code.isEmpty() ? QStringList() : QStringList{code});
    }

    // A pause starts the run again: what a person typed before the scanner's code is not
    // part of it; a key with Ctrl or a key that types nothing breaks the run.
    void aPauseStartsAgain()
    {
        Taken taken;
        taken.wedge.keyPressed(Qt::Key_X, u"x"_s, Qt::NoModifier, 1000);
        taken.wedge.keyPressed(Qt::Key_Y, u"y"_s, Qt::NoModifier, 1300);
        QVERIFY(taken.type(u"96385074"_s, 2000, 4));
        QCOMPARE(taken.codes, QStringList{u"96385074"_s});

        taken.wedge.keyPressed(Qt::Key_1, u"1"_s, Qt::NoModifier, 3000);
        taken.wedge.keyPressed(Qt::Key_C, u"c"_s, Qt::ControlModifier, 3001);
        taken.wedge.keyPressed(Qt::Key_2, u"2"_s, Qt::NoModifier, 3002);
        QVERIFY(!taken.wedge.keyPressed(Qt::Key_Enter, u"\r"_s, Qt::NoModifier, 3003));
        taken.wedge.keyPressed(Qt::Key_1, u"1"_s, Qt::NoModifier, 4000);
        taken.wedge.keyPressed(Qt::Key_Left, QString(), Qt::NoModifier, 4001);
        taken.wedge.keyPressed(Qt::Key_2, u"2"_s, Qt::NoModifier, 4002);
        QVERIFY(!taken.wedge.keyPressed(Qt::Key_Enter, u"\r"_s, Qt::NoModifier, 4003));
        // A slow Enter after a fast run is a person's.
        taken.wedge.keyPressed(Qt::Key_1, u"1"_s, Qt::NoModifier, 5000);
        taken.wedge.keyPressed(Qt::Key_2, u"2"_s, Qt::NoModifier, 5001);
        QVERIFY(!taken.wedge.keyPressed(Qt::Key_Enter, u"\r"_s, Qt::NoModifier, 5200));
        QCOMPARE(taken.codes, QStringList{u"96385074"_s});
    }

    // A scanner types an upper-case letter as a keyboard does, Shift pressed first: the
    // Shift of each letter keeps the run, the code is whole.
    void upperCaseLettersComeWithShift()
    {
        Taken taken;
        qint64 at = 1000;
        for (const QChar c : u"LD-00002"_s) {
            if (c.isUpper())
                taken.wedge.keyPressed(Qt::Key_Shift, QString(), Qt::ShiftModifier, at++);
            taken.wedge.keyPressed(Qt::Key_unknown, QString(c), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, at++);
        }
        QVERIFY(taken.wedge.keyPressed(Qt::Key_Return, u"\r"_s, Qt::NoModifier, at));
        QCOMPARE(taken.codes, QStringList{u"LD-00002"_s});
    }

    // Codes go to the newest taker alive; when it goes, the one before takes them again;
    // with no taker a code is dropped and its Enter left to the focused control.
    void theNewestTakerTakes()
    {
        Taken taken;
        QStringList picked;
        {
            QObject picker;
            taken.input.take(&picker, [&picked](const QString &code) { picked.append(code); });
            QVERIFY(taken.type(u"111"_s, 100, 1));
            // Taking again replaces the owner's taker, never stacks it twice.
            taken.input.take(&picker, [&picked](const QString &code) { picked.append(u"again "_s + code); });
            QVERIFY(taken.type(u"222"_s, 200, 1));
        }
        QVERIFY(taken.type(u"333"_s, 300, 1));
        QCOMPARE(picked, (QStringList{u"111"_s, u"again 222"_s}));
        QCOMPARE(taken.codes, QStringList{u"333"_s});
        taken.input.release(&taken.owner);
        QVERIFY(!taken.input.hasTaker());
        QVERIFY(!taken.type(u"444"_s, 400, 1));
        QVERIFY(!taken.input.hand(u"555"_s));
        QCOMPARE(taken.codes, QStringList{u"333"_s});
    }
};

LEDROVA_TEST_MAIN(TestKeyboardWedge)
#include "tst_keyboard_wedge.moc"
