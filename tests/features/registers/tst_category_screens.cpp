// The category list and form in the root window offscreen, over the register fixture's
// categories (Drinks > Juice, Food). With LEDROVA_SCREENSHOT_DIR set, screenshots() writes
// the tree, the search, the form in English and Arabic at phone and desktop widths there.

#include "core/db/tables/categories_table.h"
#include "core/l10n/locale_notifier.h"
#include "core/providers/searched_list.h"
#include "core/providers/searched_list_of.h"
#include "core/router/router.h"
#include "core/storage/preferences.h"
#include "core/theme/font_loader.h"
#include "features/categories/categories_module.h"
#include "features/categories/data/category_repository.h"
#include "features/categories/providers/category_delete_action.h"
#include "features/categories/providers/category_form_controller.h"
#include "features/categories/providers/category_lists.h"
#include "register_screen_fixture.h"
#include "support/accessibility_audit.h"
#include "support/bare_database.h"
#include "support/test_environment.h"

#include <QSignalSpy>

namespace {

// Both names are lookup keys: ScreenFixture takes one as its last argument, and ui.item() finds
// the form by the other once it has been pushed over the list. A rename in the screens has to be
// repeated here.
const QString categoryListScreen = QStringLiteral("categoryListScreen");
const QString categoryFormScreen = QStringLiteral("categoryFormScreen");
// The screens' language from now on.
void speak(AppScope &scope, const QString &language)
{
    // This writes the stored preference and leaves the locale to follow it. The poll on the next
    // line keeps a test from building messages while the former language is still active.
    scope.preferences().setText(LocaleNotifier::preferenceKey, language);
    QTRY_COMPARE(scope.locale().activeLanguage(), language);
}

} // namespace

