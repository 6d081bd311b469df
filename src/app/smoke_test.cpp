#include "app/smoke_test.h"

#include <QCoreApplication>
#include <QLocale>
#include <QLoggingCategory>
#include <QQuickItem>
#include <QQuickWindow>

Q_LOGGING_CATEGORY(lcSmokeTest, "ledrova.smoketest")

namespace {
QQuickItem *findItem(QQuickItem *item, const QString &objectName)
{
    if (item->objectName() == objectName)
        return item;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findItem(child, objectName))
            return found;
    }
    return nullptr;
}

// A page is up when the root navigator's visible loader holds its screen. A window without
// the root navigator (the component gallery) is up with its first frame.
bool firstPageShown(QQuickWindow &window)
{
    QQuickItem *navigatorView = findItem(window.contentItem(), QStringLiteral("rootNavigatorView"));
    if (!navigatorView)
        return true;
    const QList<QQuickItem *> pages = navigatorView->childItems();
    return std::any_of(pages.begin(), pages.end(), [](QQuickItem *page) {
        const auto *screen = page->property("item").value<QQuickItem *>();
        return page->isVisible() && screen && screen->isVisible() && screen->width() > 0 && screen->height() > 0;
    });
}
} // namespace

SmokeTest::SmokeTest(std::chrono::milliseconds timeOut, QObject *parent) : QObject(parent)
{
    m_timeOut.setSingleShot(true);
    m_timeOut.setInterval(timeOut);
    connect(&m_timeOut, &QTimer::timeout, this,
            [this] { fail(QStringLiteral("no page was shown within %1 s").arg(m_timeOut.interval() / 1000)); });
}

void SmokeTest::watch(QObject *window)
{
    m_window = qobject_cast<QQuickWindow *>(window);
    if (!m_window) {
        fail(QStringLiteral("no window was made"));
        return;
    }
    // Queued: the check walks the items, which is not allowed on the render thread.
    connect(m_window, &QQuickWindow::frameSwapped, this, &SmokeTest::frameDrawn, Qt::QueuedConnection);
    m_timeOut.start();
}

void SmokeTest::frameDrawn()
{
    if (m_done || !firstPageShown(*m_window))
        return;
    m_done = true;
    // The window's language, so that a start in Arabic can be told from one that fell back.
    const auto locale = m_window->property("locale").value<QLocale>();
    qCInfo(lcSmokeTest).noquote() << "SmokeTest: the first page is shown in"
                                  << QLocale::languageToCode(locale.language())
                                  << (locale.textDirection() == Qt::RightToLeft ? "(right to left)"
                                                                                : "(left to right)");
    QCoreApplication::exit(0);
}

void SmokeTest::fail(const QString &reason)
{
    if (m_done)
        return;
    m_done = true;
    qCCritical(lcSmokeTest).noquote() << "SmokeTest: failed:" << reason;
    QCoreApplication::exit(1);
}
