#pragma once

#include <QSize>
#include <QString>
#include <QTest>

// One row per language, the column `language` (QString): "en" and "ar".
inline void addLanguageRows()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QStringLiteral("en");
    QTest::newRow("Arabic") << QStringLiteral("ar");
}

// The rows of a screenshots() case: each language at phone and desktop width, with the
// columns `language` (QString) and `size` (QSize).
inline void addScreenshotRows()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSize>("size");
    for (const char *language : { "en", "ar" }) {
        QTest::newRow(qPrintable(QStringLiteral("%1-390").arg(QLatin1String(language))))
            << QString::fromLatin1(language) << QSize(390, 844);
        QTest::newRow(qPrintable(QStringLiteral("%1-1280").arg(QLatin1String(language))))
            << QString::fromLatin1(language) << QSize(1280, 800);
    }
}
