/*
 * Hands camera frames to a thread pool and turns the results into signals. offer() starts a read
 * and gives its future to the watcher, whose signal leads to finished(), which filters the codes
 * and tells them. The worker gets its own copies of the read function and the frame, so it touches
 * no member.
 */
#include "devices/camera/frame_reader.h"

#include "devices/camera/barcode_reading.h"

#include <QElapsedTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

FrameReader::FrameReader(QObject *parent) :
    FrameReader(
        [timer = std::make_shared<QElapsedTimer>()] {
            if (!timer->isValid())
                timer->start();
            return timer->elapsed();
        },
        [](QVideoFrame frame) { return barcodes::read(std::move(frame)); }, parent)
{
}

FrameReader::FrameReader(Milliseconds now, Read read, QObject *parent) :
    QObject(parent),
    m_now(std::move(now)),
    m_read(std::move(read))
{
    connect(&m_watcher, &QFutureWatcher<QStringList>::finished, this, &FrameReader::finished);
}

FrameReader::~FrameReader()
{
    // The read in flight holds no pointer to this object; its result is simply not taken.
    m_watcher.disconnect(this);
}

bool FrameReader::offer(const QVideoFrame &frame)
{
    if (busy()) {
        ++m_dropped;
        return false;
    }
    m_watcher.setFuture(QtConcurrent::run([read = m_read, frame] { return read(frame); }));
    return true;
}

void FrameReader::finished()
{
    // A read that ended without a result counts as one that found no code, so frameDone still
    // follows.
    const QStringList codes = m_watcher.future().isValid() && m_watcher.future().resultCount() > 0
        ? m_watcher.future().result()
        : QStringList();
    const qint64 now = m_now();
    for (const QString &code : codes) {
        const auto told = m_toldAt.constFind(code);
        // A code told at 1000 is skipped at 2400 and told again at 2500; a skip does not renew the
        // stored time.
        if (told != m_toldAt.cend() && now - *told < repeatAfterMs)
            continue;
        m_toldAt.insert(code, now);
        Q_EMIT codeRead(code);
    }
    Q_EMIT frameDone();
}
