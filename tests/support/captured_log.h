#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// What was logged while `captureMessage` was the message handler (qInstallMessageHandler),
// for tests that check what a log may not hold.
inline QStringList &capturedLines()
{
    static QStringList lines;
    return lines;
}

inline void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    capturedLines().append(message);
}
