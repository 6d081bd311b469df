// Loads and creates every QML file of the module offscreen; any QML warning or error fails.

#include "qml_file_list.h"
#include "support/test_environment.h"
#include "support/test_scope.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QValidator>

namespace {
// Kept at namespace level because a message handler is a plain function and can carry no state of
// its own.
QStringList g_messages;
QtMessageHandler g_previous = nullptr;

void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg)
        g_messages << message;
    // Passed on to the earlier handler, so the messages still reach the test's output. The pointer
    // must be set by then, which initTestCase does.
    g_previous(type, context, message);
}
} // namespace

class TestQmlFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { g_previous = qInstallMessageHandler(collect); }
    void cleanupTestCase() { qInstallMessageHandler(g_previous); }

    void loadsWithoutWarnings_data()
    {
        QTest::addColumn<QString>("file");
        for (const QStringView file : kQmlFiles)
            QTest::newRow(file.toUtf8().constData()) << file.toString();
    }

    void loadsWithoutWarnings()
    {
        QFETCH(QString, file);
        TestScope test;
        auto engine = test.makeEngine();
        // Cleared once the engine is made, so that neither the set-up nor an earlier row counts
        // against this file.
        g_messages.clear();

        QQmlComponent component(engine.get(), QUrl(QStringLiteral("qrc:/qt/qml/Ledrova/") + file));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        // Lets work queued during creation run, so that its warnings are collected too.
        QCoreApplication::processEvents();
        if (auto *window = qobject_cast<QQuickWindow *>(object.get()))
            window->close();
        // Destroyed before the check rather than at the end of the scope, so that warnings raised
        // while the objects go away fail the row as well.
        object.reset();
        QCoreApplication::processEvents();

        QVERIFY2(g_messages.isEmpty(), qPrintable(g_messages.join(QLatin1Char('\n'))));
    }

    // Every number field of every file (a text input asking for digits) lets each digit set
    // and the Arabic point be typed: a key filter never drops what the number rule reads.
    void numberFieldsTakeEveryDigitSet_data() { loadsWithoutWarnings_data(); }
    void numberFieldsTakeEveryDigitSet()
    {
        QFETCH(QString, file);
        TestScope test;
        auto engine = test.makeEngine();
        QQmlComponent component(engine.get(), QUrl(QStringLiteral("qrc:/qt/qml/Ledrova/") + file));
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        const Qt::InputMethodHints numeric = Qt::ImhFormattedNumbersOnly | Qt::ImhDigitsOnly;
        const QList<QQuickItem *> items = object->findChildren<QQuickItem *>();
        for (QObject *input : items) {
            // The hints mark a number field: either of the two is enough. Matching by class name
            // also finds the controls derived from the text input.
            if (!input->inherits("QQuickTextInput")
                || !(input->property("inputMethodHints").value<Qt::InputMethodHints>() & numeric))
                continue;
            auto *validator = input->property("validator").value<QValidator *>();
            // Without a validator nothing filters the keys by value, so there is nothing to check.
            if (!validator)
                continue;
            const bool whole = input->property("inputMethodHints").value<Qt::InputMethodHints>() & Qt::ImhDigitsOnly;
            // The number 12 in Western, Arabic-Indic and Persian digits. Each is a copy, since
            // validate() may change the text it is given.
            for (QString typed : {QStringLiteral("12"), QStringLiteral("١٢"), QStringLiteral("۱۲")}) {
                // A field for whole numbers is tried with the digits alone; the others also get
                // the Arabic point and a five, so 12 becomes 12.5 in value.
                if (!whole)
                    typed += QStringLiteral("٫٥");
                int at = 0;
                // Intermediate passes as well: a text input refuses a key only when the result
                // would be Invalid.
                QVERIFY2(validator->validate(typed, at) != QValidator::Invalid,
                         qPrintable(input->objectName() + QStringLiteral(" drops ") + typed));
            }
        }
        if (auto *window = qobject_cast<QQuickWindow *>(object.get()))
            window->close();
    }
};

LEDROVA_TEST_MAIN(TestQmlFiles)
#include "tst_qml_files.moc"