// The tests work at two levels: some click through the QML screens by way of ScreenFixture, others
// drive a controller or action directly with no window. Each test that needs rows builds its own
// database, so a deleted or renamed category never reaches the next one. The controllers get a
// null parent and live on the stack after the database they use, so they are destroyed before it.
class TestCategoryScreens : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other tests and runs none of them if it fails, so text is
    // never laid out and photographed without the bundled fonts.
    void initTestCase() { QVERIFY(FontLoader::loadBundledFonts()); }

    // The tree shows the roots; a row with children opens and closes, one without opens
    // its form. A search lists the matches at every depth; clearing it brings the tree back.
    void treeAndFlatSearch()
    {
        // The fixture is declared before the window so that it is destroyed after it; the screen
        // reads its rows until the end.
        Registers registers;
        ScreenFixture ui(registers, QStringLiteral("en"), QSize(1280, 844), QStringLiteral("/categories"),
                         categoryListScreen);
        const QString row = QStringLiteral("categoryRow_");
        // The first poll waits for the badge to exist, which makes it possible for the second to
        // dereference the pointer and wait for the badge to show.
        QTRY_VERIFY(ui.item(QStringLiteral("childCountBadge")));
        QTRY_VERIFY(ui.item(QStringLiteral("childCountBadge"))->isVisible());
        // visibleNamed() gives back what follows the prefix in the names, in display order, so the
        // comparison checks both which rows show and where they stand.
        QTRY_COMPARE(visibleNamed(ui.screen(), row), (QStringList{QStringLiteral("c1"), QStringLiteral("c2")}));

        // c1 has the child c3, so the click opens the row instead of leaving the screen. The list
        // must become c1, c3, c2, with the child between its parent and the next root.
        ui.click(row + QStringLiteral("c1"));
        QTRY_COMPARE(visibleNamed(ui.screen(), row),
                     (QStringList{QStringLiteral("c1"), QStringLiteral("c3"), QStringLiteral("c2")}));
        ui.click(row + QStringLiteral("c1"));
        QTRY_COMPARE(visibleNamed(ui.screen(), row), (QStringList{QStringLiteral("c1"), QStringLiteral("c2")}));

        // The search is set on the list object that the module shares, not typed into the field,
        // so this checks that the screen follows that object.
        SearchedList *search = registers.test.scope().module<CategoriesModule>().lists().searched();
        // "ui" occurs in Juice but in neither Drinks nor Food. The match is a child whose parent
        // row is closed at this point, which shows that a search does not depend on what is open
        // in the tree.
        search->setSearch(QStringLiteral("ui"));
        QTRY_COMPARE(visibleNamed(ui.screen(), row), QStringList());
        // The tiles share one name with no id after it, so their number is compared and not their
        // ids.
        QTRY_COMPARE(visibleNamed(ui.screen(), QStringLiteral("categoryFlatTile")).size(), 1);
        search->setSearch(QString());
        QTRY_COMPARE(visibleNamed(ui.screen(), row), (QStringList{QStringLiteral("c1"), QStringLiteral("c2")}));

        // c2 has no children, so the same kind of click that opened c1 now leads to the edit
        // route.
        ui.click(row + QStringLiteral("c2"));
        QTRY_COMPARE(registers.test.scope().router().location(), QStringLiteral("/categories/edit/c2"));
    }

    // A category with an active child is refused with the message of the active language
    // and stays; one without is deleted.
    void childrenGuard_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("message");
        QTest::newRow("en") << QStringLiteral("en")
                            << QStringLiteral("Cannot delete a category that has subcategories. Please "
                                              "delete the subcategories first.");
        QTest::newRow("ar") << QStringLiteral(
            "ar") << QStringLiteral("لا يمكن حذف تصنيف يحتوي على تصنيفات فرعية. يرجى حذف التصنيفات الفرعية أولاً.");
    }

    void childrenGuard()
    {
        QFETCH(QString, language);
        QFETCH(QString, message);
        Registers registers;
        AppScope &scope = registers.test.scope();
        // The refused signal carries finished text, not a key, so the language has to be active
        // before the delete that raises it.
        speak(scope, language);
        CategoryDeleteAction action(scope, nullptr);
        QSignalSpy refused(&action, &CategoryDeleteAction::refused);
        QSignalSpy deleted(&action, &CategoryDeleteAction::deleted);
        // c1 still has the active child c3 here, so this call must end in the refused signal.
        waitForTask(action.deleteConfirmed(QStringLiteral("c1")));
        QCOMPARE(refused.size(), 1);
        QCOMPARE(refused.first().first().toString(), message);
        // A delete does not remove the row but clears its active flag, so a category that was kept
        // is recognised by the flag and not by its being found.
        QVERIFY(waitForTask(registers.categories.getById(QStringLiteral("c1")))->active);

        // The order matters: deleting c3 first takes away the active child of c1, so the call that
        // was refused above now succeeds and the count of deleted signals goes from 1 to 2.
        waitForTask(action.deleteConfirmed(QStringLiteral("c3")));
        QCOMPARE(deleted.size(), 1);
        waitForTask(action.deleteConfirmed(QStringLiteral("c1")));
        QCOMPARE(deleted.size(), 2);
        QVERIFY(!waitForTask(registers.categories.getById(QStringLiteral("c1")))->active);
    }

    // A new category is created; an edit saves only once its category has been read (a save
    // before does nothing), and an id that matches no category never saves, so neither makes
    // a copy. An empty sort order saves as 0, a negative one as typed; one that is no whole
    // number within ±1e12 is refused and nothing is written.
    void formSaves_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("sortOrder");
        QTest::addColumn<qint64>("stored");
        // The refused rows carry creates = true although they create nothing. The test looks at
        // the row's tag before it reads creates or saves, so a new row of that kind needs a tag
        // that begins with "refused".
        QTest::addColumn<bool>("creates");
        QTest::addColumn<bool>("saves");
        QTest::newRow("new, empty order") << QString() << QString() << qint64(0) << true << true;
        QTest::newRow("unknown id: never saves")
            << QStringLiteral("nope") << QStringLiteral("  ") << qint64(0) << false << false;
        // The blanks around -4 check that the text is trimmed before it is read as a number.
        QTest::newRow("existing, negative")
            << QStringLiteral("c3") << QStringLiteral(" -4 ") << qint64(-4) << false << true;
        QTest::newRow("new, Arabic-Indic digits") << QString() << QStringLiteral("١٢") << qint64(12) << true << true;
        QTest::newRow("refused: text") << QString() << QStringLiteral("abc") << qint64(0) << true << false;
        QTest::newRow("refused: a fraction") << QString() << QStringLiteral("1.5") << qint64(0) << true << false;
        // This number is also larger than the largest qint64, about 9.2e18, so it has to be
        // refused and must not wrap round into some other order.
        QTest::newRow("refused: beyond 1e12")
            << QString() << QStringLiteral("99999999999999999999") << qint64(0) << true << false;
    }

    void formSaves()
    {
        QFETCH(QString, id);
        QFETCH(QString, sortOrder);
        QFETCH(qint64, stored);
        QFETCH(bool, creates);
        QFETCH(bool, saves);
        Registers registers;
        CategoryFormController form(registers.test.scope(), nullptr);
        QSignalSpy saved(&form, &CategoryFormController::saved);
        QSignalSpy failed(&form, &CategoryFormController::failed);
        form.setCategoryId(id);
        QCOMPARE(form.editing(), !id.isEmpty());
        // A new category can be saved at once. For an edit the read has not finished yet at this
        // point, so canSave() is still false although editing() is already true.
        QCOMPARE(form.canSave(), !form.editing());
        // For a new category this is the real save. For an edit it is the early one that must do
        // nothing, since writing now would store values over a row that has not been read.
        waitForTask(form.saveTask(QStringLiteral(" Tea "), QStringLiteral("  "), sortOrder));
        // The refused rows leave here, because the checks below expect saved to have fired once
        // for a row that creates.
        if (QByteArray(QTest::currentDataTag()).startsWith("refused")) {
            QCOMPARE(saved.size(), 0);
            // The fixture has no category whose name contains "Tea", so a match could come from
            // nowhere but this save.
            QVERIFY(waitForTask(registers.categories.selectAll(QStringLiteral("Tea")).get()).isEmpty());
            return;
        }
        QCOMPARE(saved.size(), creates ? 1 : 0);
        if (!saves) {
            // The read ends on its own time, so the failure is polled for. The controller gives
            // the bare text; the screen test below expects it with "Error: " in front.
            QTRY_COMPARE(failed.size(), 1);
            QCOMPARE(failed.first().first().toString(), QStringLiteral("Category not found"));
            QVERIFY(!form.canSave());
            // The second try comes after the failed read. The form must still refuse, because a
            // save without a loaded row could otherwise end up as a new category.
            waitForTask(form.saveTask(QStringLiteral(" Tea "), QStringLiteral("  "), sortOrder));
            QCOMPARE(saved.size(), 0);
            QVERIFY(waitForTask(registers.categories.selectAll(QStringLiteral("Tea")).get()).isEmpty());
            return;
        }
        if (!creates) {
            QTRY_VERIFY(form.loaded());
            QVERIFY(form.canSave());
            // The parent comes from the stored row, since the test never set one; this shows that
            // the read has filled the form.
            QCOMPARE(form.parentId(), QStringLiteral("c1"));
            // The arguments are those of the first call. What has changed is that the row is
            // loaded, so this time the save goes through.
            waitForTask(form.saveTask(QStringLiteral(" Tea "), QStringLiteral("  "), sortOrder));
        }
        // Both paths meet here with one signal: a new category sent it on the first save, an edit
        // on the second.
        QCOMPARE(saved.size(), 1);
        const QList<Category> matches = waitForTask(registers.categories.selectAll(QStringLiteral("Tea")).get());
        QCOMPARE(matches.size(), 1);
        // An edit must have renamed c3 in place, while a new category must have an id of its own.
        // Together with the single match above, this rules out a copy.
        QCOMPARE(matches.first().id == QStringLiteral("c3"), !creates);
        QCOMPARE(matches.first().sortOrder, stored);
    }

    // A form left open on a category that then leaves the device (a pull deletes it, or its
    // refused change is withdrawn) says so at once, in the active language, and saves nothing.
    void aFormWhoseCategoryLeavesSaysSoAndSavesNothing_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("message");
        QTest::newRow("en") << QStringLiteral("en")
                            << QStringLiteral("This record is no longer on this device (withdrawn or deleted on the "
                                              "server): changes made here cannot be saved");
        QTest::newRow("ar") << QStringLiteral("ar")
                            << QStringLiteral("لم يعد هذا السجل على هذا الجهاز (سُحب أو حُذف على الخادم): "
                                              "لا يمكن حفظ التغييرات التي أُجريت هنا");
    }

    void aFormWhoseCategoryLeavesSaysSoAndSavesNothing()
    {
        QFETCH(QString, language);
        QFETCH(QString, message);
        Registers registers;
        AppScope &scope = registers.test.scope();
        speak(scope, language);
        CategoryFormController form(scope, nullptr);
        form.setCategoryId(QStringLiteral("c3"));
        QTRY_VERIFY(form.loaded());
        QVERIFY(form.canSave());
        QVERIFY(!form.gone());
        // The count is taken once the form has loaded and before the row goes, so that the
        // comparison at the end measures the save alone.
        const qsizetype queued = waitForTask(registers.db.select(registers.db.syncQueue()).get()).size();
        // The row is really removed here, unlike in the repository's delete, which keeps it with
        // its active flag cleared. Going past the repository also adds nothing to the sync queue.
        // The last argument names the table that the raw SQL writes.
        waitForTask(registers.db.transaction([](db::Connection &c) {
            c.rawUpdate(QStringLiteral("DELETE FROM categories WHERE id = 'c3'"), {}, {QStringLiteral("categories")});
        }));
        // Nothing is called on the form between the delete and this poll, so it has to notice the
        // loss by following its row.
        QTRY_VERIFY(form.gone());
        QCOMPARE(form.failure(), message);
        waitForTask(form.saveTask(QStringLiteral("Tea"), QString(), QStringLiteral("1")));
        // A save that goes through puts a row in the queue, so an unchanged count shows that this
        // one was dropped.
        QCOMPARE(waitForTask(registers.db.select(registers.db.syncQueue()).get()).size(), queued);
    }

    void anEditThatCannotLoadSaysSoAndNeverSaves_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("tableAway");
        QTest::addColumn<QString>("message");
        // With an unknown id the read succeeds and finds nothing, so the whole message is known.
        // In the row below the read itself fails, and just the start of the message is fixed
        // because the database's own error text follows.
        QTest::newRow("unknown id") << QStringLiteral("nope") << false << QStringLiteral("Error: Category not found");
        QTest::newRow("failed read") << QStringLiteral("c3") << true << QStringLiteral("Error: ");
    }

    // The form screen keeps both Save buttons disabled and shows why.
    void anEditThatCannotLoadSaysSoAndNeverSaves()
    {
        QFETCH(QString, id);
        QFETCH(bool, tableAway);
        QFETCH(QString, message);
        Registers registers;
        // The table is renamed before the window is built, because opening the edit route is what
        // starts the read that has to fail.
        if (tableAway)
            waitForTask(registers.db.customStatement(QStringLiteral("ALTER TABLE categories RENAME TO away")));
        ScreenFixture ui(registers, QStringLiteral("en"), QSize(390, 844), QStringLiteral("/categories/edit/") + id,
                         categoryFormScreen);
        // The snack is looked up from the window's content, not from the form screen. Hidden or
        // fully transparent ones are skipped. With none showing, the result is an empty string,
        // which does not start with the message, so the poll goes on.
        const auto shownSnack = [&ui] {
            for (QQuickItem *text : findQuickItems(ui.window()->contentItem(), QStringLiteral("snackText"))) {
                if (text->isVisible() && text->opacity() > 0)
                    return text->property("text").toString();
            }
            return QString();
        };
        QTRY_VERIFY(shownSnack().startsWith(message));
        for (const char *save : {"formSaveTop", "formSaveBottom"})
            QVERIFY2(!ui.item(QLatin1String(save))->isEnabled(), save);
        ui.type(QStringLiteral("categoryName"), QStringLiteral("Copy"));
        // The buttons are disabled, so a click would prove nothing about the code behind them.
        // Calling the screen's save() directly, with a name typed in, checks that the save itself
        // refuses too.
        QMetaObject::invokeMethod(ui.screen(), "save");
        // The table has to be back under its own name before the count below can read it.
        if (tableAway)
            waitForTask(registers.db.customStatement(QStringLiteral("ALTER TABLE away RENAME TO categories")));
        // Three is the number of categories in the fixture, so a fourth would be the copy this
        // test rules out.
        QCOMPARE(waitForTask(registers.categories.selectAll(std::nullopt).get()).size(), 3);
        QVERIFY(registers.queued().isEmpty());
    }

    // Built with its database, repository and search alone: a saved category is offered as a
    // parent, a child saves under it with its queue row, and an edit reads it back.
    void theFormAlone()
    {
        BareDatabase bare;
        CategoryRepository categories(bare.db, bare.queue, bare.clock);
        // The controllers take the search by reference, so it is declared before them and outlives
        // them.
        const std::unique_ptr<SearchedList> search = makeSearchedList(bare.db, categories);
        CategoryFormController drinks(bare.db, categories, *search, nullptr);
        waitForTask(drinks.saveTask(QStringLiteral("Drinks"), QString(), QStringLiteral("1")));
        CategoryFormController tea(bare.db, categories, *search, nullptr);
        // The choices arrive after construction, so they are polled for. Drinks is the single
        // category stored so far, and therefore the one choice.
        QTRY_COMPARE(tea.parentChoices()->choices().size(), 1);
        const QString drinksId = tea.parentChoices()->choices().first().toMap().value(QStringLiteral("id")).toString();
        tea.setParentId(drinksId);
        QSignalSpy saved(&tea, &CategoryFormController::saved);
        waitForTask(tea.saveTask(QStringLiteral(" Tea "), QString(), QStringLiteral("١٢")));
        QCOMPARE(saved.size(), 1);
        // One queue row comes from saving Drinks and one from saving Tea.
        QCOMPARE(bare.queued().size(), 2);
        const QList<Category> stored = waitForTask(categories.selectAll(QStringLiteral("Tea")).get());
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().parentId, drinksId);
        QCOMPARE(stored.first().sortOrder, 12);

        CategoryFormController edit(bare.db, categories, *search, nullptr);
        edit.setCategoryId(stored.first().id);
        QTRY_VERIFY(edit.loaded());
        QCOMPARE(edit.name(), QStringLiteral("Tea"));
        QCOMPARE(edit.parentId(), drinksId);
        // The order was typed in Arabic-Indic digits but is stored as a number, so the form reads
        // it back as the plain text "12".
        QCOMPARE(edit.sortOrder(), QStringLiteral("12"));
    }

    // The form never offers the category being edited as its parent.
    void parentChoicesLeaveTheEditedOut()
    {
        Registers registers;
        CategoryFormController form(registers.test.scope(), nullptr);
        form.setCategoryId(QStringLiteral("c2"));
        // Until the choices have loaded the list is empty, and the check that c2 is absent would
        // pass without proving anything.
        QTRY_VERIFY(form.parentChoices()->property("loaded").toBool());
        QStringList ids;
        for (const QVariant &choice : form.parentChoices()->property("choices").toList())
            ids.append(choice.toMap().value(QStringLiteral("id")).toString());
        QVERIFY(!ids.contains(QStringLiteral("c2")));
        // This guards the check above in the same way: a list that offers nothing at all must
        // fail.
        QVERIFY(ids.contains(QStringLiteral("c1")));
    }

    // The form's Save button checks the name, then saves and goes back, where the saved
    // message shows.
    void formSaveButton()
    {
        Registers registers;
        ScreenFixture ui(registers, QStringLiteral("en"), QSize(1280, 844), QStringLiteral("/categories"),
                         categoryListScreen);
        // The form is pushed over the list so that a successful save has a page to go back to.
        QVERIFY(registers.test.scope().router().push(QStringLiteral("/categories/add")));
        QTRY_VERIFY(ui.item(categoryFormScreen) && ui.item(categoryFormScreen)->isVisible());
        // The name is still empty, so the first click must stop at the field's own error.
        ui.click(QStringLiteral("formSaveBottom"));
        QTRY_COMPARE(ui.errorOf(QStringLiteral("categoryName")), QStringLiteral("This field is required"));
        ui.type(QStringLiteral("categoryName"), QStringLiteral("Tea"));
        ui.type(QStringLiteral("categorySortOrder"), QStringLiteral("abc"));
        ui.click(QStringLiteral("formSaveBottom"));
        QTRY_COMPARE(ui.errorOf(QStringLiteral("categorySortOrder")), QStringLiteral("Enter a whole number"));
        // The name is valid by now, so the sort order alone has held the save back.
        QVERIFY(waitForTask(registers.categories.selectAll(QStringLiteral("Tea")).get()).isEmpty());
        // type() has to replace the earlier text here, since "abc3" would be refused again.
        ui.type(QStringLiteral("categorySortOrder"), QStringLiteral("3"));
        ui.click(QStringLiteral("formSaveBottom"));
        QTRY_COMPARE(registers.test.scope().router().location(), QStringLiteral("/categories"));
        QCOMPARE(waitForTask(registers.categories.selectAll(QStringLiteral("Tea")).get()).size(), 1);
        QTRY_COMPARE(shownSnackTexts(ui.window()->contentItem()), QStringList{QStringLiteral("Success")});
    }

    void everyControlIsNamed_data() { RootWindow::addScreenshotRows(); }

    void everyControlIsNamed()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        Registers registers;
        ScreenFixture ui(registers, language, size, QStringLiteral("/categories"), categoryListScreen);
        QTRY_VERIFY(ui.item(QStringLiteral("categoryRow_c1")));
        // The audit sees just the items that exist at the moment it runs. That is why it is
        // repeated for the tree, the search and the form, each time after waiting for the new
        // items.
        LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
        // Letter case does not count in a search, so "D" finds both Drinks and Food.
        registers.test.scope().module<CategoriesModule>().lists().searched()->setSearch(QStringLiteral("D"));
        QTRY_VERIFY(ui.item(QStringLiteral("categoryFlatTile")));
        LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
        QVERIFY(registers.test.scope().router().push(QStringLiteral("/categories/edit/c3")));
        QTRY_VERIFY(ui.item(categoryFormScreen) && ui.item(categoryFormScreen)->isVisible());
        LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
    }

    void screenshots_data() { RootWindow::addScreenshotRows(); }

    void screenshots()
    {
        // Besides name, the macro must provide the language and size used below, as nothing else
        // here declares them.
        LEDROVA_SCREENSHOT_ROW(name, QStringLiteral("categories"));
        Registers registers;
        ScreenFixture ui(registers, language, size, QStringLiteral("/categories"), categoryListScreen);
        QTRY_VERIFY(ui.item(QStringLiteral("childCountBadge")));
        QTRY_VERIFY(ui.item(QStringLiteral("childCountBadge"))->isVisible());
        // c1 is opened first so that the picture of the tree shows a child row as well.
        ui.click(QStringLiteral("categoryRow_c1"));
        QTRY_VERIFY(ui.item(QStringLiteral("categoryRow_c3")));
        ui.saveScreenshot(name + QStringLiteral("-tree.png"));
        registers.test.scope().module<CategoriesModule>().lists().searched()->setSearch(QStringLiteral("D"));
        QTRY_VERIFY(ui.item(QStringLiteral("categoryFlatTile")));
        ui.saveScreenshot(name + QStringLiteral("-search.png"));
        // The form's parent choices follow this same shared search, so it is cleared before the
        // form is opened and photographed.
        registers.test.scope().module<CategoriesModule>().lists().searched()->setSearch(QString());
        QVERIFY(registers.test.scope().router().push(QStringLiteral("/categories/edit/c3")));
        QTRY_VERIFY(ui.item(categoryFormScreen) && ui.item(categoryFormScreen)->isVisible());
        QTRY_VERIFY(ui.item(QStringLiteral("categoryParent"))->isVisible());
        ui.saveScreenshot(name + QStringLiteral("-form.png"));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its generated .moc file has to be included
// after it in this same unit.
LEDROVA_TEST_MAIN(TestCategoryScreens)
#include "tst_category_screens.moc"
