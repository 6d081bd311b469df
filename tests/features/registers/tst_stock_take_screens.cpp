// The four stock take screens in the root window offscreen, over the register fixture's
// products (p1: 10 in stock, p2: 2, services s1 and s2: 0). With LEDROVA_SCREENSHOT_DIR set,
// screenshots() writes each screen in English and Arabic at phone and desktop widths there.

#include "core/documents/document_kind.h"
#include "core/documents/document_statuses.h"
#include "core/documents/document_writer.h"
#include "core/router/router.h"
#include "core/sync/sync_queue_dao.h"
#include "core/theme/font_loader.h"
#include "core/utils/number_check.h"
#include "devices/scanning/scan_input.h"
#include "features/stock_take/data/stock_take_kind.h"
#include "features/stock_take/data/stock_take_repository.h"
#include "features/stock_take/providers/stock_take_count_controller.h"
#include "features/stock_take/providers/stock_take_create_controller.h"
#include "features/stock_take/providers/stock_take_facts.h"
#include "features/stock_take/providers/stock_take_list_controller.h"
#include "features/stock_take/providers/stock_take_list_state.h"
#include "features/stock_take/providers/stock_take_report.h"
#include "features/stock_take/stock_take_module.h"
#include "register_screen_fixture.h"
#include "shared/widgets/snack_bar_host.h"
#include "support/accessibility_audit.h"
#include "support/test_environment.h"

#include <QColor>
#include <QQmlEngine>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

// Object names of the root items of the four screens. Each is handed to ScreenFixture together
// with the route that opens it, and serves again in searches from the window's root once further
// pages have been pushed. A screen renamed in QML has to be renamed here as well.
const QString stockTakeListScreen = QStringLiteral("stockTakeListScreen");
const QString createScreen = QStringLiteral("stockTakeCreateScreen");
const QString countScreen = QStringLiteral("stockTakeCountScreen");
const QString reportScreen = QStringLiteral("stockTakeReportScreen");

// The register fixture with a way to stock takes.
struct Takes : Registers
{
    // Both come from the module in the test's own scope, the one whose router and sync queue the
    // tests read, so a write made here lands in the database the screen under test is showing.
    StockTakeRepository &repository() { return test.scope().module<StockTakeModule>().repository(); }
    DocumentWriter &writer() { return test.scope().module<StockTakeModule>().writer(); }

    // Stores a take and returns its id once the write has finished. The time is fixed at 9:30, so
    // only the day sets takes apart by date. The scope value goes with the scope type: product ids
    // joined by commas for "product", a category id for "category", nothing for "full". A new take
    // starts as in_progress with its items uncounted.
    QString create(const QString &scopeType, std::optional<QString> scopeValue, QDate day = {2026, 12, 1},
                   const QString &reference = QStringLiteral("ST-0001"))
    {
        return waitForTask(repository().create(QDateTime(day, QTime(9, 30)), std::nullopt, reference, scopeType,
                                               std::move(scopeValue)));
    }

    // A take of p1 and p2, p1 first named "شاي" in Arabic (p2 has no Arabic name).
    QString createOfTeaInArabic(QDate day = {2026, 12, 1})
    {
        // Only the Arabic name is set, so p1 keeps "p1" as its plain name. The rename comes before
        // the take is made, which lets a test prove that the line stores the plain name even when
        // an Arabic one already exists.
        ProductsCompanion arabic;
        arabic.nameAr = QStringLiteral("شاي");
        waitForTask(db.updateRow(db.products(), QStringLiteral("p1"), arabic));
        return create(QStringLiteral("product"), QStringLiteral("p1,p2"), day);
    }

    // The take's item of a product.
    StockTakeItem item(const QString &takeId, const QString &productId)
    {
        // Reads the items from the database again at each call, so a test that compares a count
        // through this sees what is stored and not what a screen holds. The match is returned as a
        // copy and outlives the list.
        for (const StockTakeItem &item : waitForTask(repository().getItems(takeId))) {
            if (item.productId == productId)
                return item;
        }
        // A product outside the take is a mistake in the test's setup. The run stops here, because
        // there is no item to return and a made-up one would let later comparisons mislead.
        qFatal("no item of %s", qPrintable(productId));
    }

    // Counts by product id for the tests' convenience. The repository wants the id of the take's
    // item, which differs from take to take, so it is looked up first.
    void count(const QString &takeId, const QString &productId, double counted)
    {
        waitForTask(repository().updateItemCount(item(takeId, productId).id, counted));
    }

    // Writes the status straight into the table, past the writer's actions and their checks. That
    // is how a test gets a completed take with uncounted items, which completing would refuse, or
    // a status such as "on_hold" that the app does not know. The last argument names the table the
    // statement changes.
    void setStatus(const QString &takeId, const QString &status)
    {
        waitForTask(db.customUpdate(QStringLiteral("UPDATE stock_takes SET status = ? WHERE id = ?"), {status, takeId},
                                    {QStringLiteral("stock_takes")}));
    }
};

// An item's text, less the left-to-right marks that keep a sign in front in Arabic.
QString plainTextOf(QQuickItem *item)
{
    // A null item, or one without a text property, gives an empty string, so a comparison with the
    // expected text fails with a readable message instead of crashing. A test that expects an
    // empty text must therefore make sure by other means that the item exists.
    return item ? item->property("text").toString().remove(QChar(0x200E)) : QString();
}

// Searches beneath one item only. Names such as "countField" or "badgeLabel" occur once per card,
// so a search from the window's root could find the one in another card.
QQuickItem *childNamed(QQuickItem *parent, const QString &name)
{
    return findQuickItem(parent, name);
}

// The texts of the shown snack bars.
QStringList snackTexts(QQuickWindow *window)
{
    // The search starts at the window's content and not at the screen, because a snack bar can
    // outlast the page that announced it. Labels that exist but are hidden are left out, so an
    // empty list means that nothing is being shown.
    QStringList texts;
    for (QQuickItem *label : findQuickItems(window->contentItem(), QStringLiteral("snackText"))) {
        if (label->isVisible())
            texts.append(plainTextOf(label));
    }
    return texts;
}

// Presses a button of an open question. A failed wait returns from this helper only, not from the
// test that called it, so the caller goes on and its next check fails too.
void answer(ScreenFixture &ui, const QString &button)
{
    QQuickItem *target = nullptr;
    // The button is looked up again at each try, since the dialog may not have been built yet.
    // Being visible is not enough: before its first layout an item has no width, and a click aimed
    // at it could miss.
    QTRY_VERIFY((target = ui.item(button)) && target->isVisible() && target->width() > 0);
    ui.click(target);
}

// Sends one key press and release per character to whatever has the focus in the window, so the
// field must be focused first. A char holds Latin-1 only, which is why Arabic digits are sent
// another way.
void typeKeys(QWindow *window, const char *keys)
{
    for (const char *key = keys; *key; ++key)
        QTest::keyClick(window, *key);
}

} // namespace

