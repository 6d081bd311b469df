/*
 * Speeds up Qt animations by installing a driver whose clock runs ahead of real time, while its
 * ticks keep their normal pace.
 */
#include "support/fast_animations.h"

#include <QAbstractAnimation>
#include <QBasicTimer>
#include <QCoreApplication>
#include <QTimerEvent>

namespace {

// The clock of the animations, ticking every 16 ms like Qt's own while any runs.
class FastAnimationDriver : public QAnimationDriver
{
public:
    explicit FastAnimationDriver(int factor) : QAnimationDriver(QCoreApplication::instance()), m_factor(factor) { }

    // With factor 10, 16 real milliseconds count as 160, so a 200 ms animation is over after about
    // two ticks.
    qint64 elapsed() const override { return QAnimationDriver::elapsed() * m_factor; }

protected:
    void start() override
    {
        QAnimationDriver::start();
        m_tick.start(16, Qt::PreciseTimer, this);
    }
    void stop() override
    {
        m_tick.stop();
        QAnimationDriver::stop();
    }
    void timerEvent(QTimerEvent *event) override
    {
        // advance() makes the animations read elapsed() again; without it they would stand still.
        if (event->timerId() == m_tick.timerId())
            advance();
    }

private:
    QBasicTimer m_tick;
    int m_factor;
};

FastAnimationDriver *installedDriver = nullptr;

} // namespace

void speedUpAnimations(int factor)
{
    if (installedDriver)
        return;
    // The driver's parent is the application object, which must therefore exist before this call.
    installedDriver = new FastAnimationDriver(factor);
    installedDriver->install();
}

bool animationsRunning()
{
    return installedDriver && installedDriver->isRunning();
}
