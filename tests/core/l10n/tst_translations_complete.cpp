// Fails when a UI text in src/ (qsTr, tr, QT_TR*_NOOP in C++ and QML) has no finished
// Arabic translation in i18n/ledrova_ar.ts. Fix: build the update_translations target,
// then fill in the new <translation> elements.

#include "support/test_environment.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {
// One entry of a .ts file. It counts as unfinished until readTs() has seen its translation.
struct Message
{
    QString context, source, comment, translation;
    bool finished = false;

    // The unit separator keeps the three parts apart: without it, "ab" + "c" and "a" + "bc" would
    // share a key. The same source in two contexts makes two keys.
    QString key() const { return context + u'\x1f' + source + u'\x1f' + comment; }
    QString describe() const
    {
        return QStringLiteral("[%1] \"%2\"%3")
            .arg(context, source, comment.isEmpty() ? QString() : " (" + comment + ")");
    }
};

// Reads the file in one forward pass. An entry joins the list at its <translation> element, so
// source and comment must stand before it; an entry without that element is left out.
QList<Message> readTs(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    QList<Message> messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("context")) {
            context.clear();
        } else if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            // Starts from empty fields, so a message without a <comment> doesn't inherit the
            // previous one's.
            message = Message{context, {}, {}, {}, false};
        } else if (name == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (name == QLatin1String("comment")) {
            message.comment = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            // The attribute is taken first because readElementText() moves the reader on to the
            // end tag.
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            // Plural forms sit in child elements, which the default mode would report as an error.
            message.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            // A type such as "unfinished" or "vanished" disqualifies the entry, as does a text of
            // spaces alone.
            message.finished = type.isEmpty() && !message.translation.trimmed().isEmpty();
            messages << message;
        }
    }
    // atEnd() is also true after a parse error, so a broken file would otherwise pass for a short
    // one.
    if (xml.hasError())
        qFatal("%s: %s", qPrintable(path), qPrintable(xml.errorString()));
    return messages;
}
} // namespace

class TestTranslationsComplete : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyUiTextHasAFinishedArabicTranslation()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString scanned = dir.filePath(QStringLiteral("scanned_ar.ts"));
        QProcess lupdate;
        // Puts error output into what readAll() returns, for the failure message below.
        lupdate.setProcessChannelMode(QProcess::MergedChannels);
        lupdate.start(QStringLiteral(LEDROVA_LUPDATE),
                      {QStringLiteral("-recursive"), QStringLiteral("-locations"), QStringLiteral("none"),
                       sourcePath(QStringLiteral("src")), QStringLiteral("-ts"), scanned});
        QVERIFY(lupdate.waitForFinished(120'000));
        QVERIFY2(lupdate.exitCode() == 0, lupdate.readAll().constData());

        QHash<QString, Message> committed;
        for (const Message &message : readTs(sourcePath(QStringLiteral("i18n/ledrova_ar.ts"))))
            committed.insert(message.key(), message);

        const QList<Message> found = readTs(scanned);
        // An empty scan would leave nothing to compare, and the test would pass without checking a
        // text.
        QVERIFY(!found.isEmpty());
        QStringList missing;
        for (const Message &message : found) {
            const auto it = committed.constFind(message.key());
            // The end check comes first, since an end iterator can't be dereferenced. A found
            // translation must also keep a %1 of its source, or the value filled in at run time
            // has no place.
            if (it == committed.cend() || !it->finished)
                missing << message.describe();
            else if (message.source.contains(QLatin1String("%1")) && !it->translation.contains(QLatin1String("%1")))
                missing << message.describe() + QStringLiteral(" drops %1");
        }
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringLiteral("Without a finished Arabic translation in i18n/ledrova_ar.ts:\n  ")
                            + missing.join(QStringLiteral("\n  "))));
    }
};

LEDROVA_TEST_MAIN(TestTranslationsComplete)
#include "tst_translations_complete.moc"
