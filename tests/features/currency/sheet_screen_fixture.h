#pragma once

#include "support/quick_items.h"
#include "support/root_window.h"
#include "support/test_scope.h"

#include <QQuickItem>
#include <QTest>

#include <functional>

// The root window over a container of its own, at a screen with one add and edit sheet
// (`sheetName`): what the tax and partners screen tests look at and how they type. The
// subclass fills its register, then open()s the screen.
class SheetScreenFixture : public RootWindow
{
public:
    explicit SheetScreenFixture(QString sheetName) : m_sheetName(std::move(sheetName)) { }
    ~SheetScreenFixture() { close(); }

    bool shows(const QString &name) const { return shown(item(name)); }
    bool shows(QQuickItem *parent, const QString &name) const { return shown(findQuickItem(parent, name)); }
    QString textOf(const QString &name) const { return item(name)->property("text").toString(); }
    QString textIn(QQuickItem *parent, const QString &name) const
    {
        return findQuickItem(parent, name)->property("text").toString();
    }
    // Popups are no items of the window: the sheet is found under the screen.
    QObject *sheet() const { return screen()->findChild<QObject *>(m_sheetName); }
    bool sheetOpen() const { return sheet()->property("opened").toBool(); }
    // Gone from the window, its closing transition included.
    bool sheetClosed() const { return !sheet()->property("visible").toBool(); }
    // Types the keys into whatever has the focus.
    void typeKeys(const char *keys) const
    {
        for (const char *key = keys; *key; ++key)
            QTest::keyClick(window(), *key);
    }

    // Waits for the list to show `lastItem`, then opens the add sheet with `addButton`; `atEach`
    // sees the screen at both ("list", "sheet"), as the audits and screenshots look at it.
    void showListThenSheet(const QString &lastItem, const QString &addButton,
                           const std::function<void(const QString &step)> &atEach)
    {
        QTRY_VERIFY(item(lastItem));
        atEach(QStringLiteral("list"));
        click(addButton);
        QTRY_VERIFY(sheetOpen());
        waitForRest();
        atEach(QStringLiteral("sheet"));
    }

    TestScope test;

private:
    static bool shown(QQuickItem *found) { return found && found->isVisible(); }

    QString m_sheetName;
};