// Each test that needs data builds its own Takes, so no take, filter or setting passes from one
// test or row to the next. Takes is declared before the ScreenFixture: locals are destroyed in
// reverse order, so the window goes while the database and the scope it reads still live.
class TestStockTakeScreens : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests. Without the fonts, text would be measured in whatever the
    // machine offers and the layouts would differ between machines, so a failure here ends the run
    // before the first test.
    void initTestCase() { QVERIFY(FontLoader::loadBundledFonts()); }

    // Green at 0, orange up to 2 either way, red beyond; "+" before 0 and above.
    void varianceFacts_data()
    {
        // Each row gives a variance, the text it must show and the name of its hue. The rows stand
        // at 0 and on both sides of the limit of 2, where the colour changes.
        QTest::addColumn<double>("variance");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hue");
        QTest::newRow("0") << 0.0 << QStringLiteral("+0.0") << QStringLiteral("green");
        // Negative zero equals 0 but formats with a minus sign, so this row would read "-0.0" if
        // the sign came from the formatting alone.
        QTest::newRow("-0") << -0.0 << QStringLiteral("+0.0") << QStringLiteral("green");
        QTest::newRow("1") << 1.0 << QStringLiteral("+1.0") << QStringLiteral("orange");
        QTest::newRow("2") << 2.0 << QStringLiteral("+2.0") << QStringLiteral("orange");
        QTest::newRow("3") << 3.0 << QStringLiteral("+3.0") << QStringLiteral("red");
        QTest::newRow("-2") << -2.0 << QStringLiteral("-2.0") << QStringLiteral("orange");
        // A half beyond the limit is already red, which shows that the variance is compared as it
        // is and not rounded to 2 first.
        QTest::newRow("-2.5") << -2.5 << QStringLiteral("-2.5") << QStringLiteral("red");
        QTest::newRow("-3") << -3.0 << QStringLiteral("-3.0") << QStringLiteral("red");
        // One decimal is the least shown, not the most: 1 becomes "+1.0" while 0.25 keeps both of
        // its digits. Being above 0 at all makes it orange, so there is no tolerance around a
        // match.
        QTest::newRow("0.25") << 0.25 << QStringLiteral("+0.25") << QStringLiteral("orange");
    }

    // A take's status: its label in both languages, its icon, in its Material 600 shade on a
    // 12 % tint of the hue; any other status as stored, in grey.
    void statusLooks_data()
    {
        // One row per known status and one unknown. The hue is given by name, and the test turns
        // it into colours through the same function the variance colours use.
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("arabic");
        QTest::addColumn<QString>("hue");
        QTest::addColumn<QString>("icon");
        QTest::newRow("draft") << u"draft"_s << u"Draft"_s << u"مسودة"_s << u"grey"_s << u"noteEdit"_s;
        QTest::newRow("in progress") << u"in_progress"_s << u"In Progress"_s << u"قيد التنفيذ"_s << u"blue"_s
                                     << u"pendingActions"_s;
        QTest::newRow("completed") << u"completed"_s << u"Completed"_s << u"مكتمل"_s << u"green"_s << u"checkCircle"_s;
        QTest::newRow("cancelled") << u"cancelled"_s << u"Cancelled"_s << u"ملغي"_s << u"red"_s << u"cancel"_s;
        // "on_hold" is no status of a stock take. It has no translation, so the label is the
        // stored text in both languages, with the general icon in place of one of a status.
        QTest::newRow("other") << u"on_hold"_s << u"on_hold"_s << u"on_hold"_s << u"grey"_s << u"inventory"_s;
    }
    // Looks up each status twice, once as English on a dark theme and once as Arabic on a light
    // one. The colours are checked on the first look only, so it is the dark one they are tested
    // for.
    void statusLooks()
    {
        QFETCH(QString, status);
        QFETCH(QString, hue);
        const DocumentKind kind = stocktakekind::kind();
        const documentstatus::Look look = documentstatus::look(kind, status, false, Brightness::Dark);
        QTEST(look.label, "english");
        QTEST(documentstatus::look(kind, status, true, Brightness::Light).label, "arabic");
        QTEST(look.icon, "icon");
        QCOMPARE(look.badge.foreground, StockTakeFacts::hue(hue, 600));
        // Shade 0 asks for the hue's base colour, and its alpha is then set to the expected 12 %.
        // QColor compares the alpha along with the colour, so the tint has to match in both.
        QColor tint = StockTakeFacts::hue(hue, 0);
        tint.setAlphaF(0.12f);
        QCOMPARE(look.badge.background, tint);
    }

    // Checks the map that carries the text, the colour and the match flag together. The flag has
    // no column of its own: it must be true in just the rows whose hue is green, which are 0 and
    // -0, so a variance of 0.25 is orange and not matched.
    void varianceFacts()
    {
        QFETCH(double, variance);
        QFETCH(QString, text);
        QFETCH(QString, hue);
        const QVariantMap facts = StockTakeFacts::variance(variance);
        QCOMPARE(facts.value(QStringLiteral("text")).toString(), text);
        QCOMPARE(facts.value(QStringLiteral("color")).value<QColor>(), StockTakeFacts::hue(hue, 600));
        QCOMPARE(facts.value(QStringLiteral("matched")).toBool(), hue == u"green");
    }

    // The count field: whole numbers without a point, others with two decimals; typed text
    // counts only when it reads as 0 or more.
    void countTexts()
    {
        // A whole number drops its point (7 gives "7"), while any fraction is written with two
        // decimals (2.5 gives "2.50"). This differs from the variance text, which would write 2.5
        // as "+2.5".
        QCOMPARE(stock_take_facts::countText(7), QStringLiteral("7"));
        QCOMPARE(stock_take_facts::countText(0), QStringLiteral("0"));
        QCOMPARE(stock_take_facts::countText(2.5), QStringLiteral("2.50"));
        QCOMPARE(stock_take_facts::countText(1.5), QStringLiteral("1.50"));
        // Leading zeros are read away, so "007" and a stored 7 are the same count. The count
        // screen relies on this to leave such a text as the user typed it.
        QCOMPARE(stock_take_facts::parseCount(QStringLiteral("007")), std::optional<double>(7));
        // Nothing typed is no count, which is not the same as a count of 0. This is what keeps an
        // emptied field from storing 0 over an earlier count.
        QCOMPARE(stock_take_facts::parseCount(QString()), std::nullopt);
        QCOMPARE(stock_take_facts::parseCount(QStringLiteral("-1")), std::nullopt);
    }

    // Sums over every item: magnitudes, positives, and the magnitude of the negatives.
    void varianceSums()
    {
        // The total adds sizes, so +3 and -2 make 5 and do not cancel to 1. The surplus is 3 and
        // the shortage is 2, given as a positive number; the minus sign is added where the report
        // shows it. The two zeros are the matched items.
        const auto sums = stock_take_facts::varianceSums({3.0, -2.0, 0.0, 0.0});
        QCOMPARE(sums.total, 4);
        QCOMPARE(sums.matched, 2);
        QCOMPARE(sums.withVariance, 2);
        QCOMPARE(sums.totalVariance, 5.0);
        QCOMPARE(sums.surplus, 3.0);
        QCOMPARE(sums.shortage, 2.0);
        // A take without items, such as one of a category that holds no products, still gets a
        // full set of figures, all of them 0.
        const auto none = stock_take_facts::varianceSums({});
        QCOMPARE(none.total, 0);
        QCOMPARE(none.shortage, 0.0);
    }

    // Newest date first; the status filter limits the list and lives for the run; the
    // scope chip shows for scopes other than full; completed takes have no delete button;
    // an unknown status is shown as itself. A tap opens the report of a completed take,
    // the count of one in progress, nothing for the others.
    void listFilterAndTaps()
    {
        // Three takes on three days. Two get their status by direct write, since completing a full
        // take would first need each item counted; the third stays in_progress as created.
        Takes takes;
        const QString counting =
            takes.create(QStringLiteral("product"), QStringLiteral("p1"), {2026, 12, 10}, QStringLiteral("ST-0003"));
        const QString done =
            takes.create(QStringLiteral("full"), std::nullopt, {2026, 12, 5}, QStringLiteral("ST-0002"));
        const QString odd =
            takes.create(QStringLiteral("full"), std::nullopt, {2026, 12, 1}, QStringLiteral("ST-0001"));
        takes.setStatus(done, QStringLiteral("completed"));
        takes.setStatus(odd, QStringLiteral("on_hold"));
        ScreenFixture ui(takes, QStringLiteral("en"), QSize(1280, 800), QStringLiteral("/stock-take"),
                         stockTakeListScreen);
        const QString card = QStringLiteral("stockTakeCard_");
        QTRY_COMPARE(visibleNamed(ui.screen(), card), (QStringList{counting, done, odd}));
        // The chip is part of each card and is only hidden for a full take, so the checks look at
        // whether it is visible and not at whether it exists. The same holds for the delete
        // button.
        QVERIFY(childNamed(ui.item(card + counting), QStringLiteral("stockTakeScopeChip"))->isVisible());
        QCOMPARE(plainTextOf(childNamed(childNamed(ui.item(card + counting), QStringLiteral("stockTakeScopeChip")),
                                        QStringLiteral("badgeLabel"))),
                 QStringLiteral("By Product"));
        QVERIFY(!childNamed(ui.item(card + done), QStringLiteral("stockTakeScopeChip"))->isVisible());
        QVERIFY(!ui.item(QStringLiteral("deleteStockTake_") + done)->isVisible());
        QVERIFY(ui.item(QStringLiteral("deleteStockTake_") + odd)->isVisible());
        QCOMPARE(plainTextOf(childNamed(childNamed(ui.item(card + odd), QStringLiteral("stockTakeStatus")),
                                        QStringLiteral("badgeLabel"))),
                 QStringLiteral("on_hold"));

        ui.click(QStringLiteral("statusFilterButton"));
        ui.click(QStringLiteral("statusFilter_completed"));
        QTRY_COMPARE(visibleNamed(ui.screen(), card), QStringList{done});
        // The filter is kept in the module's list state and not in the screen, so it outlives the
        // page and is still set when the list is opened again.
        QCOMPARE(takes.test.scope().module<StockTakeModule>().listState().statusFilter(), QStringLiteral("completed"));
        ui.click(QStringLiteral("statusFilterButton"));
        // The menu entry whose name ends at the underscore stands for no status and lifts the
        // filter, after which the three takes are back in their order by date.
        ui.click(QStringLiteral("statusFilter_"));
        QTRY_COMPARE(visibleNamed(ui.screen(), card), (QStringList{counting, done, odd}));

        Router &router = takes.test.scope().router();
        ui.click(card + odd);
        // That a tap does nothing cannot be waited for, so a short pause gives a wrong navigation
        // time to happen before the location is checked.
        QTest::qWait(50);
        QCOMPARE(router.location(), QStringLiteral("/stock-take"));
        ui.click(card + done);
        QTRY_COMPARE(router.location(), QStringLiteral("/stock-take/%1/report").arg(done));
        // The report was pushed on top of the list, so going back must succeed. The next tap waits
        // until the list's card is visible again, because a click during the change of page could
        // land elsewhere.
        QVERIFY(router.pop());
        QTRY_VERIFY(ui.item(card + counting) && ui.item(card + counting)->isVisible());
        ui.click(card + counting);
        QTRY_COMPARE(router.location(), QStringLiteral("/stock-take/%1/count").arg(counting));
    }

    void deleteAsksFirst_data()
    {
        // The rows name the dialog's two buttons and say whether the take is gone afterwards.
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("confirmed") << QStringLiteral("confirmAccept") << true;
        QTest::newRow("cancelled") << QStringLiteral("confirmCancel") << false;
    }

    // The question names the reference; a confirmed delete removes the take and says
    // "Stock take cancelled", a cancelled one keeps it. A completed take is refused.
    void deleteAsksFirst()
    {
        QFETCH(QString, button);
        QFETCH(bool, deleted);
        Takes takes;
        const QString id = takes.create(QStringLiteral("full"), std::nullopt, {2026, 12, 1}, QStringLiteral("ST-0042"));
        // The take is cancelled first, which shows that a cancelled take stays in the list and can
        // still be deleted. Cancelling sets a status; deleting removes the row.
        waitForTask(takes.writer().apply(id, stocktakekind::cancelAction));
        ScreenFixture ui(takes, QStringLiteral("en"), QSize(390, 844), QStringLiteral("/stock-take"),
                         stockTakeListScreen);
        ui.click(QStringLiteral("deleteStockTake_") + id);
        QTRY_VERIFY(ui.item(QStringLiteral("confirmMessage")));
        QCOMPARE(plainTextOf(ui.item(QStringLiteral("confirmMessage"))),
                 QStringLiteral("Are you sure you want to delete this stock take?\n\nST-0042"));
        answer(ui, button);
        if (deleted) {
            QTRY_VERIFY(!ui.item(QStringLiteral("stockTakeCard_") + id));
            QTRY_VERIFY(snackTexts(ui.window()).contains(QStringLiteral("Stock take cancelled")));
        } else {
            // With the question declined there is no change to wait for, so the pause gives an
            // unwanted delete time to reach the database before the take is looked up.
            QTest::qWait(50);
        }
        // getById gives nothing for a deleted take, so one comparison serves both rows: no take
        // when confirmed, the take when cancelled.
        QCOMPARE(!waitForTask(takes.repository().getById(id)), deleted);

        // The list offers no delete button on a completed take, so the refusal can only be reached
        // through a controller. This one belongs to no screen and is given the module directly.
        StockTakeListController controller(takes.test.scope().module<StockTakeModule>(), nullptr);
        QSignalSpy failed(&controller, &StockTakeListController::failed);
        const QString completed = takes.create(QStringLiteral("product"), QStringLiteral("p2"));
        // p2 is the only item of this take, so counting it is enough for the complete action to be
        // accepted.
        takes.count(completed, QStringLiteral("p2"), 2);
        waitForTask(takes.writer().apply(completed, stocktakekind::completeAction));
        // Starts after the question would have been answered, so no dialog is needed. The refusal
        // comes out of the failed signal, once, as its text.
        waitForTask(controller.deleteConfirmed(completed));
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toString(),
                 QStringLiteral("StockTakeValidationException: Completed stock takes cannot be deleted"));
    }

    void createsEachScope_data()
    {
        // The rows differ in what the scope needs before Start is enabled and in what is stored.
        // The last column is the number of items the new take gets.
        QTest::addColumn<QString>("scope");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("scopeValue");
        QTest::addColumn<std::optional<QString>>("storedNotes");
        QTest::addColumn<int>("items");
        // Notes made only of spaces trim to nothing and are stored as no notes, not as an empty
        // text. A full take covers the fixture's four products.
        QTest::newRow("full, notes of spaces")
            << QStringLiteral("full") << QStringLiteral("   ") << QString() << std::optional<QString>() << 4;
        // The notes lose the spaces around them but keep the one inside. None of the fixture's
        // products is in c1, so the take is created with no items, which is allowed.
        QTest::newRow("category") << QStringLiteral("category") << QStringLiteral(" Shelf A ") << QStringLiteral("c1")
                                  << std::optional<QString>(QStringLiteral("Shelf A")) << 0;
        // Ticked p2 first, then p1.
        QTest::newRow("products in ticking order")
            << QStringLiteral("product") << QString() << QStringLiteral("p2,p1") << std::optional<QString>() << 2;
    }

    // The screen proposes the first reference; Start creates the take with the scope's
    // value and the trimmed notes, then shows its count in place of the create screen.
    void createsEachScope()
    {
        QFETCH(QString, scope);
        QFETCH(QString, notes);
        QFETCH(QString, scopeValue);
        QFETCH(std::optional<QString>, storedNotes);
        QFETCH(int, items);
        Takes takes;
        // Tall enough for the whole form.
        ScreenFixture ui(takes, QStringLiteral("en"), QSize(1280, 1400), QStringLiteral("/stock-take/new"),
                         createScreen);
        // The controller is a child of the screen, so the test can ask it directly for what no
        // item shows, such as whether the reference is still being fetched.
        auto *form = ui.screen()->findChild<StockTakeCreateController *>();
        QVERIFY(form);
        // The next free reference is fetched after the screen has opened. Reading the field sooner
        // could find it empty. With no takes stored yet, the first one is ST-0001.
        QTRY_VERIFY(!form->referenceLoading());
        QCOMPARE(plainTextOf(ui.editor(QStringLiteral("stockTakeReferenceField"))), QStringLiteral("ST-0001"));
        ui.click(QStringLiteral("scopeChip_") + scope);
        QCOMPARE(form->scopeType(), scope);
        // A full take needs no further choice. The other two scopes must keep Start disabled until
        // a category or at least one product has been chosen.
        if (scope != u"full")
            QVERIFY(!ui.item(QStringLiteral("startCount"))->isEnabled());
        // The category is set on the controller and not through the drop-down, so this row covers
        // what is stored and not how the list of categories is operated.
        if (scope == u"category")
            form->setCategoryId(QStringLiteral("c1"));
        if (scope == u"product") {
            QTRY_VERIFY(ui.item(QStringLiteral("pickProduct_p1")));
            // Clicked in the order p2, p1, because the stored value must keep the order of ticking
            // ("p2,p1") and not the order in which the list shows the products.
            ui.click(QStringLiteral("pickProduct_p2"));
            ui.click(QStringLiteral("pickProduct_p1"));
            QTRY_COMPARE(plainTextOf(ui.item(QStringLiteral("chosenProductCount"))), QStringLiteral("2 Products"));
        }
        ui.type(QStringLiteral("stockTakeNotes"), notes);
        QTRY_VERIFY(ui.item(QStringLiteral("startCount"))->isEnabled());
        ui.click(QStringLiteral("startCount"));

        Router &router = takes.test.scope().router();
        QTRY_VERIFY(router.location().endsWith(QStringLiteral("/count")));
        // Nothing to go back to means that the count took the create screen's place. Otherwise
        // going back would lead to the form of a take that exists already.
        QVERIFY(!router.canPop());
        // The location splits at its slashes into an empty part, "stock-take", the id and "count".
        // Counting from 0, the id is part 2.
        const QString id = router.location().section(QLatin1Char('/'), 2, 2);
        const std::optional<StockTake> take = waitForTask(takes.repository().getById(id));
        QVERIFY(take);
        QCOMPARE(take->reference, QStringLiteral("ST-0001"));
        QCOMPARE(take->scopeType, scope);
        // A missing scope value counts as an empty one here, which is what the full row expects.
        // The notes are compared as they are, so there an empty text in place of none would fail.
        QCOMPARE(take->scopeValue.value_or(QString()), scopeValue);
        QCOMPARE(take->notes, storedNotes);
        // An untouched date is the current moment with its time of day, taken from the test's
        // clock, so the comparison can be exact. A date chosen in the picker is at midnight
        // instead.
        QCOMPARE(take->date, QDateTime(takes.test.clock().now().toLocalTime()));
        QCOMPARE(waitForTask(takes.repository().getItems(id)).size(), items);
        QTRY_VERIFY(snackTexts(ui.window()).contains(QStringLiteral("Stock take created successfully")));
    }

    // Switching the scope clears what the new scope does not use; the picker's own search
    // hides products without unticking them.
    void scopeSwitchesClear()
    {
        // Works on the controller alone, without a window, since the rules about switching scopes
        // are kept there.
        Takes takes;
        StockTakeCreateController form(takes.test.scope(), nullptr);
        form.setScopeType(QStringLiteral("product"));
        QVERIFY(!form.canStart());
        form.setProductChosen(QStringLiteral("p2"), true);
        form.setProductChosen(QStringLiteral("p1"), true);
        form.setProductChosen(QStringLiteral("s1"), true);
        // The search ignores case, so "P1" leaves just the row of p1. The three ticks stay, in the
        // order they were made, although two of the products are now hidden.
        form.setProductSearch(QStringLiteral("P1"));
        QTRY_COMPARE(form.products()->rowCount(), 1);
        QCOMPARE(form.chosenProductIds(),
                 (QStringList{QStringLiteral("p2"), QStringLiteral("p1"), QStringLiteral("s1")}));
        form.setProductChosen(QStringLiteral("p1"), false);
        QCOMPARE(form.chosenProductIds(), (QStringList{QStringLiteral("p2"), QStringLiteral("s1")}));
        // Leaving the product scope drops the ticks at once, so coming back starts with none and
        // Start is disabled again. Otherwise products chosen earlier could end up in the take
        // unnoticed.
        form.setScopeType(QStringLiteral("full"));
        form.setScopeType(QStringLiteral("product"));
        QCOMPARE(form.chosenCount(), 0);
        QVERIFY(!form.canStart());

        form.setScopeType(QStringLiteral("category"));
        form.setCategoryId(QStringLiteral("c2"));
        QVERIFY(form.canStart());
        // Setting the scope that is already set changes nothing, so tapping the same chip twice
        // does not lose the category. Going to another scope and back does.
        form.setScopeType(QStringLiteral("category"));
        QCOMPARE(form.categoryId(), QStringLiteral("c2"));
        form.setScopeType(QStringLiteral("product"));
        form.setScopeType(QStringLiteral("category"));
        QCOMPARE(form.categoryId(), QString());
        QVERIFY(!form.canStart());
    }

    // The picker opens on the chosen date and offers 1 January 2020 to tomorrow; a picked
    // day becomes the date at midnight.
    void datePickerLimits()
    {
        Takes takes;
        ScreenFixture ui(takes, QStringLiteral("en"), QSize(390, 844), QStringLiteral("/stock-take/new"), createScreen);
        auto *form = ui.screen()->findChild<StockTakeCreateController *>();
        QTRY_VERIFY(!form->referenceLoading());
        // The test's clock stands at 13 December 2026, and the dates below follow from it. The
        // last day on offer is one day later, the 14th.
        QCOMPARE(plainTextOf(ui.item(QStringLiteral("stockTakeDateText"))), QStringLiteral("2026/12/13"));
        ui.click(QStringLiteral("stockTakeDate"));
        // The picker is searched for as a plain object among the screen's children, and its limits
        // are read as properties, so the test depends on neither its layout nor its buttons.
        QObject *picker = ui.screen()->findChild<QObject *>(QStringLiteral("stockTakeDatePicker"));
        QVERIFY(picker);
        QTRY_VERIFY(picker->property("visible").toBool());
        QCOMPARE(picker->property("firstDate").toDate(), QDate(2020, 1, 1));
        QCOMPARE(picker->property("lastDate").toDate(), QDate(2026, 12, 14));
        // Three days of 86400 seconds bring the clock to the 16th, so tomorrow is the 17th. The
        // limit is worked out when asked for, which matters for a form left open past midnight.
        takes.test.clock().advanceSeconds(3 * 86400);
        QCOMPARE(form->pickerLastDate(), QDate(2026, 12, 17));
        // The day goes straight to the controller, as if picked. 29 February 2024 exists only
        // because 2024 is a leap year, and it has to come through unchanged.
        form->pickDate(QDate(2024, 2, 29));
        QCOMPARE(form->date(), QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
        QTRY_COMPARE(plainTextOf(ui.item(QStringLiteral("stockTakeDateText"))), QStringLiteral("2024/02/29"));
    }

    // A typed count is stored once its typing is finished (Enter, or the focus leaving), not
    // key by key, and the last write stays; plus and minus step by one (never below 0); a
    // count stored elsewhere replaces the field's text unless the text already reads as it;
    // an emptied field writes nothing.
    void countWritesAndResync()
    {
        Takes takes;
        const QString id = takes.create(QStringLiteral("product"), QStringLiteral("p1,p2"));
        const QString p2 = takes.item(id, QStringLiteral("p2")).id;
        ScreenFixture ui(takes, QStringLiteral("en"), QSize(390, 844), QStringLiteral("/stock-take/%1/count").arg(id),
                         countScreen);
        QQuickItem *card = nullptr;
        // The card and its field are held in variables for the whole test. A list that built its
        // cards anew at each stored count would leave these pointers dangling and would also take
        // the focus from a user who is typing.
        QTRY_VERIFY((card = ui.item(QStringLiteral("countCard_") + p2)));
        QQuickItem *field = childNamed(card, QStringLiteral("countField"));
        QCOMPARE(plainTextOf(field), QStringLiteral("0"));
        QVERIFY(!childNamed(card, QStringLiteral("countMinus"))->isEnabled());
        // Both helpers ask the database at each call. The second counts the rows waiting to be
        // synced, which shows writes that a look at the count alone would miss, such as the same
        // value stored twice.
        const auto stored = [&] { return takes.item(id, QStringLiteral("p2")).countedQuantity; };
        const auto queued = [&takes] { return waitForTask(takes.test.scope().syncQueueDao().getAll()).size(); };
        // Creating the take may have queued rows already, so later checks compare with this number
        // and not with 0.
        const qsizetype queuedAtFirst = queued();

        ui.click(field);
        QTRY_VERIFY(field->hasActiveFocus());
        // Selects the "0" in the field so that the typed keys replace it. Without this they would
        // be added to it.
        QTest::keyClick(ui.window(), Qt::Key_A, Qt::ControlModifier);
        typeKeys(ui.window(), "007");
        // Long enough for a write made at each key to show. Nothing may be stored or queued before
        // Enter, or a half-typed 70 would go out as a count of 7.
        QTest::qWait(50);
        QCOMPARE(stored(), 0.0);
        QCOMPARE(queued(), queuedAtFirst);
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_COMPARE(stored(), 7.0);
        // The stored 7 comes back to the field, but the text "007" already reads as 7 and is left
        // alone. Rewriting it would move the cursor under the user's hands. The badge then shows 7
        // - 2 = +5.0.
        QCOMPARE(plainTextOf(field), QStringLiteral("007"));
        QTRY_COMPARE(plainTextOf(childNamed(card, QStringLiteral("varianceBadge"))), QStringLiteral("+5.0"));
        QTest::keyClick(ui.window(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(ui.window(), Qt::Key_Backspace);
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTest::qWait(50);
        // The field stays empty and does not jump back to 7, while the stored count and the badge
        // keep the last value. An emptied field is taken as typing not yet done, not as a count of
        // 0.
        QCOMPARE(plainTextOf(field), QString());
        QCOMPARE(stored(), 7.0);
        QCOMPARE(plainTextOf(childNamed(card, QStringLiteral("varianceBadge"))), QStringLiteral("+5.0"));
        // The focus leaving finishes the typing as Enter does.
        typeKeys(ui.window(), "12");
        // Tab moves the focus on without Enter. The loss of focus is waited for first, because it
        // is what triggers the write; 12 - 2 then gives +10.0.
        QTest::keyClick(ui.window(), Qt::Key_Tab);
        QTRY_VERIFY(!field->hasActiveFocus());
        QTRY_COMPARE(stored(), 12.0);
        QTRY_COMPARE(plainTextOf(childNamed(card, QStringLiteral("varianceBadge"))), QStringLiteral("+10.0"));
        // Arabic digits are counts too.
        ui.click(field);
        QTRY_VERIFY(field->hasActiveFocus());
        QTest::keyClick(ui.window(), Qt::Key_A, Qt::ControlModifier);
        // These characters have no key code of their own here, so each is sent as an unknown key
        // that carries its text, which the field inserts. They read as 4.5, the middle one being
        // the Arabic decimal separator.
        for (const QChar digit : QStringLiteral("٤٫٥"))
            QTest::sendKeyEvent(QTest::Click, ui.window(), Qt::Key_unknown, QString(digit), Qt::NoModifier);
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_COMPARE(stored(), 4.5);
        // What is no plain number is refused under the field with the reason: nothing of it,
        // not even the number its first keys make, is stored or queued for the tenant, and
        // the text stays as typed.
        const qsizetype queuedBefore = queued();
        // The first keys of most of these make a number: "70.5." begins with 70.5, and "1e9" and
        // "1,5" with 1. Storing such a part would leave a count nobody meant, so the text must be
        // refused as a whole.
        for (const char *junk : {"70.5.", "1e9", "1,5", "-3"}) {
            const QString typed = QString::fromLatin1(junk);
            QTest::keyClick(ui.window(), Qt::Key_A, Qt::ControlModifier);
            typeKeys(ui.window(), junk);
            QTest::keyClick(ui.window(), Qt::Key_Return);
            QTRY_COMPARE(plainTextOf(field), typed);
            QTRY_VERIFY(childNamed(card, QStringLiteral("countError"))->isVisible());
            // The expected message is asked from NumberCheck for the same text, so the test ties
            // the field to that check and does not repeat its wording.
            QCOMPARE(plainTextOf(childNamed(card, QStringLiteral("countError"))),
                     NumberCheck::message(NumberCheck::amount(typed)));
            QTest::qWait(50);
            QCOMPARE(stored(), 4.5);
            QCOMPARE(queued(), queuedBefore);
        }
        // A valid count after the refusals is stored as usual, so an error does not leave the
        // field stuck.
        QTest::keyClick(ui.window(), Qt::Key_A, Qt::ControlModifier);
        typeKeys(ui.window(), "12");
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_COMPARE(stored(), 12.0);

        // The button steps from the stored 12 to 13 and updates the text too, since "12" no longer
        // reads as the stored count.
        ui.click(childNamed(card, QStringLiteral("countPlus")));
        QTRY_COMPARE(stored(), 13.0);
        QCOMPARE(plainTextOf(field), QStringLiteral("13"));

        // Written elsewhere (a pull, another screen): the card follows.
        waitForTask(takes.repository().updateItemCount(p2, 2.5));
        QTRY_COMPARE(plainTextOf(field), QStringLiteral("2.50"));
        // Minus takes one from the fraction as well, 2.5 to 1.5, without rounding to a whole
        // number first.
        ui.click(childNamed(card, QStringLiteral("countMinus")));
        QTRY_COMPARE(stored(), 1.5);
        QCOMPARE(plainTextOf(field), QStringLiteral("1.50"));
        waitForTask(takes.repository().updateItemCount(p2, 0.5));
        QTRY_COMPARE(plainTextOf(field), QStringLiteral("0.50"));
        // One less than 0.5 would be -0.5, so the count stops at 0, and there the button is
        // disabled, as it was at the start.
        ui.click(childNamed(card, QStringLiteral("countMinus")));
        QTRY_COMPARE(stored(), 0.0);
        QTRY_VERIFY(!childNamed(card, QStringLiteral("countMinus"))->isEnabled());

        // Writes started one after another without waiting: the last one stays.
        auto *counter = ui.screen()->findChild<StockTakeCountController *>();
        // Each call starts a write and returns before it is done. They have to take effect in the
        // order they were made; if 4 or 9 finished last, quick taps on plus could leave an old
        // count stored.
        for (const double count : {4.0, 9.0, 3.0})
            counter->writeCount(p2, count);
        QTRY_COMPARE(plainTextOf(field), QStringLiteral("3"));
        QCOMPARE(stored(), 3.0);
    }

    void varianceColoursOnCards_data()
    {
        QTest::addColumn<double>("counted");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("hue");
        QTest::addColumn<int>("matched");
        // p2 holds 2; p1 (10, uncounted, -10.0) keeps the other figure red.
        QTest::newRow("equal") << 2.0 << QStringLiteral("+0.0") << QStringLiteral("green") << 1;
        // The variance is the count less the stock of 2, so 3 gives +1.0. Any difference at all
        // makes matched 0, since p1 differs in each row.
        QTest::newRow("one over") << 3.0 << QStringLiteral("+1.0") << QStringLiteral("orange") << 0;
        QTest::newRow("two over") << 4.0 << QStringLiteral("+2.0") << QStringLiteral("orange") << 0;
        QTest::newRow("three over") << 5.0 << QStringLiteral("+3.0") << QStringLiteral("red") << 0;
        // A count of 0 is also what an uncounted item holds, so the badge reads 0 - 2 = -2.0
        // either way.
        QTest::newRow("two under") << 0.0 << QStringLiteral("-2.0") << QStringLiteral("orange") << 0;
        QTest::newRow("half over") << 2.5 << QStringLiteral("+0.5") << QStringLiteral("orange") << 0;
    }

    // The badge's text and colour follow the stored count; the bottom bar counts matched
    // and varying items over the whole take, also while a search hides them.
    void varianceColoursOnCards()
    {
        QFETCH(double, counted);
        QFETCH(QString, badge);
        QFETCH(QString, hue);
        QFETCH(int, matched);
        Takes takes;
        const QString id = takes.create(QStringLiteral("product"), QStringLiteral("p1,p2"));
        // Counted before the screen opens, so the badge has to come from the stored count and not
        // from anything typed.
        takes.count(id, QStringLiteral("p2"), counted);
        ScreenFixture ui(takes, QStringLiteral("en"), QSize(1280, 800), QStringLiteral("/stock-take/%1/count").arg(id),
                         countScreen);
        QQuickItem *card = nullptr;
        QTRY_VERIFY((card = ui.item(QStringLiteral("countCard_") + takes.item(id, QStringLiteral("p2")).id)));
        QQuickItem *label = childNamed(card, QStringLiteral("varianceBadge"));
        QTRY_COMPARE(plainTextOf(label), badge);
        QCOMPARE(label->property("color").value<QColor>(), StockTakeFacts::hue(hue, 600));
        auto *counter = ui.screen()->findChild<StockTakeCountController *>();
        counter->setSearching(true);
        // Hides both items, so that figures taken from the shown lines would turn to 0. They must
        // stay at 2 items in total, with the varying ones making up the rest beside the matched.
        counter->setSearch(QStringLiteral("nothing like it"));
        QTRY_VERIFY(ui.item(QStringLiteral("countNoData"))->isVisible());
        QCOMPARE(counter->totalItems(), 2);
        QCOMPARE(counter->matchedItems(), matched);
        QCOMPARE(counter->varianceItems(), 2 - matched);
        // Ending the search also drops its text, so both cards come back without the text being
        // cleared separately.
        counter->setSearching(false);
        QTRY_COMPARE(counter->shownCount(), 2);
    }

    // Completing asks first; a refusal keeps the user here with its text form, a success
    // shows the report in place of the count. A code that names no product of the take
    // searches by name; a scanner's code of a product of the take counts one more of it, a
    // scale label the weight it prints.
    void completeFromTheCount()
    {
        // p1 is counted before the screen opens and p2 is not, so the first attempt to complete
        // has a reason to be refused.
        Takes takes;
        const QString id = takes.create(QStringLiteral("product"), QStringLiteral("p1,p2"));
        takes.count(id, QStringLiteral("p1"), 10);
        ScreenFixture ui(takes, QStringLiteral("en"), QSize(390, 844), QStringLiteral("/stock-take/%1/count").arg(id),
                         countScreen);
        QTRY_VERIFY(ui.item(QStringLiteral("completeStockTake"))
                    && ui.item(QStringLiteral("completeStockTake"))->isVisible());
        auto *counter = ui.screen()->findChild<StockTakeCountController *>();
        // No product has the code "P2", so it becomes the text of a search that opens by itself.
        // The name is matched whatever its case, which leaves one card.
        counter->applyScannedCode(QStringLiteral("P2"));
        QVERIFY(counter->searching());
        QTRY_COMPARE(counter->shownCount(), 1);
        QTRY_VERIFY(snackTexts(ui.window()).contains(QStringLiteral("Scan Barcode: P2")));
        QCOMPARE(plainTextOf(ui.item(QStringLiteral("countSearchField"))), QStringLiteral("P2"));
        // An empty code is ignored. If it were taken as a search it would clear the one the user
        // has.
        counter->applyScannedCode(QString());
        QCOMPARE(counter->search(), QStringLiteral("P2"));
        // The desktop's scanner page hands back nothing: back on the count, nothing changed.
        Router &router = takes.test.scope().router();
        ui.click(QStringLiteral("countScanButton"));
        QTRY_COMPARE(router.routeName(), QStringLiteral("scanner"));
        QVERIFY(router.location().contains(QStringLiteral("mode=stockTake")));
        QVERIFY(router.pop());
        QTRY_COMPARE(router.routeName(), QStringLiteral("stock-take-count"));
        QTest::qWait(50);
        QCOMPARE(counter->search(), QStringLiteral("P2"));
        // A page that hands back a code (a camera's) makes it the search.
        ui.click(QStringLiteral("countScanButton"));
        QTRY_COMPARE(router.routeName(), QStringLiteral("scanner"));
        // The value given to pop is what the scanner page returns to the count, which treats it
        // like any other scanned code.
        QVERIFY(router.pop(QStringLiteral("P1")));
        QTRY_COMPARE(counter->search(), QStringLiteral("P1"));
        // p1 gets its code only after the take was made, so the scan must be matched with the
        // product as it is now. A code copied into the take at its start would not be found.
        ProductsCompanion coded;
        coded.code = QStringLiteral("6200000000011");
        waitForTask(takes.db.updateRow(takes.db.products(), QStringLiteral("p1"), coded));
        // This is a hand-held scanner's input, given to the shared scan input and not to the
        // scanner page. True means that someone took it, here the open count.
        QVERIFY(takes.test.scanInput().hand(QStringLiteral("6200000000011")));
        // One more than the 10 counted before. The search stays at "P1", because a code that
        // counts something must not also filter the list.
        QTRY_COMPARE(takes.item(id, QStringLiteral("p1")).countedQuantity, 11.0);
        // The list is checked for being empty first, since the last element of an empty list may
        // not be read. The message ends with the new count.
        QTRY_VERIFY(!snackTexts(ui.window()).isEmpty() && snackTexts(ui.window()).constLast().endsWith(u": 11"));
        QCOMPARE(counter->search(), QStringLiteral("P1"));

        ui.click(QStringLiteral("completeStockTake"));
        answer(ui, QStringLiteral("confirmAccept"));
        // Only p2 is uncounted, so one item remains. The sentence is compared whole because the
        // user sees the exception's own text form.
        QTRY_VERIFY(snackTexts(ui.window())
                        .contains(QStringLiteral(
                            "StockTakeValidationException: All items must be counted before completion. 1 items "
                            "remaining.")));
        // The button must become usable again after a refusal, and the take stays in_progress so
        // that counting can go on.
        QVERIFY(!counter->completing());
        QCOMPARE(waitForTask(takes.repository().getById(id))->status, QStringLiteral("in_progress"));

        // A scale label of a product kept by the kilogram counts the weight it prints.
        waitForTask(takes.db.transaction([](db::Connection &c) {
            // The unit is stored before p2 is pointed at it, so the product does not refer to a
            // unit that is not there yet.
            c.into(UnitsTable::instance())
                .insert(UnitsCompanion::insert({.id = QStringLiteral("kg"), .name = QStringLiteral("kg")}));
        }));
        ProductsCompanion weighed;
        weighed.code = QStringLiteral("01234");
        weighed.unitId = QStringLiteral("kg");
        waitForTask(takes.db.updateRow(takes.db.products(), QStringLiteral("p2"), weighed));
        QVERIFY(takes.test.scanInput().hand(QStringLiteral("2101234012345")));
        // The label holds p2's code 01234 and after it the digits 01234, which count as 1.234 kg.
        // p2 had no count, so that weight is the whole count.
        QTRY_COMPARE(takes.item(id, QStringLiteral("p2")).countedQuantity, 1.234);
        QTRY_VERIFY(snackTexts(ui.window()).constLast().endsWith(u": 1.234"));
        // Both items are counted by now, so only the answer to the question decides. Declining
        // leaves the take in_progress; accepting the same question afterwards completes it.
        ui.click(QStringLiteral("completeStockTake"));
        answer(ui, QStringLiteral("confirmCancel"));
        QTest::qWait(50);
        QCOMPARE(waitForTask(takes.repository().getById(id))->status, QStringLiteral("in_progress"));
        ui.click(QStringLiteral("completeStockTake"));
        answer(ui, QStringLiteral("confirmAccept"));
        QTRY_COMPARE(router.location(), QStringLiteral("/stock-take/%1/report").arg(id));
        // The report has taken the count's place, so going back cannot reopen the count of a take
        // that is finished.
        QVERIFY(!router.canPop());
        QTRY_VERIFY(ui.item(reportScreen));
        QTRY_VERIFY(snackTexts(ui.window()).contains(QStringLiteral("Stock take completed successfully")));
    }

    // Every snack bar ends after its duration, also the one announced by a page that has
    // gone; a new one replaces the one shown; a full-window route (the login screen after
    // sign-out) clears it at once.
    void snackBarsEnd()
    {
        Takes takes;
        const QString id = takes.create(QStringLiteral("product"), QStringLiteral("p1"));
        // The only item is counted, so completing succeeds later in the test. That the count of 1
        // differs from the stock of 10 does not matter: completing asks for counts, not for
        // matches.
        takes.count(id, QStringLiteral("p1"), 1);
        ScreenFixture ui(takes, QStringLiteral("en"), QSize(390, 844), QStringLiteral("/stock-take/%1/count").arg(id),
                         countScreen);
        QTRY_VERIFY(ui.item(QStringLiteral("completeStockTake"))
                    && ui.item(QStringLiteral("completeStockTake"))->isVisible());
        QQmlEngine *engine = qmlEngine(ui.window());
        // The host is a QML singleton, so each engine has its own. It is fetched from the window's
        // engine by its registered type; another instance would take messages that never show in
        // this window.
        auto *host =
            engine->singletonInstance<SnackBarHost *>(qmlTypeId("Ledrova.Layers.Shared", 1, 0, "SnackBarHost"));
        QVERIFY(host);
        // A minute is far longer than the test waits, so this message can only go by being
        // replaced. That the list then holds one text shows that the new one does not stack or
        // queue behind it.
        host->announce(QStringLiteral("First"), 0, 60000);
        QTRY_COMPARE(snackTexts(ui.window()), QStringList{QStringLiteral("First")});
        auto *counter = ui.screen()->findChild<StockTakeCountController *>();
        QVERIFY(counter);
        counter->applyScannedCode(QStringLiteral("P1")); // the count page's own snack bar
        QTRY_COMPARE(snackTexts(ui.window()), QStringList{QStringLiteral("Scan Barcode: P1")});

        ui.click(QStringLiteral("completeStockTake"));
        answer(ui, QStringLiteral("confirmAccept"));
        QTRY_VERIFY(ui.item(reportScreen));
        QTRY_COMPARE(snackTexts(ui.window()), QStringList{QStringLiteral("Stock take completed successfully")});
        // The page that announced this message was replaced by the report at the same moment. The
        // message still has to run out, so its timer cannot belong to that page.
        QTRY_VERIFY_WITH_TIMEOUT(snackTexts(ui.window()).isEmpty(), 5000);

        host->announce(QStringLiteral("Second"), 0, 60000);
        QTRY_COMPARE(snackTexts(ui.window()), QStringList{QStringLiteral("Second")});
        QVERIFY(takes.test.scope().router().go(QStringLiteral("/login")));
        // Checked without waiting: the host must have dropped the message by the time the
        // navigation returns. The visible bar may take up to a second more to go, still far short
        // of its minute.
        QVERIFY(!host->current());
        QTRY_COMPARE_WITH_TIMEOUT(snackTexts(ui.window()), QStringList(), 1000);
    }

    // Cancelling asks first, then closes the count: back to the list it was opened from,
    // or to the list when nothing lies beneath.
    void cancelFromTheCount()
    {
        Takes takes;
        const QString id = takes.create(QStringLiteral("product"), QStringLiteral("p1"));
        ScreenFixture ui(takes, QStringLiteral("en"), QSize(1280, 800), QStringLiteral("/stock-take/%1/count").arg(id),
                         countScreen);
        auto *counter = ui.screen()->findChild<StockTakeCountController *>();
        // Set up before the cancel, since a spy records only what is emitted after it is made. It
        // keeps its own list, which can still be read when the count page has closed.
        QSignalSpy cancelled(counter, &StockTakeCountController::cancelled);
        // The question is opened through the controller, with the screen passed along. Nothing is
        // cancelled until it is accepted.
        counter->cancel(ui.screen());
        QTRY_VERIFY(ui.item(QStringLiteral("confirmMessage")));
        QCOMPARE(plainTextOf(ui.item(QStringLiteral("confirmMessage"))),
                 QStringLiteral("Are you sure you want to cancel this stock take?"));
        answer(ui, QStringLiteral("confirmAccept"));
        // The count was opened directly and has no page beneath it, so closing it leads to the
        // list. The take itself is kept with the status cancelled.
        QTRY_COMPARE(takes.test.scope().router().location(), QStringLiteral("/stock-take"));
        QCOMPARE(cancelled.size(), 1);
        QCOMPARE(waitForTask(takes.repository().getById(id))->status, QStringLiteral("cancelled"));
    }

    // A zero sum shows without a sign: no "Shortage -0.0".
    void reportZeroSumsHaveNoSign()
    {
        // 13 counted of 10 gives a surplus of 3 and no shortage. Putting a minus before a shortage
        // of 0 would produce "-0.0".
        Takes takes;
        const QString id = takes.create(QStringLiteral("product"), QStringLiteral("p1"));
        takes.count(id, QStringLiteral("p1"), 13);
        ScreenFixture ui(takes, QStringLiteral("en"), QSize(390, 844), QStringLiteral("/stock-take/%1/report").arg(id),
                         reportScreen);
        QTRY_VERIFY(ui.item(QStringLiteral("reportSummary")) && ui.item(QStringLiteral("reportSummary"))->isVisible());
        // Reads the figure inside one summary card. The cards share the name of their value label,
        // so the search has to begin at the card.
        const auto value = [&](const char *card) {
            return plainTextOf(childNamed(ui.item(QLatin1StringView(card)), QStringLiteral("summaryValue")));
        };
        QCOMPARE(value("summarySurplus"), QStringLiteral("+3.0"));
        QCOMPARE(value("summaryShortage"), QStringLiteral("0.0"));
    }

    // The rows come from the shared list of languages and window sizes, which the test fetches as
    // its language and size columns.
    void reportSums_data() { RootWindow::addScreenshotRows(); }

    // Variances +3, -2, 0 and 0: the figures over every item whatever the filter; the
    // phone leaves out the variance-items and total-variance cards.
    void reportSums()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        Takes takes;
        const QString id = takes.create(QStringLiteral("product"), QStringLiteral("p1,p2,s1,s2"));
        // Only p1 is counted: 13 - 10 = +3. p2 stays at 0 of 2, which is -2, and the services stay
        // at 0 of 0, so they count as matched without having been counted.
        takes.count(id, QStringLiteral("p1"), 13);
        ScreenFixture ui(takes, language, size, QStringLiteral("/stock-take/%1/report").arg(id), reportScreen);
        QTRY_VERIFY(ui.item(QStringLiteral("reportSummary")) && ui.item(QStringLiteral("reportSummary"))->isVisible());
        const auto value = [&](const char *card) {
            return plainTextOf(childNamed(ui.item(QLatin1StringView(card)), QStringLiteral("summaryValue")));
        };
        QCOMPARE(value("summaryTotalItems"), QStringLiteral("4"));
        QCOMPARE(value("summaryMatchedItems"), QStringLiteral("2"));
        // The phone layout hides this card and the one for the total variance but still fills
        // them, so their figures can be checked at each size.
        QCOMPARE(value("summaryVarianceItems"), QStringLiteral("2"));
        QCOMPARE(value("summaryTotalVariance"), QStringLiteral("5.0"));
        QCOMPARE(value("summarySurplus"), QStringLiteral("+3.0"));
        QCOMPARE(value("summaryShortage"), QStringLiteral("-2.0"));
        // From a width of 600 the report uses its wide layout: a column header over rows. Below
        // that each line is a card of its own, so the lines are counted by a different name.
        const bool tablet = size.width() >= 600;
        QCOMPARE(ui.item(QStringLiteral("summaryVarianceItems"))->isVisible(), tablet);
        QCOMPARE(ui.item(QStringLiteral("summaryTotalVariance"))->isVisible(), tablet);
        QCOMPARE(ui.item(QStringLiteral("reportColumnHeader"))->isVisible(), tablet);
        const QString line = tablet ? QStringLiteral("reportRow") : QStringLiteral("reportCard");
        QTRY_COMPARE(visibleNamed(ui.screen(), line).size(), 4);

        ui.click(QStringLiteral("reportFilter_variance"));
        QTRY_COMPARE(visibleNamed(ui.screen(), line).size(), 2);
        // With the filter on, only p1 and p2 are listed, yet the matched figure is still 2,
        // because the summary is taken from the whole take.
        QCOMPARE(value("summaryMatchedItems"), QStringLiteral("2"));
        ui.click(QStringLiteral("reportFilter_matched"));
        QTRY_COMPARE(visibleNamed(ui.screen(), line).size(), 2);
        QVERIFY(!ui.item(QStringLiteral("reportNoLines"))->isVisible());
        LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
    }

    // A take whose every item varies shows no line under "Matched", while the figures stay;
    // an id that matches no take says so.
    void reportEmptyStates()
    {
        // p1 stays uncounted, so its variance is 0 - 10 = -10. It is the only item, which leaves
        // nothing under "Matched" and a surplus of 0, shown without a plus.
        Takes takes;
        const QString id = takes.create(QStringLiteral("product"), QStringLiteral("p1"));
        ScreenFixture ui(takes, QStringLiteral("en"), QSize(390, 844), QStringLiteral("/stock-take/%1/report").arg(id),
                         reportScreen);
        QTRY_VERIFY(ui.item(QStringLiteral("reportFilter_matched")));
        QCOMPARE(plainTextOf(ui.item(QStringLiteral("reportFilter_matched"))), QStringLiteral("Matched (0)"));
        QCOMPARE(plainTextOf(childNamed(ui.item(QStringLiteral("summarySurplus")), QStringLiteral("summaryValue"))),
                 QStringLiteral("0.0"));
        ui.click(QStringLiteral("reportFilter_matched"));
        QTRY_VERIFY(ui.item(QStringLiteral("reportNoLines"))->isVisible());
        QVERIFY(ui.item(QStringLiteral("reportSummary"))->isVisible());

        // The new report is pushed over the first, and both pages hold a not-found text, hidden in
        // the first. That makes two in the window, and the last belongs to the page on top.
        QVERIFY(takes.test.scope().router().push(QStringLiteral("/stock-take/nothing/report")));
        QTRY_VERIFY(findQuickItems(ui.window()->contentItem(), QStringLiteral("reportNotFound")).size() == 2);
        QTRY_VERIFY(findQuickItems(ui.window()->contentItem(), QStringLiteral("reportNotFound")).last()->isVisible());
    }

    void namesAndDatesFollowTheLanguage_data() { RootWindow::addScreenshotRows(); }

    // The count and the report show each line by its product's name in the screen's language
    // (p1's Arabic name on an Arabic screen; p2, without one, by the name its line stored,
    // which stays as stored); the list and the report show the take's date as the app's other
    // dates do.
    void namesAndDatesFollowTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        Takes takes;
        const QString id = takes.createOfTeaInArabic({2026, 12, 17});
        const bool inArabic = language == u"ar";
        // The date keeps the order year, month, day in both languages. Only the digits change, to
        // the Arabic ones.
        const QString day = inArabic ? QStringLiteral("٢٠٢٦/١٢/١٧") : QStringLiteral("2026/12/17");
        const QString tea = inArabic ? QStringLiteral("شاي") : QStringLiteral("p1");

        ScreenFixture ui(takes, language, size, QStringLiteral("/stock-take"), stockTakeListScreen);
        QTRY_VERIFY(ui.item(QStringLiteral("stockTakeCard_") + id));
        QCOMPARE(ui.item(QStringLiteral("stockTakeCard_") + id)->property("dayText").toString(), day);

        // Pages are pushed one over another here, so the list stays beneath the count and the
        // count beneath the report.
        QVERIFY(takes.test.scope().router().push(QStringLiteral("/stock-take/%1/count").arg(id)));
        const QString teaCard = QStringLiteral("countCard_") + takes.item(id, QStringLiteral("p1")).id;
        QTRY_VERIFY(ui.item(teaCard));
        QTRY_COMPARE(ui.item(teaCard)->property("productName").toString(), tea);
        // p2 has no Arabic name, so on an Arabic screen too it falls back to the name stored in
        // its line and is never left blank.
        QCOMPARE(ui.item(QStringLiteral("countCard_") + takes.item(id, QStringLiteral("p2")).id)
                     ->property("productName")
                     .toString(),
                 QStringLiteral("p2"));
        // The translated name is found when the line is shown. The line itself keeps the name it
        // was created with, so switching the language later changes nothing stored.
        QCOMPARE(takes.item(id, QStringLiteral("p1")).productName, QStringLiteral("p1"));

        QVERIFY(takes.test.scope().router().push(QStringLiteral("/stock-take/%1/report").arg(id)));
        QTRY_VERIFY(ui.item(QStringLiteral("reportSummary")) && ui.item(QStringLiteral("reportSummary"))->isVisible());
        auto *report = findQuickItem(ui.window()->contentItem(), reportScreen)->findChild<StockTakeReport *>();
        // The names are sorted because this test is about which names appear and not about their
        // order, which may depend on the language.
        const auto names = [report] {
            QStringList shown;
            for (const QVariant &line : report->shownLines())
                shown << line.toMap().value(QStringLiteral("productName")).toString();
            shown.sort();
            return shown;
        };
        QStringList expected{tea, QStringLiteral("p2")};
        // The Arabic name sorts after "p2" while "p1" sorts before it, so the expected list has to
        // be sorted in the same way as the shown one.
        expected.sort();
        QTRY_COMPARE(names(), expected);
        QCOMPARE(plainTextOf(ui.item(QStringLiteral("reportDate"))), day);
    }

    void everyControlIsNamed_data() { RootWindow::addScreenshotRows(); }

    // Every screen names every control, in both languages and both layouts; the products to
    // pick show by the names of the screen's language.
    void everyControlIsNamed()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        Takes takes;
        const QString id = takes.createOfTeaInArabic();
        ScreenFixture ui(takes, language, size, QStringLiteral("/stock-take"), stockTakeListScreen);
        QTRY_VERIFY(ui.item(QStringLiteral("stockTakeCard_") + id));
        // The check starts at the window's content, so it covers what surrounds the page as well
        // as the page itself. It is run again after each step that brings in new controls.
        const auto audit = [&] { LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem()); };
        audit();
        QVERIFY(takes.test.scope().router().push(QStringLiteral("/stock-take/new")));
        QTRY_VERIFY(ui.item(createScreen) && ui.item(QStringLiteral("stockTakeReferenceField"))
                    && ui.item(QStringLiteral("stockTakeReferenceField"))->isVisible());
        // The category field appears only under its scope and the product list only under the
        // other, so the create screen is audited once in each state.
        ui.click(QStringLiteral("scopeChip_category"));
        QTRY_VERIFY(ui.item(QStringLiteral("stockTakeCategory"))
                    && ui.item(QStringLiteral("stockTakeCategory"))->isVisible());
        audit();
        ui.click(QStringLiteral("scopeChip_product"));
        QTRY_VERIFY(ui.item(QStringLiteral("pickProduct_p1")));
        QCOMPARE(ui.item(QStringLiteral("pickProduct_p1"))->property("text").toString(),
                 language == u"ar" ? QStringLiteral("شاي") : QStringLiteral("p1"));
        QCOMPARE(ui.item(QStringLiteral("pickProduct_p2"))->property("text").toString(), QStringLiteral("p2"));
        audit();
        QVERIFY(takes.test.scope().router().push(QStringLiteral("/stock-take/%1/count").arg(id)));
        QTRY_VERIFY(ui.item(QStringLiteral("countCard_") + takes.item(id, QStringLiteral("p1")).id));
        audit();
        QVERIFY(takes.test.scope().router().push(QStringLiteral("/stock-take/%1/report").arg(id)));
        QTRY_VERIFY(ui.item(QStringLiteral("reportSummary")) && ui.item(QStringLiteral("reportSummary"))->isVisible());
        audit();
    }

    void screenshots_data() { RootWindow::addScreenshotRows(); }

    void screenshots()
    {
        // Supplies the name, language and size that the rest of the test uses. The name begins
        // each picture's file name, which keeps the rows from overwriting one another.
        LEDROVA_SCREENSHOT_ROW(name, QStringLiteral("stock-take"));
        Takes takes;
        const QString id = takes.create(QStringLiteral("product"), QStringLiteral("p1,p2,s1"), {2026, 12, 10},
                                        QStringLiteral("ST-0002"));
        // With these counts the pictures show the three variance colours: p1 is +3 in red, p2 is
        // -1 in orange, and s1 is 0 of 0 in green.
        takes.count(id, QStringLiteral("p1"), 13);
        takes.count(id, QStringLiteral("p2"), 1);
        const QString done = takes.create(QStringLiteral("category"), QStringLiteral("c1"), {2026, 12, 1});
        // Set directly, so the list shows a second status beside the take in progress, and a card
        // without a delete button.
        takes.setStatus(done, QStringLiteral("completed"));
        ScreenFixture ui(takes, language, size, QStringLiteral("/stock-take"), stockTakeListScreen);
        QTRY_VERIFY(ui.item(QStringLiteral("stockTakeCard_") + id));
        ui.saveScreenshot(name + QStringLiteral("-list.png"), 100);
        QVERIFY(takes.test.scope().router().push(QStringLiteral("/stock-take/new")));
        QTRY_VERIFY(ui.item(QStringLiteral("stockTakeReferenceField"))
                    && ui.item(QStringLiteral("stockTakeReferenceField"))->isVisible());
        ui.click(QStringLiteral("scopeChip_category"));
        // The create screen was pushed over the list, so it is looked up from the window's root.
        // The category is set on its controller, so no drop-down lies open over the picture.
        findQuickItem(ui.window()->contentItem(), createScreen)
            ->findChild<StockTakeCreateController *>()
            ->setCategoryId(QStringLiteral("c1"));
        QTRY_VERIFY(ui.item(QStringLiteral("stockTakeCategory"))
                    && ui.item(QStringLiteral("stockTakeCategory"))->isVisible());
        ui.saveScreenshot(name + QStringLiteral("-create-category.png"), 100);
        ui.click(QStringLiteral("scopeChip_product"));
        QTRY_VERIFY(ui.item(QStringLiteral("pickProduct_p1")));
        ui.click(QStringLiteral("pickProduct_p2"));
        ui.saveScreenshot(name + QStringLiteral("-create.png"), 100);
        QVERIFY(takes.test.scope().router().push(QStringLiteral("/stock-take/%1/count").arg(id)));
        QTRY_VERIFY(ui.item(QStringLiteral("countCard_") + takes.item(id, QStringLiteral("p1")).id));
        ui.saveScreenshot(name + QStringLiteral("-count.png"), 100);
        auto *counter = findQuickItem(ui.window()->contentItem(), countScreen)->findChild<StockTakeCountController *>();
        counter->setSearching(true);
        // "p" occurs in p1 and p2 but not in s1, so two of the three cards remain. Waiting for
        // that count keeps the picture from being taken before the filter has worked.
        counter->setSearch(QStringLiteral("p"));
        QTRY_COMPARE(counter->shownCount(), 2);
        ui.saveScreenshot(name + QStringLiteral("-count-search.png"), 100);
        QVERIFY(takes.test.scope().router().push(QStringLiteral("/stock-take/%1/report").arg(id)));
        QTRY_VERIFY(ui.item(QStringLiteral("reportSummary")) && ui.item(QStringLiteral("reportSummary"))->isVisible());
        ui.saveScreenshot(name + QStringLiteral("-report.png"), 100);
    }
};

LEDROVA_TEST_MAIN(TestStockTakeScreens)
#include "tst_stock_take_screens.moc"
