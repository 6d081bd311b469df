#include "voucher_screen.h"

#include "support/quick_items.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>

#include <algorithm>

VoucherScreen::VoucherScreen(AppScope &scope, const QString &location, const QString &screenName,
                             const QString &language, QSize size)
{
    open(scope, language, size, location, screenName);
}

VoucherScreen::~VoucherScreen()
{
    close();
}

void VoucherScreen::press(const QString &name)
{
    QTRY_VERIFY(item(name) && item(name)->isVisible());
    // Scrolled after the wait: a layout still growing (a line just added) would move the
    // target back out of the window before the click.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    scrollTo(item(name));
    click(item(name));
}

void VoucherScreen::scrollTo(QQuickItem *target)
{
    for (QQuickItem *list = target->parentItem(); list; list = list->parentItem()) {
        if (!list->inherits("QQuickFlickable") || list->property("contentHeight").toReal() <= list->height())
            continue;
        auto *content = list->property("contentItem").value<QQuickItem *>();
        const qreal y = target->mapToItem(content, QPointF(0, 0)).y();
        const qreal top =
            std::clamp(y - list->height() / 3, 0.0, list->property("contentHeight").toReal() - list->height());
        list->setProperty("contentY", top);
        QTRY_VERIFY(target->mapToScene(QPointF(0, target->height())).y() <= window()->height());
        return;
    }
}

QStringList VoucherScreen::snacks() const
{
    return shownSnackTexts(window()->contentItem());
}
