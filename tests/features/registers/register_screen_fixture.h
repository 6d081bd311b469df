#pragma once

#include "registers_fixture.h"
#include "support/quick_items.h"
#include "support/root_window.h"

#include <QTest>

// The root window at a register screen over the register fixture's container.
class ScreenFixture : public RootWindow
{
public:
    ScreenFixture(Registers &registers, const QString &language, QSize size, const QString &location,
                  const QString &screenName)
    {
        open(registers.test.scope(), language, size, location, screenName);
    }
    ~ScreenFixture() { close(); }

    void click(const QString &name)
    {
        QTRY_VERIFY(item(name));
        waitForRest();
        // Looked up after the wait: a screen shown meanwhile may hold a new item of that name.
        click(item(name));
    }
    void click(QQuickItem *target)
    {
        waitUntilPressable(target);
        RootWindow::click(target);
    }
};

inline bool shown(QQuickItem *item)
{
    return item && item->isVisible();
}

// A required field's message under it.
inline const QString required = QStringLiteral("This field is required");
