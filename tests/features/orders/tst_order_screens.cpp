// The order screens in the root window offscreen: the status and source pills, the list
// with its banner, chips, days and kept filters, the card's figures, the swipe to a sales
// return, the detail with its buttons by status, status dialog and reprint, and the refund
// screen with its limits and busy flag. With LEDROVA_SCREENSHOT_DIR set, screenshots() writes
// the screens in English and Arabic at both widths there.

#include "../vouchers/voucher_screen.h"
#include "core/auth/current_user_profile_notifier.h"
#include "core/db/database.h"
#include "core/documents/document_kind.h"
#include "core/documents/document_statuses.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/language_installer.h"
#include "core/l10n/locale_notifier.h"
#include "core/router/router.h"
#include "core/theme/font_loader.h"
#include "core/theme/status_colors.h"
#include "core/utils/formatters.h"
#include "features/orders/data/order_kind.h"
#include "features/orders/orders_module.h"
#include "features/orders/providers/order_facts.h"
#include "features/orders/providers/order_list_state.h"
#include "features/orders/providers/refund_controller.h"
#include "features/orders/providers/refund_state.h"
#include "features/returns/providers/return_items_list.h"
#include "features/returns/returns_module.h"
#include "features/settings/providers/printer_settings.h"
#include "features/settings/providers/settings_preferences.h"
#include "features/settings/settings_module.h"
#include "support/accessibility_audit.h"
#include "support/fake_network_printer.h"
#include "support/quick_items.h"
#include "support/shop_database.h"
#include "support/test_environment.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"
#include "support/zone_for_test.h"

#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <nlohmann/json.hpp>

using namespace Qt::StringLiterals;

namespace {

// Names of the screens expected at each location. everyControlIsNamed and screenshots also compare
// against them to choose the extra steps for a screen.
const QString listScreen = u"orderListScreen"_s;
const QString detailScreen = u"orderDetailScreen"_s;
const QString refundScreen = u"refundScreen"_s;

// Seconds since the epoch for a day of December 2026, in UTC: at(13, 9) is 09:00 UTC on the 13th,
// which a device in Riyadh shows as 12:00.
qint64 at(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, 12, day), QTime(hour, minute), Qt::UTC).toSecsSinceEpoch();
}

// A shop with tea (10 in stock) and sugar (5), the customer Sara ("سارة", server id 77) and, on the
// fixed clock's day (13 December 2026), orders made as the tests need them.
struct Shop : ShopDatabase
{
    // The sales return form would take the handed lines as it opens; here the handover is
    // what is checked (the return screens' test checks the taking).
    Shop() : Shop(TestScopeOptions::withoutScreensOf(u"returns"_s)) { }
    // The stock set here is the base of later checks: tea starts at 10, so a refund of 2 must
    // leave 12 and a refund of 1 must leave 11.
    explicit Shop(TestScopeOptions options) : ShopDatabase(std::move(options))
    {
        sql(u"INSERT INTO products (id, name, selling_price, purchase_price, quantity) VALUES "
            "('tea', 'Tea', 10, 6, 10), ('sugar', 'Sugar', 4, 3, 5)"_s);
        // The server id differs from the local one so that orders can name the customer either
        // way: theDetailShowsTheOrder uses '77', theDetailNamesInTheScreensLanguage uses 'sara',
        // and both expect Sara.
        sql(u"INSERT INTO contacts (id, server_id, name, name_ar, is_customer) VALUES ('sara', '77', 'Sara', 'سارة', 1)"_s);
    }
    // An order of `status` with its lines (product, quantity, price, cost, tax), made at
    // `when`; extra columns as SQL text ("payment_method = 'card'").
    QString order(const QString &id, const QString &status, double amount, qint64 when,
                  const QList<std::tuple<const char *, double, double, double, double>> &lines = {},
                  const QString &extra = {})
    {
        // The values are put into the SQL as text, so ids and statuses must hold no single quote.
        sql(u"INSERT INTO orders (id, order_amount, order_status, created_at) VALUES ('%1', %2, '%3', %4)"_s.arg(id)
                .arg(amount)
                .arg(status)
                .arg(when));
        // The extra text is a comma-separated list of assignments, run as an update once the row
        // exists. It can therefore set columns the insert leaves out, or several at once.
        if (!extra.isEmpty())
            sql(u"UPDATE orders SET %1 WHERE id = '%2'"_s.arg(extra, id));
        // Line ids count from zero within the order: the two lines of order o are o-0 and o-1.
        int n = 0;
        for (const auto &[product, quantity, price, cost, tax] : lines) {
            // The id fills both places of %1, the line's own id and its order. A product other
            // than tea is stored under the name Sugar. The lines leave stock alone:
            // aRefundFromTheDetail sells 2 of the 10 teas this way and still expects 10 + 2 = 12
            // after the refund.
            sql(u"INSERT INTO order_items (id, order_id, product_id, product_name, quantity, price, purchase_price, "
                "tax) VALUES ('%1-%2', '%1', '%3', '%4', %5, %6, %7, %8)"_s.arg(id)
                    .arg(n++)
                    .arg(QLatin1StringView(product))
                    .arg(QLatin1StringView(product) == "tea"_L1 ? u"Tea"_s : u"Sugar"_s)
                    .arg(quantity)
                    .arg(price)
                    .arg(cost)
                    .arg(tax));
        }
        return id;
    }
    // The order must exist, since the first row of the result is read without a check. The value
    // comes from the table, not from the screen, so it tells what was really stored.
    QString status(const QString &id)
    {
        return waitForTask(db.run([id](db::Connection &connection) {
            return connection.rawSelect(u"SELECT order_status FROM orders WHERE id = ?"_s, db::sqlValues(id))
                .first()
                .read<QString>(u"order_status"_s);
        }));
    }
    // The query has to name its result column n, as in SELECT COUNT(*) AS n.
    qint64 count(const QString &query)
    {
        return waitForTask(db.run([query](db::Connection &connection) {
            return connection.rawSelect(query, {}).first().read<qint64>(u"n"_s);
        }));
    }
    // These are the objects the open screens work with too: a range or a reason set here shows on
    // the screen, and the choices outlive a Screen that is closed.
    OrderListState &listState() { return scope.module<OrdersModule>().listState(); }
    RefundState &refundState() { return scope.module<OrdersModule>().refundState(); }
    // The permission hangs on "returns" being among the role's modules; the rest of the profile is
    // the same both ways, so a difference on the screen comes from that entry.
    void allowReturns(bool allowed)
    {
        const nlohmann::ordered_json modules =
            allowed ? nlohmann::ordered_json::array({"returns", "order"}) : nlohmann::ordered_json::array({"order"});
        waitForTask(scope.currentUserProfile().setFromApiResponse({{"id", 7},
                                                                   {"f_name", "Mona"},
                                                                   {"l_name", "Haddad"},
                                                                   {"email", "mona@shop.test"},
                                                                   {"role_id", 3},
                                                                   {"role", {{"id", 3}, {"modules", modules}}}}));
    }
};

// Works on the scope of the given Shop, so the Shop must outlive it. Tests declare the shop first,
// and use a block where a screen has to close before the next one opens.
class Screen : public VoucherScreen
{
public:
    Screen(Shop &shop, const QString &location, const QString &screenName, const QString &language = u"en"_s,
           QSize size = QSize(1280, 844)) :
        VoucherScreen(shop.scope, location, screenName, language, size)
    {
    }
    // The order ids of the visible cards in list order: visibleNamed gives what follows the
    // prefix, so orderCard_p13 comes back as p13.
    QStringList cards() const { return visibleNamed(screen(), u"orderCard_"_s); }
    // The names come in the order of this list, not of the layout, so expected lists must read
    // print, change, refund.
    QStringList actions() const
    {
        QStringList found;
        for (const QString &name : {u"printButton"_s, u"changeStatusButton"_s, u"refundButton"_s}) {
            if (shown(name))
                found.append(name);
        }
        return found;
    }
    // Waits until this text is the sole snack; another one still showing keeps it waiting.
    void expectSnack(const QString &text) { QTRY_COMPARE(snacks(), QStringList{text}); }
};

} // namespace

