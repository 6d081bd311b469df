#pragma once

#include <QFutureWatcher>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVideoFrame>

#include <functional>

// Reads the barcodes of a camera's frames off the UI thread, one frame at a time: a frame
// offered while one is being read is dropped, so a slow read never queues up frames. Each
// code is told once (codeRead); the same code again only `repeatAfterMs` after it was last
// told, so a code held before the camera is one result.
class FrameReader : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 repeatAfterMs = 1500;
    // The time in milliseconds, only ever going forward (a test steps it by hand).
    using Milliseconds = std::function<qint64()>;
    // How a frame is read; barcodes::read unless a test gives another.
    using Read = std::function<QStringList(QVideoFrame)>;

    explicit FrameReader(QObject *parent = nullptr);
    FrameReader(Milliseconds now, Read read, QObject *parent = nullptr);
    ~FrameReader() override;

    // Starts reading `frame` unless a read is running (then the frame is dropped); true when
    // it started.
    bool offer(const QVideoFrame &frame);
    bool busy() const { return m_watcher.isRunning(); }
    // The frames dropped so far because a read was running.
    int dropped() const { return m_dropped; }

Q_SIGNALS:
    void codeRead(const QString &code);
    // A read ended (whether it found a code or not).
    void frameDone();

private:
    void finished();

    Milliseconds m_now;
    Read m_read;
    QFutureWatcher<QStringList> m_watcher;
    QHash<QString, qint64> m_toldAt;
    int m_dropped = 0;
};
