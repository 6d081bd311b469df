/*
 * Turns a page image into text by running the tesseract program on a temporary file and taking its
 * standard output, and searches such text for amounts with a pattern that guards both ends.
 */
#include "support/printed_text.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace printedtext {

QString read(const QImage &page, const QString &languages)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("page.png"));
    // The reader wants type taller than a receipt's: every dot doubled.
    if (!page.scaled(page.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(file))
        return {};
    QProcess reader;
    // One thread: beside a busy build, more only wait on each other.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("OMP_THREAD_LIMIT"), QStringLiteral("1"));
    reader.setProcessEnvironment(environment);
    reader.start(QStringLiteral("tesseract"),
                 {file, QStringLiteral("stdout"), QStringLiteral("-l"), languages, QStringLiteral("--psm"),
                  QStringLiteral("6")});
    // The wait is false too when the program could not start, so a machine without it gives an
    // empty text.
    if (!reader.waitForFinished(120'000) || reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0)
        return {};
    return QString::fromUtf8(reader.readAllStandardOutput());
}

bool holdsWhole(const QString &text, const QString &amount)
{
    // "6.55" is not found in "16.55", while "16.55" is found in "16.55.", as a point may follow.
    // Escaping keeps the amount's own point from matching any character.
    const QRegularExpression whole(QStringLiteral("(?<![0-9.,])") + QRegularExpression::escape(amount)
                                   + QStringLiteral("(?![0-9])"));
    return whole.match(text).hasMatch();
}

bool holdsCut(const QString &text, const QString &amount)
{
    // "16.55" is looked for as "16.5"; a text holding the full "16.55" does not match, since a
    // digit follows.
    return holdsWhole(text, amount.chopped(1));
}

} // namespace printedtext