// The screen tests share one path: orders are written straight into a Shop, a Screen opens a route
// on it, controls are found by object name, and the result is read from the screen, the database
// or the shared state. Reads run asynchronously, so the first look at something new uses a QTRY
// macro; a plain QCOMPARE after it relies on the value having arrived along with the one waited
// for.
class TestOrderScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the other slots, and runs none of them if it fails.
    void initTestCase() { QVERIFY(FontLoader::loadBundledFonts()); }

    // The pill of each status: its label and colour family, compared in lower case.
    void statusPills_data()
    {
        // Some statuses share a colour and differ by label alone: confirmed and processing are
        // blue, delivered and completed green, pending and refunded amber. Note that the label of
        // refunded is Refund.
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("family");
        QTest::newRow("pending") << u"pending"_s << u"Pending"_s << QColor(0xF59E0B);
        QTest::newRow("confirmed") << u"confirmed"_s << u"Confirmed"_s << QColor(0x3B82F6);
        QTest::newRow("processing") << u"processing"_s << u"Processing"_s << QColor(0x3B82F6);
        QTest::newRow("delivered") << u"delivered"_s << u"Delivered"_s << QColor(0x22C55E);
        QTest::newRow("Completed, capitalised") << u"Completed"_s << u"Completed"_s << QColor(0x22C55E);
        QTest::newRow("cancelled") << u"cancelled"_s << u"Cancelled"_s << QColor(0xEF4444);
        QTest::newRow("refunded") << u"refunded"_s << u"Refund"_s << QColor(0xF59E0B);
        // A status outside the known ones shows its stored text unchanged, on a grey of its own.
        QTest::newRow("unknown: as stored") << u"on_hold"_s << u"on_hold"_s << QColor(0x64748B);
    }
    // The expected background and foreground are resolved from the family colour by StatusColors,
    // so the test fixes which family a status belongs to and leaves the exact shades free to
    // change.
    void statusPills()
    {
        QFETCH(QString, status);
        QFETCH(QColor, family);
        const DocumentKind kind = orderkind::make();
        // The third argument chooses the language of the label: false gives the English one here,
        // true the Arabic one at the end of the test.
        const documentstatus::Look pill = documentstatus::look(kind, status, false, Brightness::Light);
        QTEST(pill.label, "label");
        const StatusColorPair colours = StatusColors::resolve(family, Brightness::Light);
        QCOMPARE(pill.badge.background, colours.background);
        QCOMPARE(pill.badge.foreground, colours.foreground);
        QCOMPARE(documentstatus::look(kind, u"pending"_s, true, Brightness::Dark).label, u"قيد الانتظار"_s);
    }

    // The source pill (none for exactly "pos") and the card's box colour.
    void sourcePills_data()
    {
        // Known sources are matched whatever their case (POS_WEB, Online), but the pill is hidden
        // by exact match: pos has none while POS shows one. Sources without a colour of their own
        // take the same teal box as pos.
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("box");
        QTest::newRow("empty") << u""_s << u""_s << QColor(0x14B8A6);
        QTest::newRow("pos") << u"pos"_s << u""_s << QColor(0x14B8A6);
        QTest::newRow("POS is shown") << u"POS"_s << u"POS"_s << QColor(0x14B8A6);
        QTest::newRow("mobile") << u"pos_mobile"_s << u"Mobile"_s << QColor(0x3B82F6);
        QTest::newRow("web") << u"POS_WEB"_s << u"Web"_s << QColor(0x8B5CF6);
        QTest::newRow("online store") << u"online_store"_s << u"Online"_s << QColor(0xF97316);
        QTest::newRow("online") << u"Online"_s << u"Online"_s << QColor(0xF97316);
        QTest::newRow("other") << u"kiosk"_s << u"kiosk"_s << QColor(0x14B8A6);
    }
    // A badge map without a label reads as an empty string too, so the rows without a pill pass
    // whether the map is empty or its label is.
    void sourcePills()
    {
        QFETCH(QString, source);
        QTEST(OrderFacts::sourceBadge(source, false).value(u"label"_s).toString(), "label");
        QTEST(OrderFacts::sourceColour(source), "box");
    }

    // The source pill speaks the screen's language.
    void sourcePillsFollowTheLanguage()
    {
        TestScope test;
        // Declared after the scope whose locale it takes, so it is destroyed first. The flag given
        // to sourceBadge stays false throughout: the words change through the installed language
        // alone.
        LanguageInstaller installer(test.scope().locale());
        switchLanguage(test.scope(), u"ar"_s);
        QCOMPARE(OrderFacts::sourceBadge(u"online"_s, false).value(u"label"_s).toString(), u"عبر الإنترنت"_s);
        QCOMPARE(OrderFacts::sourceBadge(u"pos_mobile"_s, false).value(u"label"_s).toString(), u"الجوال"_s);
        switchLanguage(test.scope(), u"en"_s);
        QCOMPARE(OrderFacts::sourceBadge(u"pos_web"_s, false).value(u"label"_s).toString(), u"Web"_s);
    }

    // The banner's figures: today's orders; on a failed read "0" each, the list its error
    // with Retry.
    void theBanner()
    {
        {
            // Two orders fall on the fixed clock's day, 30 and 10: count 2, revenue 40.00, average
            // 40 / 2 = 20.00. The cancelled one counts as well, and the 500 of the day before
            // stays out.
            Shop shop;
            shop.order(u"a"_s, u"completed"_s, 30, at(13, 9));
            shop.order(u"b"_s, u"cancelled"_s, 10, at(13, 10));
            shop.order(u"old"_s, u"completed"_s, 500, at(12, 10));
            Screen ui(shop, u"/orders"_s, listScreen);
            QTRY_COMPARE(textOf(ui.within(u"statCount"_s, u"statValue"_s)), u"2"_s);
            QCOMPARE(textOf(ui.within(u"statRevenue"_s, u"statValue"_s)), u"40.00"_s);
            QCOMPARE(textOf(ui.within(u"statAverage"_s, u"statValue"_s)), u"20.00"_s);
        }
        Shop shop;
        // With the table renamed before the screen opens, already the first read of the orders
        // fails.
        shop.sql(u"ALTER TABLE orders RENAME TO orders_gone"_s);
        Screen ui(shop, u"/orders"_s, listScreen);
        QTRY_VERIFY(ui.shown(u"ordersError"_s));
        // After a failed read the figures are a bare 0, not the 0.00 an amount would be formatted
        // as.
        for (const QString &stat : {u"statCount"_s, u"statRevenue"_s, u"statAverage"_s})
            QTRY_COMPARE(textOf(ui.within(stat, u"statValue"_s)), u"0"_s);
        QCOMPARE(textOf(findQuickItem(ui.item(u"ordersError"_s), u"emptyTitle"_s)), u"Error"_s);
        shop.sql(u"ALTER TABLE orders_gone RENAME TO orders"_s);
    }

    // The chips, the days and the search narrow the list; the choices are there again on
    // the next visit, with the chip selected and the days' chip shown.
    void theFilters_data()
    {
        // The expected cards are listed newest first, and an empty rangeText means that no chip
        // for the days is shown.
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("rangeText");
        // A default QDate is invalid, which the test takes as no range at all.
        const QDate none;
        QTest::newRow("all") << u"statusChip_all"_s << none << none << QString()
                             << QStringList{u"p13"_s, u"c13"_s, u"x12"_s, u"p11"_s, u"d10"_s} << QString();
        QTest::newRow("pending") << u"statusChip_pending"_s << none << none << QString()
                                 << QStringList{u"p13"_s, u"p11"_s} << QString();
        // p11 was made at 00:00 on the 11th, so a range of that single day must include its very
        // first minute.
        QTest::newRow("pending, one day") << u"statusChip_pending"_s << QDate(2026, 12, 11) << QDate(2026, 12, 11)
                                          << QString() << QStringList{u"p11"_s} << u"2026/12/11 - 2026/12/11"_s;
        // Start and end are given the wrong way round and must be put in order. d10 was made at
        // 23:59 on the 10th and belongs to the range; the orders of the 13th do not.
        QTest::newRow("days either way round")
            << u"statusChip_all"_s << QDate(2026, 12, 12) << QDate(2026, 12, 10) << QString()
            << QStringList{u"x12"_s, u"p11"_s, u"d10"_s} << u"2026/12/10 - 2026/12/12"_s;
        QTest::newRow("delivered") << u"statusChip_delivered"_s << none << none << QString() << QStringList{u"d10"_s}
                                   << QString();
        QTest::newRow("cancelled") << u"statusChip_cancelled"_s << none << none << QString() << QStringList{u"x12"_s}
                                   << QString();
        // "SUG" finds Sugar whatever the case. c13 is the one order here that has a line, so a
        // match must come from the product's name on it.
        QTest::newRow("a product's name")
            << u"statusChip_all"_s << none << none << u"SUG"_s << QStringList{u"c13"_s} << QString();
    }
    void theFilters()
    {
        QFETCH(QString, chip);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QString, search);
        QFETCH(QStringList, listed);
        QFETCH(QString, rangeText);
        Shop shop;
        // The times sit on the edges of days: one minute before midnight and midnight itself,
        // where a range that is off by a little would lose or gain an order.
        shop.order(u"d10"_s, u"delivered"_s, 1, at(10, 23, 59));
        shop.order(u"p11"_s, u"pending"_s, 1, at(11, 0, 0));
        shop.order(u"x12"_s, u"cancelled"_s, 1, at(12, 8));
        shop.order(u"c13"_s, u"completed"_s, 1, at(13, 8), {{"sugar", 1, 4, 3, 0}});
        shop.order(u"p13"_s, u"pending"_s, 1, at(13, 9));
        {
            Screen ui(shop, u"/orders"_s, listScreen);
            // Waits for the full list first, so that the shorter one seen later is the work of the
            // filters and not of a list still loading.
            QTRY_COMPARE(ui.cards().size(), 5);
            ui.press(chip);
            // Set on the state directly instead of through a date dialog; the screen has to follow
            // the state.
            if (start.isValid())
                shop.listState().setRange(start, end);
            shop.listState().setSearch(search);
            QTRY_COMPARE(ui.cards(), listed);
            QVERIFY(ui.item(chip)->property("checked").toBool());
            QCOMPARE(ui.shown(u"dateRangeChip"_s), !rangeText.isEmpty());
            if (!rangeText.isEmpty())
                QCOMPARE(textOf(ui.item(u"dateRangeChip"_s)), rangeText);
        }
        // The block above has closed the first screen while the shop lives on. Nothing is chosen
        // again here, so the chip, the days and the search must come from the kept list state.
        Screen again(shop, u"/orders"_s, listScreen);
        QTRY_COMPARE(again.cards(), listed);
        QVERIFY(again.item(chip)->property("checked").toBool());
        QCOMPARE(again.shown(u"dateRangeChip"_s), !rangeText.isEmpty());
        if (!rangeText.isEmpty()) {
            // Taking the chip away must clear the range in the state as well, not just hide the
            // chip.
            again.press(u"chipRemove"_s);
            QTRY_VERIFY(!again.shown(u"dateRangeChip"_s));
            QVERIFY(!shop.listState().hasRange());
        }
    }

    // Closing the search clears its text; the chip tapped again stays selected; no match
    // shows the empty state.
    void theSearchField()
    {
        Shop shop;
        // Its last eight characters, 0000abcd, make the number shown as 0000ABCD. The second order
        // is there to be filtered out.
        shop.order(u"a1b2c3d4-0000-4000-8000-00000000abcd"_s, u"completed"_s, 1, at(13, 8));
        shop.order(u"e"_s, u"completed"_s, 1, at(13, 9));
        Screen ui(shop, u"/orders"_s, listScreen);
        QTRY_COMPARE(ui.cards().size(), 2);
        ui.press(u"orderSearchToggle"_s);
        QTRY_VERIFY(ui.shown(u"orderSearch"_s));
        // The number shown is the id's tail in upper case: found whatever the case.
        ui.item(u"orderSearch"_s)->setProperty("text", u"0000ABCD"_s);
        QTRY_COMPARE(ui.cards(), QStringList{u"a1b2c3d4-0000-4000-8000-00000000abcd"_s});
        ui.item(u"orderSearch"_s)->setProperty("text", u"nothing"_s);
        QTRY_VERIFY(ui.shown(u"ordersEmpty"_s));
        QCOMPARE(textOf(findQuickItem(ui.item(u"ordersEmpty"_s), u"emptyTitle"_s)), u"No orders found"_s);
        // The same button closes the field. Both the list and the state are checked, since a
        // search kept in the state would go on narrowing the list unseen.
        ui.press(u"orderSearchToggle"_s);
        QTRY_COMPARE(ui.cards().size(), 2);
        QCOMPARE(shop.listState().search(), QString());
        ui.press(u"statusChip_all"_s);
        // Nothing is expected to change, so there is no condition to wait for; the pause gives a
        // wrong change time to show.
        QTest::qWait(100);
        QVERIFY(ui.item(u"statusChip_all"_s)->property("checked").toBool());
    }

    // What a card shows: the number, pills, first product, quantity and profit; a refund
    // has no quantity; an order without lines nothing from them.
    void theCard_data()
    {
        // An empty text in a column means that the part is hidden on the card, except for badge,
        // which is shown in each row.
        QTest::addColumn<QString>("status");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<bool>("withLines");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("profit");
        // Profit: 2 × (10 - 6) + 0.5 × (4 - 1) = 9.50. The lines add up to 22 while the order
        // holds 24, so the amount on the card must come from the order.
        QTest::newRow("a sale of 2.5") << u"completed"_s << 24.0 << QString() << true << u"Completed"_s << QString()
                                       << u"Tea"_s << u"2 items"_s << u"9.50"_s;
        // withLines is false, but the product is named, so the test gives this order a line of -2
        // teas: -2 × (10 - 6) = -8.00.
        QTest::newRow("a refund") << u"refunded"_s << -20.0 << u"source = 'POS'"_s << false << u"Refund"_s << u"POS"_s
                                  << u"Tea"_s << QString() << u"-8.00"_s;
        QTest::newRow("no lines") << u"pending"_s << 5.0 << u"source = 'pos_web', payment_method = 'card'"_s << false
                                  << u"Pending"_s << u"Web"_s << QString() << QString() << QString();
    }
    void theCard()
    {
        QFETCH(QString, status);
        QFETCH(double, amount);
        QFETCH(QString, extra);
        QFETCH(bool, withLines);
        QFETCH(QString, product);
        Shop shop;
        const QString id = u"0f8a2b6c-1d2e-4f3a-9b8c-7d6e5f4a3b2c"_s;
        QList<std::tuple<const char *, double, double, double, double>> lines;
        // Three shapes: two lines when asked for, a single negative line when just a product is
        // expected, and none otherwise.
        if (withLines)
            lines = {{"tea", 2, 10, 6, 0}, {"sugar", 0.5, 4, 1, 0}};
        else if (!product.isEmpty())
            lines = {{"tea", -2, 10, 6, 0}};
        shop.order(id, status, amount, at(13, 9), lines, extra);
        Screen ui(shop, u"/orders"_s, listScreen);
        const QString card = u"orderCard_"_s + id;
        QTRY_VERIFY(ui.shown(card));
        // The number is the id's last eight characters in upper case, 5f4a3b2c here.
        QCOMPARE(textOf(ui.within(card, u"orderNumber"_s)), u"#5F4A3B2C"_s);
        QTEST(textOf(ui.within(card, u"badgeLabel"_s)), "badge");
        QFETCH(QString, source);
        // The pill is found even while hidden, so its visibility and its text are checked apart.
        QCOMPARE(ui.within(card, u"sourceBadge"_s)->isVisible(), !source.isEmpty());
        QCOMPARE(textOf(ui.within(card, u"sourceBadge"_s)), source);
        QTRY_COMPARE(textOf(ui.within(card, u"firstProduct"_s)), product);
        QFETCH(QString, items);
        QTRY_COMPARE(ui.within(card, u"itemCount"_s)->isVisible(), !items.isEmpty());
        if (!items.isEmpty())
            QCOMPARE(textOf(ui.within(card, u"itemCount"_s)), items);
        QFETCH(QString, profit);
        QCOMPARE(ui.within(card, u"orderProfit"_s)->isVisible(), !profit.isEmpty());
        QCOMPARE(textOf(ui.within(card, u"profitText"_s)), profit);
        // Formatted by the helper itself, so this checks which amount is shown and not how it is
        // written.
        QCOMPARE(textOf(ui.within(card, u"orderAmount"_s)), Formatters::amount(amount));
    }

    // The swipe's shortcut, by the keyboard's arrow toward the start: asked with the order's
    // number (the one it shows everywhere, whatever its server id) and amount; confirmed,
    // the order's lines (with the tax paid on them) and the order itself go to the sales
    // return screen. Without the permission nothing is offered.
    void theReturnShortcut_data()
    {
        // handed tells how it must end: -1 stays on the list with nothing handed over, 0 opens the
        // return without lines, 2 opens it with both.
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QString>("serverId");
        QTest::addColumn<bool>("withLines");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("handed");
        QTest::newRow("two lines") << true << QString() << true << true
                                   << u"Create Sales Return\n\nOrders #5F4A3B2C\n24.00"_s << 2;
        // The question still shows the number made from the id; 1042 must not appear in it.
        QTest::newRow("a server id changes no number")
            << true << u"1042"_s << true << true << u"Create Sales Return\n\nOrders #5F4A3B2C\n24.00"_s << 2;
        QTest::newRow("no lines") << true << QString() << false << true
                                  << u"Create Sales Return\n\nOrders #5F4A3B2C\n24.00"_s << 0;
        QTest::newRow("declined") << true << QString() << true << false
                                  << u"Create Sales Return\n\nOrders #5F4A3B2C\n24.00"_s << -1;
        QTest::newRow("no permission") << false << QString() << true << true << QString() << -1;
    }
    void theReturnShortcut()
    {
        QFETCH(bool, allowed);
        QFETCH(QString, serverId);
        QFETCH(bool, withLines);
        QFETCH(bool, confirm);
        QFETCH(int, handed);
        Shop shop;
        shop.allowReturns(allowed);
        const QString id = u"0f8a2b6c-1d2e-4f3a-9b8c-7d6e5f4a3b2c"_s;
        QList<std::tuple<const char *, double, double, double, double>> lines;
        if (withLines)
            lines = {{"tea", 2, 10, 6, 1.5}, {"sugar", 1, 4, 3, 0}};
        shop.order(id, u"completed"_s, 24, at(13, 9), lines,
                   serverId.isEmpty() ? QString() : u"server_id = '%1'"_s.arg(serverId));
        ReturnItemsList &handedLines = shop.scope.module<ReturnsModule>().handedLines();
        // A line left from an earlier handover tells replacing from adding: accepted, the count
        // must be 2 or 0, not 3 or 1; declined or not allowed, this line must still be there, so
        // the count stays 1.
        handedLines.add(u"left"_s, u"Left from before"_s, {}, 1, 1, 0);
        Screen ui(shop, u"/orders"_s, listScreen);
        const QString row = u"orderRow_"_s + id;
        QTRY_VERIFY(ui.shown(row));
        // The permission is checked in the state and on the row, since the row's own property is
        // what the arrow key meets.
        QCOMPARE(shop.listState().returnsOffered(), allowed);
        QCOMPARE(ui.item(row)->property("offered").toBool(), allowed);
        // The card needs the focus to receive the key. In English the start is on the left, hence
        // the left arrow.
        ui.tabTo(u"orderCard_"_s + id);
        QTest::keyClick(ui.window(), Qt::Key_Left);
        if (!allowed) {
            // The question must not appear, so the test can only give it time to and then look.
            QTest::qWait(200);
            QVERIFY(!ui.shown(u"confirmMessage"_s));
            QCOMPARE(handedLines.count(), 1);
            return;
        }
        QTRY_VERIFY(ui.shown(u"confirmMessage"_s));
        // The question holds the title, the number and the amount; the row's 24.00 is the order's
        // stored amount.
        QTEST(textOf(ui.item(u"confirmMessage"_s)), "question");
        ui.press(confirm ? u"confirmAccept"_s : u"confirmCancel"_s);
        if (handed < 0) {
            QTest::qWait(200);
            QCOMPARE(shop.scope.router().routeName(), u"orders"_s);
            QCOMPARE(handedLines.count(), 1);
            return;
        }
        QTRY_COMPARE(shop.scope.router().routeName(), u"sales-return-create"_s);
        QCOMPARE(handedLines.count(), handed);
        if (handed > 0) {
            // The lines keep the order's sequence, tea before sugar. Tax is handed over for the
            // whole line: 1.5 for the two teas, not 0.75 a piece.
            const ReturnItemInput tea = handedLines.items().first();
            QCOMPARE(tea.productId, u"tea"_s);
            QCOMPARE(tea.productName, u"Tea"_s);
            QCOMPARE(tea.quantity, 2.0);
            QCOMPARE(tea.unitPrice, 10.0);
            QCOMPARE(tea.purchasePrice, 6.0);
            QCOMPARE(tea.tax, 1.5);
            QCOMPARE(tea.discount, 0.0);
            QCOMPARE(handedLines.items().at(1).productId, u"sugar"_s);
            QCOMPARE(shop.scope.module<ReturnsModule>().takeHandedOrder(), id);
        }
    }

    // A swipe from the end side toward the start asks for the sales return, in both
    // reading directions; the card springs back.
    void theSwipeAsks_data() { RootWindow::addLanguageRows(); }
    // English and Arabic mirror the gesture: the end side is the right edge in one and the left
    // edge in the other.
    void theSwipeAsks()
    {
        QFETCH(QString, language);
        Shop shop;
        shop.allowReturns(true);
        shop.order(u"o"_s, u"completed"_s, 24, at(13, 9), {{"tea", 2, 10, 6, 0}});
        Screen ui(shop, u"/orders"_s, listScreen, language);
        QTRY_VERIFY(ui.shown(u"orderCard_o"_s));
        QQuickItem *row = ui.item(u"orderRow_o"_s);
        // The press starts 20 pixels inside the end edge and moves 40 pixels a step toward the
        // start, so the sign of the step turns with the reading direction.
        const bool rtl = language == u"ar"_s;
        const qreal y = row->height() / 2;
        const qreal from = rtl ? 20 : row->width() - 20;
        const qreal step = rtl ? 40 : -40;
        // From here on, at is the pointer's position and hides the helper of that name, which is
        // why the order is made before it.
        QPoint at = row->mapToScene(QPointF(from, y)).toPoint();
        QTest::mousePress(ui.window(), Qt::LeftButton, {}, at);
        // Twenty moves with a short delay give the row a drag to follow, 800 pixels in all, where
        // a single jump would have no course.
        for (int i = 0; i < 20; ++i) {
            at.rx() += int(step);
            QTest::mouseMove(ui.window(), at, 16);
        }
        QTest::mouseRelease(ui.window(), Qt::LeftButton, {}, at);
        QTRY_VERIFY(ui.shown(u"confirmMessage"_s));
        ui.press(u"confirmCancel"_s);
        // The card springs back over time, so its position is waited for and not read at once.
        QTRY_COMPARE(ui.item(u"orderCard_o"_s)->x(), 0.0);
        QCOMPARE(shop.scope.router().routeName(), u"orders"_s);
    }

    // The buttons by status: a change of status for pending and confirmed orders, a refund
    // for confirmed and delivered ones; the print alone fills the width.
    void theButtonsByStatus_data()
    {
        // Buttons are given in the order Screen::actions() reports them. Targets are the statuses
        // the dialog must offer, left empty where there is no button to open it.
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QStringList>("targets");
        const QString print = u"printButton"_s;
        const QString change = u"changeStatusButton"_s;
        const QString refund = u"refundButton"_s;
        QTest::newRow("completed") << u"completed"_s << QStringList{print} << QStringList{};
        QTest::newRow("pending") << u"pending"_s << QStringList{print, change}
                                 << QStringList{u"confirmed"_s, u"cancelled"_s};
        QTest::newRow("confirmed") << u"confirmed"_s << QStringList{print, change, refund}
                                   << QStringList{u"delivered"_s, u"cancelled"_s};
        QTest::newRow("delivered") << u"delivered"_s << QStringList{print, refund} << QStringList{};
        QTest::newRow("cancelled") << u"cancelled"_s << QStringList{print} << QStringList{};
        QTest::newRow("refunded") << u"refunded"_s << QStringList{print} << QStringList{};
        // The buttons match the stored status exactly, unlike the pills: "Pending" with a capital
        // offers no change, while statusPills accepts "Completed".
        QTest::newRow("Pending, capitalised") << u"Pending"_s << QStringList{print} << QStringList{};
        QTest::newRow("processing") << u"processing"_s << QStringList{print} << QStringList{};
    }
    void theButtonsByStatus()
    {
        QFETCH(QString, status);
        QFETCH(QStringList, buttons);
        QFETCH(QStringList, targets);
        Shop shop;
        shop.order(u"o"_s, status, 10, at(13, 9), {{"tea", 1, 10, 6, 0}});
        Screen ui(shop, u"/orders/o"_s, detailScreen);
        QTRY_VERIFY(ui.shown(u"statusHeader"_s));
        QTRY_COMPARE(ui.actions(), buttons);
        // With print as the sole button, its width must equal that of the whole row of actions.
        if (buttons.size() == 1)
            QCOMPARE(ui.item(u"printButton"_s)->width(), ui.item(u"orderActions"_s)->width());
        if (targets.isEmpty())
            return;
        ui.press(u"changeStatusButton"_s);
        // Waits for the first option to show, then compares the full list in its order, so an
        // option too many fails as well. The search starts at the window's root, wider than the
        // screen item cards() looks in.
        QTRY_VERIFY(ui.shown(u"statusOption_"_s + targets.first()));
        QCOMPARE(visibleNamed(ui.window()->contentItem(), u"statusOption_"_s), targets);
    }

    // Print Again sends the stored order's receipt to the receipt printer of the settings and
    // says how it went: not connected while none is set, printed once one is.
    void printAgainPrintsOnTheReceiptPrinter()
    {
        // The same screen stays open for both presses, so the second one must take the printer
        // from the settings as they are then, not as they were when the screen opened.
        Shop shop;
        shop.order(u"o"_s, u"completed"_s, 10, at(13, 9), {{"tea", 1, 10, 6, 0}});
        Screen ui(shop, u"/orders/o"_s, detailScreen);
        QTRY_VERIFY(ui.shown(u"printAgainButton"_s));
        ui.press(u"printAgainButton"_s);
        ui.expectSnack(u"Print failed: Not connected to a printer"_s);

        // A printer played by a local server. Type, host and port all have to be set before the
        // second press; the port goes in as text, as typed into a field.
        FakeNetworkPrinter printer;
        SettingsModule &settings = shop.scope.module<SettingsModule>();
        settings.printerType().setType(PrinterType::Network);
        settings.printerSettings().setHost(u"127.0.0.1"_s);
        settings.printerSettings().setPort(QString::number(printer.port()));
        ui.press(u"printAgainButton"_s);
        // The page is waited for at the printer's end before the message, so a success told
        // without a print would not pass.
        QTRY_COMPARE(printer.pages.size(), 1);
        ui.expectSnack(u"Receipt printed successfully"_s);
    }

    // On a phone, scrolled to its end, the detail's refund button stands clear of the bar's
    // round sales button, in both languages.
    void theRoundButtonLeavesTheRefundFree_data() { RootWindow::addLanguageRows(); }
    void theRoundButtonLeavesTheRefundFree()
    {
        QFETCH(QString, language);
        Shop shop;
        shop.order(u"o"_s, u"delivered"_s, 10, at(13, 9), {{"tea", 1, 10, 6, 0}});
        Screen ui(shop, u"/orders/o"_s, detailScreen, language, QSize(390, 844));
        QTRY_VERIFY(ui.shown(u"refundButton"_s));
        QQuickItem *refund = ui.item(u"refundButton"_s);
        // Climbs from the button through its parents and scrolls each list that is taller inside
        // than outside to its end: contentY becomes the content's height less the visible height.
        // Those whose content fits are left alone.
        for (QQuickItem *list = refund->parentItem(); list; list = list->parentItem()) {
            if (list->inherits("QQuickFlickable") && list->property("contentHeight").toReal() > list->height())
                list->setProperty("contentY", list->property("contentHeight").toReal() - list->height());
        }
        // The two buttons have different parents, so their own coordinates cannot be compared;
        // both are mapped into the scene.
        const auto sceneRect = [](QQuickItem *item) {
            return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        };
        QQuickItem *round = ui.item(u"phonePosButton"_s);
        // The button has to be inside the window first: one still below the edge would miss the
        // round button without proving anything.
        QTRY_VERIFY(sceneRect(refund).bottom() <= ui.window()->height());
        QVERIFY(!sceneRect(refund).intersects(sceneRect(round)));
    }

    // A status change from the dialog: stored and queued, told, the buttons follow; the
    // dialog closed without a choice changes nothing.
    void changingTheStatus()
    {
        Shop shop;
        // The order has a server id, and the change is later looked for in the queue as a PUT to
        // the order's details.
        shop.order(u"o"_s, u"confirmed"_s, 10, at(13, 9), {{"tea", 1, 10, 6, 0}}, u"server_id = '55'"_s);
        Screen ui(shop, u"/orders/o"_s, detailScreen);
        QTRY_COMPARE(ui.actions(), (QStringList{u"printButton"_s, u"changeStatusButton"_s, u"refundButton"_s}));
        ui.press(u"changeStatusButton"_s);
        QTRY_VERIFY(ui.shown(u"statusOption_delivered"_s));
        // Escape leaves the dialog without a choice. The stored status is read once the dialog is
        // gone, so a change made while closing would be noticed.
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        QTRY_VERIFY(!ui.shown(u"statusOption_delivered"_s));
        QCOMPARE(shop.status(u"o"_s), u"confirmed"_s);
        ui.press(u"changeStatusButton"_s);
        ui.press(u"statusOption_delivered"_s);
        ui.expectSnack(u"Status updated successfully"_s);
        // Read right after the message: by the time success is told, the new status must already
        // be stored.
        QCOMPARE(shop.status(u"o"_s), u"delivered"_s);
        QTRY_COMPARE(ui.actions(), (QStringList{u"printButton"_s, u"refundButton"_s}));
        QTRY_COMPARE(textOf(ui.within(u"headlineStatus"_s, u"badgeLabel"_s)), u"Delivered"_s);
        // Exactly one such row also shows that the dialog closed by Escape queued nothing.
        QCOMPARE(shop.count(u"SELECT COUNT(*) AS n FROM sync_queue WHERE method = 'PUT' AND endpoint LIKE "
                            "'/order/details/%'"_s),
                 1);
    }

    // The screen and its container closed while the status change is still on its way to a
    // server that does not answer: when the connection drops afterwards, the change ends
    // without touching what went with them.
    void leavingWhileTheStatusChangeIsSent()
    {
        // Listens but does not answer, so a request to it stays open until the test drops it.
        // Declared outside the block, it outlives the screen and the shop.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        {
            TestScopeOptions options = TestScopeOptions::withoutScreensOf(u"returns"_s);
            // Points the app's service address at that server; this has to be in the options
            // before the Shop is built from them.
            options.deployment.emplace().serviceBaseDomain = u"127.0.0.1:%1"_s.arg(silent.serverPort());
            Shop shop(std::move(options));
            // With a connection reported, the change is sent right away.
            shop.test.connectivity().report({ConnectionKind::wifi});
            shop.order(u"o"_s, u"confirmed"_s, 10, at(13, 9), {{"tea", 1, 10, 6, 0}}, u"server_id = '55'"_s);
            Screen ui(shop, u"/orders/o"_s, detailScreen);
            ui.press(u"changeStatusButton"_s);
            ui.press(u"statusOption_delivered"_s);
            // The request must have left before the block ends; otherwise the screen and the shop
            // would close with nothing under way.
            QTRY_VERIFY(silent.hasPendingConnections());
        }
        // Screen and shop are gone by now, and the dropped connection makes the pending request
        // fail. No check follows: the test passes if the end of the change touches nothing that
        // was destroyed.
        silent.nextPendingConnection()->abort();
        // Time for the failed request to reach the change and end it.
        QTest::qWait(500);
    }

    // The detail's rows: the customer by server id, the coupon, the summary with the order's
    // tax when the lines carry none, the lines' tax and profit; a refund shows its sale's
    // customer and names the sale it gives back; an unknown id says so under its number.
    void theDetailShowsTheOrder()
    {
        Shop shop;
        // Lines: 2 × 10 + 1.5 × 4 = 26.00. The tax of 3.50 is the order's, as its lines have none,
        // and the coupon takes 2.00: 26 + 3.5 - 2 = 27.50.
        shop.order(u"sale"_s, u"completed"_s, 27.5, at(13, 9), {{"tea", 2, 10, 6, 0}, {"sugar", 1.5, 4, 5, 0}},
                   u"customer_id = '77', coupon_code = 'EID', coupon_discount = 2, total_tax = 3.5, "
                   "payment_method = 'bank_transfer'"_s);
        // The text refund:sale in customer_id links the refund to its sale. It names no customer,
        // so the one shown has to be found through the sale.
        shop.order(u"back"_s, u"refunded"_s, -10, at(13, 10), {{"tea", -1, 10, 6, 1}},
                   u"customer_id = 'refund:sale'"_s);
        {
            Screen ui(shop, u"/orders/sale"_s, detailScreen);
            QTRY_COMPARE(textOf(ui.within(u"infoCustomer"_s, u"infoValue"_s)), u"Sara"_s);
            // An id shorter than eight characters is shown whole, in upper case.
            QCOMPARE(textOf(ui.item(u"appBarTitle"_s)), u"Order #SALE"_s);
            QCOMPARE(textOf(ui.within(u"infoCoupon"_s, u"infoValue"_s)), u"EID"_s);
            // The order sets no source, and the detail words that as Point of Sale, where the card
            // would show no pill.
            QCOMPARE(textOf(ui.within(u"infoSource"_s, u"infoValue"_s)), u"Point of Sale"_s);
            QCOMPARE(textOf(ui.within(u"infoPayment"_s, u"infoValue"_s)), u"Bank Transfer"_s);
            QCOMPARE(textOf(ui.within(u"summarySubtotal"_s, u"summaryValue"_s)), u"26.00"_s);
            QCOMPARE(textOf(ui.within(u"summaryTax"_s, u"summaryValue"_s)), u"3.50"_s);
            QCOMPARE(textOf(ui.within(u"summaryCoupon"_s, u"summaryValue"_s)), u"-2.00"_s);
            // The coupon has a row of its own; without a discount on the order, the discount row
            // stays hidden.
            QVERIFY(!ui.shown(u"summaryDiscount"_s));
            QCOMPARE(textOf(ui.within(u"summaryGrandTotal"_s, u"summaryValue"_s)), u"27.50"_s);
            // 2 × (10 - 6) + 1.5 × (4 - 5)
            QCOMPARE(textOf(ui.item(u"profitValue"_s)), u"6.50"_s);
            // Line items are numbered from zero, so orderLine_1 is the sugar: 1.5 × 4 = 6.00, at a
            // loss of 1.5 × (4 - 5) = -1.50.
            QCOMPARE(textOf(ui.within(u"orderLine_1"_s, u"quantityCell"_s)), u"1.5"_s);
            QCOMPARE(textOf(ui.within(u"orderLine_1"_s, u"totalCell"_s)), u"6.00"_s);
            QCOMPARE(textOf(ui.within(u"orderLine_1"_s, u"profitCell"_s)), u"Profit: -1.50"_s);
            // A line without tax hides its tax cell; the refund's line below, with a tax of 1,
            // shows it.
            QVERIFY(!ui.within(u"orderLine_0"_s, u"taxCell"_s)->isVisible());
        }
        {
            Screen ui(shop, u"/orders/back"_s, detailScreen);
            QTRY_COMPARE(textOf(ui.within(u"infoCustomer"_s, u"infoValue"_s)), u"Sara"_s);
            QCOMPARE(textOf(ui.within(u"infoRefundOf"_s, u"infoValue"_s)), u"Order #SALE"_s);
            QCOMPARE(textOf(ui.within(u"orderLine_0"_s, u"taxCell"_s)), u"Tax: 1.00"_s);
            QCOMPARE(textOf(ui.within(u"orderLine_0"_s, u"quantityCell"_s)), u"-1"_s);
        }
        {
            // 500 g of tea at 18.65 a kilogram: the gram's price with its decimals, so that the
            // line reads as its arithmetic.
            shop.order(u"grams"_s, u"completed"_s, 9.33, at(13, 11), {{"tea", 500, 0.01865, 0.0124, 0}});
            Screen ui(shop, u"/orders/grams"_s, detailScreen);
            // 500 × 0.01865 = 9.325, shown as 9.33. With the price cut to two decimals, the line
            // would seem to say 500 × 0.02.
            QTRY_COMPARE(textOf(ui.within(u"orderLine_0"_s, u"priceCell"_s)), u"0.01865"_s);
            QCOMPARE(textOf(ui.within(u"orderLine_0"_s, u"totalCell"_s)), u"9.33"_s);
            QCOMPARE(textOf(ui.within(u"summarySubtotal"_s, u"summaryValue"_s)), u"9.33"_s);
        }
        // No such order is stored, yet the title is still made from the id in the route: the last
        // eight characters of nobody-here are ody-here.
        Screen ui(shop, u"/orders/nobody-here"_s, detailScreen);
        QTRY_VERIFY(ui.shown(u"detailNotFound"_s));
        QCOMPARE(textOf(findQuickItem(ui.item(u"detailNotFound"_s), u"emptyTitle"_s)), u"No orders found"_s);
        QCOMPARE(textOf(ui.item(u"appBarTitle"_s)), u"Order #ODY-HERE"_s);
        // In Arabic the number keeps its "#" before it: it runs left to right inside the title.
        switchLanguage(shop.scope, u"ar"_s);
        // U+2066 opens a left-to-right isolate before the number. It is part of the title's text,
        // so the expected string has to carry it; no closing mark follows it.
        QTRY_COMPARE(textOf(ui.item(u"appBarTitle"_s)), u"طلب \u2066#ODY-HERE"_s);
    }

    // A line's quantity shows as sold: whole without decimals, a fraction of a kilogram with
    // its decimals (a 0.5 line once showed "0"), a large one without exponent.
    void theDetailShowsAFractionalQuantity_data()
    {
        // The shown text is compared whole, so a trailing zero or an added unit would fail as
        // well.
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("shown");
        QTest::newRow("half") << 0.5 << u"0.5"_s;
        QTest::newRow("and a quarter") << 1.25 << u"1.25"_s;
        QTest::newRow("whole") << 3.0 << u"3"_s;
        // A million is where Qt's default number format turns to 1e+06.
        QTest::newRow("large") << 1000000.0 << u"1000000"_s;
        QTest::newRow("refunded half") << -0.5 << u"-0.5"_s;
    }
    void theDetailShowsAFractionalQuantity()
    {
        QFETCH(double, quantity);
        QFETCH(QString, shown);
        Shop shop;
        // The amount follows the quantity at 10 a unit, so each row describes a consistent order,
        // the negative one included.
        shop.order(u"kilo"_s, u"completed"_s, quantity * 10, at(13, 9), {{"tea", quantity, 10, 6, 0}});
        Screen ui(shop, u"/orders/kilo"_s, detailScreen);
        QTRY_COMPARE(textOf(ui.within(u"orderLine_0"_s, u"quantityCell"_s)), shown);
    }

    // The order's time is the device's, the same on its card and in its detail, on either side
    // of UTC (a detail once showed the UTC day and hour).
    void theTimeIsTheDevicesTime_data()
    {
        // The order is made at 09:00 UTC in each row. Riyadh is three hours ahead, so 12:00;
        // Honolulu is ten hours behind, which falls on the day before at 23:00.
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("shown");
        QTest::newRow("UTC") << QByteArray("UTC") << u"2026/12/13 09:00"_s;
        QTest::newRow("Riyadh") << QByteArray("Asia/Riyadh") << u"2026/12/13 12:00"_s;
        QTest::newRow("Honolulu, the day before") << QByteArray("Pacific/Honolulu") << u"2026/12/12 23:00"_s;
    }
    void theTimeIsTheDevicesTime()
    {
        QFETCH(QByteArray, zone);
        // Set before the shop and the screens exist and named so that it lasts to the end of the
        // test; a nameless temporary would be gone by the next line.
        const ZoneForTest inZone(zone);
        Shop shop;
        shop.order(u"sale"_s, u"completed"_s, 14, at(13, 9), {{"tea", 1, 10, 6, 0}});
        {
            // The card is read in a block, so the list is closed before the detail opens on the
            // same shop.
            Screen list(shop, u"/orders"_s, listScreen);
            QTRY_VERIFY(list.shown(u"orderCard_sale"_s));
            QTEST(textOf(list.within(u"orderCard_sale"_s, u"orderTime"_s)), "shown");
        }
        Screen ui(shop, u"/orders/sale"_s, detailScreen);
        QTRY_VERIFY(ui.shown(u"infoDate"_s));
        QTEST(textOf(ui.within(u"infoDate"_s, u"infoValue"_s)), "shown");
    }

    // The customer, a line's product and its unit show by the name of the screen's language,
    // and by the other's once the language changes, on the card, the detail and the refund
    // screen; a product without an Arabic name keeps the name its line was sold under. What
    // the order stores stays as it was.
    void theDetailNamesInTheScreensLanguage_data()
    {
        // Each value has a partner for after the switch. The sugar line needs no columns: without
        // an Arabic name or a unit it must read the same in both languages, so the test spells it
        // out.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("afterSwitch");
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("productAfterSwitch");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("quantityAfterSwitch");
        QTest::newRow("English") << u"en"_s << u"Sara"_s << u"سارة"_s << u"Tea"_s << u"شاي"_s << u"1 Box"_s
                                 << u"1 علبة"_s;
        QTest::newRow("Arabic") << u"ar"_s << u"سارة"_s << u"Sara"_s << u"شاي"_s << u"Tea"_s << u"1 علبة"_s
                                << u"1 Box"_s;
    }
    void theDetailNamesInTheScreensLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, shown);
        QFETCH(QString, afterSwitch);
        QFETCH(QString, product);
        QFETCH(QString, productAfterSwitch);
        QFETCH(QString, quantity);
        QFETCH(QString, quantityAfterSwitch);
        Shop shop;
        // The Arabic name is given to the product alone. The order's line keeps Tea as its stored
        // name, so شاي on the screen must come from the product.
        shop.sql(u"UPDATE products SET name_ar = 'شاي' WHERE id = 'tea'"_s);
        shop.sql(u"INSERT INTO units (id, name, name_ar) VALUES ('box', 'Box', 'علبة')"_s);
        shop.order(u"sale"_s, u"completed"_s, 14, at(13, 9), {{"tea", 1, 10, 6, 0}, {"sugar", 1, 4, 3, 0}},
                   u"customer_id = 'sara'"_s);
        // Just the tea line gets a unit, which sets "1 Box" against the plain "1" of the sugar
        // line.
        shop.sql(u"UPDATE order_items SET unit_id = 'box' WHERE product_id = 'tea'"_s);
        {
            // The list's card names the first line the same way.
            Screen list(shop, u"/orders"_s, listScreen, language);
            QTRY_COMPARE(textOf(list.within(u"orderCard_sale"_s, u"firstProduct"_s)), product);
            // Switched while the screen is open, so the name must change on it without a reload.
            // The language is then set back, because the next screen starts from the row's own.
            switchLanguage(shop.scope, language == u"en"_s ? u"ar"_s : u"en"_s);
            QTRY_COMPARE(textOf(list.within(u"orderCard_sale"_s, u"firstProduct"_s)), productAfterSwitch);
            switchLanguage(shop.scope, language);
        }
        {
            // The refund screen is opened by its route, without passing through the detail.
            Screen refund(shop, u"/orders/sale/refund"_s, refundScreen, language);
            QTRY_COMPARE(textOf(refund.within(u"refundLine_0"_s, u"lineName"_s)), product);
            QCOMPARE(textOf(refund.within(u"refundLine_1"_s, u"lineName"_s)), u"Sugar"_s);
            switchLanguage(shop.scope, language == u"en"_s ? u"ar"_s : u"en"_s);
            QTRY_COMPARE(textOf(refund.within(u"refundLine_0"_s, u"lineName"_s)), productAfterSwitch);
            switchLanguage(shop.scope, language);
        }
        Screen ui(shop, u"/orders/sale"_s, detailScreen, language);
        // The customer and the product are waited for one by one, then the rest is compared at
        // once.
        QTRY_COMPARE(textOf(ui.within(u"infoCustomer"_s, u"infoValue"_s)), shown);
        QTRY_COMPARE(textOf(ui.within(u"orderLine_0"_s, u"productCell"_s)), product);
        QCOMPARE(textOf(ui.within(u"orderLine_0"_s, u"quantityCell"_s)), quantity);
        QCOMPARE(textOf(ui.within(u"orderLine_1"_s, u"productCell"_s)), u"Sugar"_s);
        QCOMPARE(textOf(ui.within(u"orderLine_1"_s, u"quantityCell"_s)), u"1"_s);
        switchLanguage(shop.scope, language == u"en"_s ? u"ar"_s : u"en"_s);
        QTRY_COMPARE(textOf(ui.within(u"infoCustomer"_s, u"infoValue"_s)), afterSwitch);
        QTRY_COMPARE(textOf(ui.within(u"orderLine_0"_s, u"productCell"_s)), productAfterSwitch);
        QCOMPARE(textOf(ui.within(u"orderLine_0"_s, u"quantityCell"_s)), quantityAfterSwitch);
        QCOMPARE(textOf(ui.within(u"orderLine_1"_s, u"productCell"_s)), u"Sugar"_s);
        // Read after all the switches: both lines must still hold the English names they were sold
        // under.
        QCOMPARE(shop.count(u"SELECT COUNT(*) AS n FROM order_items WHERE product_name IN ('Tea', 'Sugar')"_s), 2);
    }

    // The keyboard reaches the detail's actions: Tab to print, Enter opens the print dialog,
    // Escape closes it; Tab to the status change, Enter, Escape.
    void theKeyboardReachesTheActions()
    {
        // The order is pending, so print and the status change are both there and confirmed is
        // among the options offered.
        Shop shop;
        shop.order(u"o"_s, u"pending"_s, 10, at(13, 9), {{"tea", 1, 10, 6, 0}});
        Screen ui(shop, u"/orders/o"_s, detailScreen);
        QTRY_VERIFY(ui.shown(u"changeStatusButton"_s));
        ui.tabTo(u"printButton"_s);
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_VERIFY(ui.shown(u"printDialogTitle"_s));
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        QTRY_VERIFY(!ui.shown(u"printDialogTitle"_s));
        ui.tabTo(u"changeStatusButton"_s);
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_VERIFY(ui.shown(u"statusOption_confirmed"_s));
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        QTRY_VERIFY(!ui.shown(u"statusOption_confirmed"_s));
        // Escape was pressed on both dialogs, so the order must be unchanged after the whole
        // round.
        QCOMPARE(shop.status(u"o"_s), u"pending"_s);
    }

    // The refund screen's limits: what is left of each line (whole units of the line) after
    // refunds and sales returns of the order (not reversed ones), refunded lines disabled and
    // dimmed, a stored quantity above what is left sent as what is left, in the line's unit.
    void theRefundLimits_data()
    {
        // What can be refunded is the whole part of what is left, counted in the line's unit.
        // factor says how many pieces make one such unit, and the return is fixed at 12 pieces.
        QTest::addColumn<double>("sold");
        QTest::addColumn<double>("refundedBefore");
        QTest::addColumn<double>("factor");
        QTest::addColumn<QString>("returnedBefore"); // the status of a return of 12 pieces
        QTest::addColumn<bool>("refundable");
        QTest::addColumn<int>("available");
        QTest::addColumn<QString>("refundedText");
        QTest::newRow("3, 1 back") << 3.0 << 1.0 << 1.0 << QString() << true << 2 << u"Refund: 1.0"_s;
        QTest::newRow("2.5") << 2.5 << 0.0 << 1.0 << QString() << true << 2 << QString();
        // 2.5 - 2 leaves half a unit, which has no whole part, so the line is closed although not
        // all of it came back.
        QTest::newRow("2.5, 2 back") << 2.5 << 2.0 << 1.0 << QString() << false << 0 << u"Refund: 2.0"_s;
        QTest::newRow("all back") << 2.0 << 2.0 << 1.0 << QString() << false << 0 << u"Refund: 2.0"_s;
        QTest::newRow("2 boxes, 1 back") << 2.0 << 1.0 << 12.0 << QString() << true << 1 << u"Refund: 1.0"_s;
        // The 12 returned pieces are 12 / 12 = 1 box, so one of the two is left.
        QTest::newRow("2 boxes, 12 pieces returned")
            << 2.0 << 0.0 << 12.0 << u"approved"_s << true << 1 << u"Refund: 1.0"_s;
        // A draft return counts too: one box refunded and one box in the draft leave nothing.
        QTest::newRow("2 boxes, 1 back, 12 pieces in a draft return")
            << 2.0 << 1.0 << 12.0 << u"draft"_s << false << 0 << u"Refund: 2.0"_s;
        // A reversed return gives its quantity back, so both boxes can be refunded and no refunded
        // text shows.
        QTest::newRow("2 boxes, a reversed return") << 2.0 << 0.0 << 12.0 << u"reversed"_s << true << 2 << QString();
    }
    void theRefundLimits()
    {
        QFETCH(double, sold);
        QFETCH(double, refundedBefore);
        QFETCH(double, factor);
        QFETCH(QString, returnedBefore);
        QFETCH(bool, refundable);
        QFETCH(int, available);
        Shop shop;
        shop.order(u"o"_s, u"confirmed"_s, 30, at(13, 9), {{"tea", sold, 10, 6, 3}});
        // An earlier refund is an order of its own with negative lines, tied to the sale by
        // refund:o.
        if (refundedBefore > 0) {
            shop.order(u"r"_s, u"refunded"_s, -10, at(13, 10), {{"tea", -refundedBefore, 10, 6, 0}},
                       u"customer_id = 'refund:o'"_s);
        }
        // Sets the factor on all lines, the earlier refund's included, so its quantity of 1 means
        // one box as well.
        if (factor != 1)
            shop.sql(u"UPDATE order_items SET conversion_factor = %1"_s.arg(factor));
        if (!returnedBefore.isEmpty()) {
            shop.sql(u"INSERT INTO sales_returns (id, return_number, order_id, return_date, status) "
                     "VALUES ('sr', 'SR-1', 'o', 0, '%1')"_s.arg(returnedBefore));
            // The return's line names no unit: its 12 are pieces and have to be divided by the
            // factor.
            shop.sql(u"INSERT INTO sales_return_items (id, sales_return_id, product_id, product_name, quantity, "
                     "unit_price, total) VALUES ('sri', 'sr', 'tea', 'Tea', 12, 1, 12)"_s);
        }
        // Chosen beforehand, so that in the first canProcess() check the line alone decides.
        shop.refundState().setReasonIndex(0);
        // Built with what it works with alone.
        OrdersModule &orders = shop.scope.module<OrdersModule>();
        // orders.refundState() is the same object as shop.refundState(), so the reason set above
        // reaches this controller too.
        RefundController refund({.database = shop.db,
                                 .orders = orders.orderRepository(),
                                 .refunds = orders.refundRepository(),
                                 .state = orders.refundState(),
                                 .locale = shop.scope.locale()},
                                nullptr);
        refund.setOrderId(u"o"_s);
        // The limits rest on what was given back before, so the lines are read once that has
        // loaded.
        QTRY_VERIFY(refund.refundedLoaded());
        const QVariantMap line = refund.lines().first().toMap();
        QCOMPARE(line.value(u"refundable"_s).toBool(), refundable);
        QCOMPARE(line.value(u"available"_s).toInt(), available);
        QTEST(line.value(u"refundedText"_s).toString(), "refundedText");
        refund.setSelected(0, true);
        // 5 is above the limit of each row, so the items asked for below must hold the limit
        // instead.
        refund.setQuantity(0, 5);
        QCOMPARE(refund.canProcess(), refundable);
        // A closed line takes neither the tick nor the quantity: nothing is selected and nothing
        // can be processed.
        if (!refundable) {
            QVERIFY(refund.selectedItems().isEmpty());
            return;
        }
        const QList<RefundItem> items = refund.selectedItems();
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first().quantity, double(available));
        // An item carries tax per unit: the line's 3 spread over what was sold, so 1.0 for 3 sold
        // and 1.2 for 2.5.
        QCOMPARE(items.first().tax, 3.0 / sold);
        QCOMPARE(items.first().conversionFactor, factor);
        // Unticked and ticked again: the chosen quantity is kept.
        refund.setSelected(0, false);
        QVERIFY(!refund.canProcess());
        refund.setSelected(0, true);
        QCOMPARE(refund.selectedItems().first().quantity, double(available));
        // -1 stands for no reason chosen, and without one a ticked line is not enough.
        shop.refundState().setReasonIndex(-1);
        QVERIFY(!refund.canProcess());
    }

    // Nothing can be refunded before the quantities given back have been read.
    void theRefundWaitsForWhatWasGivenBack()
    {
        Shop shop;
        shop.order(u"o"_s, u"confirmed"_s, 30, at(13, 9), {{"tea", 3, 10, 6, 0}});
        // With a reason set here and the line ticked below, the unread quantities are all that can
        // still hold the refund back.
        shop.refundState().setReasonIndex(1);
        RefundController refund(nullptr, &shop.scope);
        // Starts with no permits, so acquire() blocks the database job until the test calls
        // release(). Declared before the task that uses it.
        QSemaphore held;
        // The task is created inside the signal's handler, later than this scope begins, hence the
        // optional.
        std::optional<QCoro::Task<int>> holding;
        // The quantities are asked right after the order shows: they wait behind this job.
        connect(&refund, &RefundController::orderChanged, this, [&] {
            holding.emplace(shop.db.run([&held](db::Connection &) {
                held.acquire();
                return 0;
            }));
        });
        refund.setOrderId(u"o"_s);
        // The order itself is already readable as open while the quantities are still waiting
        // behind the blocked job.
        QTRY_COMPARE(refund.view(), u"open"_s);
        refund.setSelected(0, true);
        QVERIFY(!refund.refundedLoaded());
        QVERIFY(!refund.canProcess());
        // Lets the blocking job end, after which the waiting read gets its turn.
        held.release();
        // Awaited here, so the job has finished with the semaphore before the test leaves it
        // behind.
        waitForTask(std::move(*holding));
        QTRY_VERIFY(refund.canProcess());
    }

    // The screens of orders that cannot be refunded.
    void theRefundOfAnOrderThatCannot_data()
    {
        // An empty status means that no order is stored at all; the route then asks for an id that
        // is not there.
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("title");
        QTest::newRow("cancelled") << u"cancelled"_s << u"Cannot refund a cancelled order"_s;
        QTest::newRow("refunded") << u"refunded"_s << u"This order has already been fully refunded"_s;
        QTest::newRow("unknown id") << QString() << u"No orders found"_s;
    }
    void theRefundOfAnOrderThatCannot()
    {
        QFETCH(QString, status);
        Shop shop;
        if (!status.isEmpty())
            shop.order(u"o"_s, status, 10, at(13, 9), {{"tea", 1, 10, 6, 0}});
        Screen ui(shop, u"/orders/o/refund"_s, refundScreen);
        QTRY_VERIFY(ui.shown(u"refundUnavailable"_s));
        // All three cases share one placeholder and differ by its title. The button to process is
        // missing altogether, not just disabled.
        QTEST(textOf(findQuickItem(ui.item(u"refundUnavailable"_s), u"emptyTitle"_s)), "title");
        QVERIFY(!ui.shown(u"processRefundButton"_s));
    }

    // A refund from the detail: asked (declining writes nothing), then stored with its stock
    // and told where the screen goes back to, which shows the order again.
    void aRefundFromTheDetail()
    {
        Shop shop;
        // The tea's tax of 2 covers both units, so each unit gives back 10 + 1 = 11.
        shop.order(u"o"_s, u"delivered"_s, 24, at(13, 9), {{"tea", 2, 10, 6, 2}, {"sugar", 1, 4, 3, 0}});
        Screen ui(shop, u"/orders/o"_s, detailScreen);
        ui.press(u"refundButton"_s);
        QTRY_VERIFY(ui.shown(u"refundLine_1"_s));
        QVERIFY(!ui.item(u"processRefundButton"_s)->isEnabled());
        // Controls inside a line are looked up from that line, because the other line is built
        // with the same names.
        ui.press(findQuickItem(ui.item(u"refundLine_0"_s), u"lineTick"_s));
        QTRY_VERIFY(findQuickItem(ui.item(u"refundLine_0"_s), u"lineSpinner"_s)->isVisible());
        QVERIFY(!ui.item(u"processRefundButton"_s)->isEnabled()); // no reason yet
        shop.refundState().setReasonIndex(2);
        QTRY_VERIFY(ui.item(u"processRefundButton"_s)->isEnabled());
        // A fresh tick starts at quantity 1: one item, 11.00.
        QCOMPARE(textOf(ui.within(u"summaryItems"_s, u"summaryValue"_s)), u"1"_s);
        QCOMPARE(textOf(ui.within(u"summaryAmount"_s, u"summaryValue"_s)), u"11.00"_s);
        // The second unit brings the amount to 22.00 and uses up the line, so the plus must then
        // be disabled.
        ui.press(findQuickItem(ui.item(u"refundLine_0"_s), u"spinnerPlus"_s));
        QTRY_COMPARE(textOf(ui.within(u"summaryAmount"_s, u"summaryValue"_s)), u"22.00"_s);
        QVERIFY(!findQuickItem(ui.item(u"refundLine_0"_s), u"spinnerPlus"_s)->isEnabled());

        ui.press(u"processRefundButton"_s);
        QTRY_VERIFY(ui.shown(u"confirmMessage"_s));
        QCOMPARE(textOf(ui.item(u"confirmMessage"_s)),
                 u"Are you sure you want to process this refund? This action cannot be undone.\n\nRefund Amount: "
                 "22.00"_s);
        // Declined: the order count stays at 1, as a refund would be stored as a second order, and
        // the busy flag must be free for the next try.
        ui.press(u"confirmCancel"_s);
        QTRY_VERIFY(!ui.shown(u"confirmMessage"_s));
        QVERIFY(!shop.refundState().busy());
        QCOMPARE(shop.count(u"SELECT COUNT(*) AS n FROM orders"_s), 1);

        ui.press(u"processRefundButton"_s);
        ui.press(u"confirmAccept"_s);
        QTRY_COMPARE(shop.scope.router().routeName(), u"order-details"_s);
        ui.expectSnack(u"Refund processed successfully"_s);
        // The shop began with 10 teas, and the two given back make 12.
        QCOMPARE(shop.stock(u"tea"_s), 12.0);
        // The sugar was not refunded, so the order stays delivered;
        // leavingMidRefundFreesTheBusyFlag gives back all of an order and finds it refunded.
        QCOMPARE(shop.status(u"o"_s), u"delivered"_s);
        QVERIFY(!shop.refundState().busy());
        // The reason stays chosen for the next refund.
        QCOMPARE(shop.refundState().reasonIndex(), 2);
        // The refund holds what it paid out, its tax in it, and its detail reads so.
        const QString refund = waitForTask(shop.db.run([](db::Connection &connection) {
            // The refund's id is made while it is stored, so it is found by its link to the sale.
            return connection.rawSelect(u"SELECT id FROM orders WHERE customer_id = 'refund:o'"_s, {})
                .first()
                .read<QString>(u"id"_s);
        }));
        // Two teas with their tax: -(2 × 10 + 2) = -22, of which -2 is tax.
        QCOMPARE(shop.count(u"SELECT COUNT(*) AS n FROM orders WHERE order_amount = -22 AND total_tax = -2"_s), 1);
        // Opens the refund in the same window, where its total of -22.00 must split into -20.00
        // and a tax of -2.00.
        QVERIFY(shop.scope.router().go(u"/orders/"_s + refund));
        QTRY_COMPARE(textOf(ui.within(u"summaryGrandTotal"_s, u"summaryValue"_s)), u"-22.00"_s);
        QCOMPARE(textOf(ui.within(u"summarySubtotal"_s, u"summaryValue"_s)), u"-20.00"_s);
        QCOMPARE(textOf(ui.within(u"summaryTax"_s, u"summaryValue"_s)), u"-2.00"_s);
    }

    // Leaving the screen while its refund runs frees the busy flag: the next refund is not
    // blocked for the rest of the run.
    void leavingMidRefundFreesTheBusyFlag()
    {
        // Holds the database back while the refund is under way, leaves the screen in that moment,
        // and then lets the refund end.
        Shop shop;
        shop.order(u"o"_s, u"confirmed"_s, 10, at(13, 9), {{"tea", 1, 10, 6, 0}});
        shop.refundState().setReasonIndex(0);
        Screen ui(shop, u"/orders/o"_s, detailScreen);
        ui.press(u"refundButton"_s);
        QTRY_VERIFY(ui.shown(u"refundLine_0"_s));
        ui.press(findQuickItem(ui.item(u"refundLine_0"_s), u"lineTick"_s));
        QTRY_VERIFY(ui.item(u"processRefundButton"_s)->isEnabled());
        ui.press(u"processRefundButton"_s);
        QTRY_VERIFY(ui.shown(u"confirmAccept"_s));
        // Taken up once the question shows and before it is accepted: earlier, the block would
        // hold up the screen's own reads; later, the refund might already be done.
        QSemaphore held;
        auto holding = shop.db.run([&held](db::Connection &) {
            held.acquire();
            return 0;
        });
        ui.press(u"confirmAccept"_s);
        QTRY_VERIFY(shop.refundState().busy());
        // The button's text shows that the screen follows the flag while the refund waits.
        QTRY_COMPARE(textOf(ui.item(u"processRefundButton"_s)), u"Processing..."_s);
        QVERIFY(shop.scope.router().pop());
        // The database is still blocked here, so the flag must be freed by leaving and not by the
        // refund's end.
        QTRY_VERIFY(!shop.refundState().busy());
        held.release();
        // The blocking job is awaited so that it has let go of the semaphore before the test ends.
        waitForTask(std::move(holding));
        // Leaving does not call the refund off: the tea comes back, 10 + 1 = 11, and the order,
        // given back in full, is marked refunded.
        QTRY_COMPARE(shop.stock(u"tea"_s), 11.0);
        QCOMPARE(shop.status(u"o"_s), u"refunded"_s);
    }

    // Every control named, in both languages at both widths: the list, the detail with its
    // status dialog, the refund screen.
    void everyControlIsNamed_data() { RootWindow::addScreenshotRows(); }
    void everyControlIsNamed()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        Shop shop;
        // Returns are allowed and a range is set so that the list also holds the parts which
        // appear just then, such as the chip for the days. The range includes the 13th, or the
        // order's card would be missing.
        shop.allowReturns(true);
        shop.order(u"o"_s, u"confirmed"_s, 24, at(13, 9), {{"tea", 2, 10, 6, 2}});
        shop.listState().setRange(QDate(2026, 12, 1), QDate(2026, 12, 13));
        // Each location comes with an item whose appearance tells that its data has loaded; an
        // earlier check would pass on a half-built screen.
        for (const auto &[location, screen, ready] :
             {std::tuple{u"/orders"_s, listScreen, u"orderCard_o"_s},
              std::tuple{u"/orders/o"_s, detailScreen, u"refundButton"_s},
              std::tuple{u"/orders/o/refund"_s, refundScreen, u"refundLine_0"_s}}) {
            Screen ui(shop, location, screen, language, size);
            QTRY_VERIFY(ui.shown(ready));
            if (screen == refundScreen) {
                // The spinner shows once its line is ticked, so the tick brings its buttons into
                // the check.
                ui.press(findQuickItem(ui.item(u"refundLine_0"_s), u"lineTick"_s));
                QTRY_VERIFY(findQuickItem(ui.item(u"refundLine_0"_s), u"lineSpinner"_s)->isVisible());
            }
            LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
            if (screen != detailScreen)
                continue;
            // The dialog's controls exist while it is open, hence a second check of the same
            // window.
            ui.press(u"changeStatusButton"_s);
            QTRY_VERIFY(ui.shown(u"statusOption_delivered"_s));
            LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
        }
    }

    // A tap on a card opens its order; so does the keyboard: Tab to it, Enter.
    void aCardOpensItsOrder()
    {
        Shop shop;
        shop.order(u"o"_s, u"completed"_s, 10, at(13, 9));
        Screen ui(shop, u"/orders"_s, listScreen);
        ui.press(u"orderCard_o"_s);
        QTRY_COMPARE(shop.scope.router().routeName(), u"order-details"_s);
        // Back to the list for the second way in; the card must show again before the focus can be
        // moved to it.
        QVERIFY(shop.scope.router().pop());
        QTRY_VERIFY(ui.shown(u"orderCard_o"_s));
        ui.tabTo(u"orderCard_o"_s);
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_COMPARE(shop.scope.router().routeName(), u"order-details"_s);
    }

    void screenshots_data() { RootWindow::addScreenshotRows(); }
    void screenshots()
    {
        // The macro supplies name, and also the language and size used below.
        LEDROVA_SCREENSHOT_ROW(name, u"orders"_s);
        Shop shop;
        shop.allowReturns(true);
        // A confirmed order, so that its detail has all three buttons and a status dialog to show,
        // with a customer, a coupon and tax to fill the rows.
        shop.order(u"7c1e0d3a-5b2f-4e8a-9d61-2f4b8c0e1a77"_s, u"confirmed"_s, 27.5, at(13, 9),
                   {{"tea", 2, 10, 6, 2}, {"sugar", 1.5, 4, 3, 0}},
                   u"customer_id = 'sara', coupon_code = 'EID', coupon_discount = 2, total_tax = 2"_s);
        shop.order(u"b"_s, u"pending"_s, 12, at(13, 8), {{"sugar", 3, 4, 3, 0}},
                   u"source = 'pos_mobile', payment_method = 'card'"_s);
        // No order x is stored, so this refund stands in the list without its sale.
        shop.order(u"c"_s, u"refunded"_s, -10, at(12, 18), {{"tea", -1, 10, 6, 0}}, u"customer_id = 'refund:x'"_s);
        const QString id = u"7c1e0d3a-5b2f-4e8a-9d61-2f4b8c0e1a77"_s;
        // The last part of each entry is the ending of the picture's file name, added to the name
        // for the language and width.
        for (const auto &[location, screen, ready, file] :
             {std::tuple{u"/orders"_s, listScreen, u"orderCard_"_s + id, "-list.png"},
              std::tuple{u"/orders/"_s + id, detailScreen, u"refundButton"_s, "-detail.png"},
              std::tuple{u"/orders/"_s + id + u"/refund"_s, refundScreen, u"refundLine_1"_s, "-refund.png"}}) {
            Screen ui(shop, location, screen, language, size);
            QTRY_VERIFY(ui.shown(ready));
            // Ticked so that the picture shows the line's spinner and an amount to refund.
            if (screen == refundScreen)
                ui.press(findQuickItem(ui.item(u"refundLine_0"_s), u"lineTick"_s));
            ui.saveScreenshot(name + QLatin1StringView(file), 300);
            if (screen != detailScreen)
                continue;
            // The dialog gets a picture of its own, taken after the plain detail, which it would
            // otherwise cover.
            ui.press(u"changeStatusButton"_s);
            QTRY_VERIFY(ui.shown(u"statusOption_delivered"_s));
            ui.saveScreenshot(name + u"-status-dialog.png"_s, 300);
        }
    }
};

LEDROVA_TEST_MAIN(TestOrderScreens)
#include "tst_order_screens.moc"
