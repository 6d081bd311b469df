#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

class QQuickWindow;

// For `--smoke-test`: ends the application with status 0 once a frame showing the first page
// has been drawn, or with status 1 and the reason when none is drawn in time.
class SmokeTest : public QObject
{
    Q_OBJECT

public:
    explicit SmokeTest(std::chrono::milliseconds timeOut, QObject *parent = nullptr);

    // Watches `window`; a null window (the QML failed to load) fails at once.
    void watch(QObject *window);

private:
    void frameDrawn();
    void fail(const QString &reason);

    QQuickWindow *m_window = nullptr;
    QTimer m_timeOut;
    bool m_done = false;
};
