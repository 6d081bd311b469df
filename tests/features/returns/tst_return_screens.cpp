// The return screens in the root window offscreen, offline: the twin lists with their kept
// status filters and cards, the details with their buttons by status and confirmed actions,
// the create screens with their pickers (products a page at a time, the quantity dialog's
// refusals and tax, the contacts, the completed orders and their search), a save that a
// double tap makes once, and every control named and reached by the keyboard in both
// languages at both widths. With LEDROVA_SCREENSHOT_DIR set, screenshots() writes the
// screens there.

#include "../vouchers/voucher_screen.h"
#include "core/db/database.h"
#include "core/documents/document_kind.h"
#include "core/documents/document_statuses.h"
#include "core/l10n/locale_notifier.h"
#include "core/router/router.h"
#include "core/theme/active_theme.h"
#include "core/theme/font_loader.h"
#include "devices/scanning/scan_input.h"
#include "features/orders/data/give_back.h"
#include "features/orders/orders_module.h"
#include "features/returns/data/return_kinds.h"
#include "features/returns/data/return_repository.h"
#include "features/returns/providers/return_filters.h"
#include "features/returns/providers/return_items_list.h"
#include "features/returns/providers/return_line_draft.h"
#include "features/returns/providers/return_order_picker.h"
#include "features/returns/providers/return_product_picker.h"
#include "features/returns/returns_module.h"
#include "shared/widgets/text_controller.h"
#include "support/accessibility_audit.h"
#include "support/quick_items.h"
#include "support/shop_database.h"
#include "support/test_environment.h"
#include "support/wait_for_task.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

using namespace Qt::StringLiterals;
namespace rk = returnkinds;

namespace {

// Object names of the six screens. A test passes one to Screen together with the matching
// location, and the loops below also compare them to tell the create screens from the rest.
const QString salesList = u"salesReturnListScreen"_s;
const QString purchaseList = u"purchaseReturnListScreen"_s;
const QString salesDetail = u"salesReturnDetailScreen"_s;
const QString purchaseDetail = u"purchaseReturnDetailScreen"_s;
const QString salesCreate = u"createSalesReturnScreen"_s;
const QString purchaseCreate = u"createPurchaseReturnScreen"_s;

// Customers Amal (with a phone) and Both (also a supplier), the supplier Gulf; Tea (code
// T-1, selling 12.5, cost 4, tax rate 10 %, stock 5), Sugar (no code, stock 0), ABC (no
// code, stock 2.6), Other (code xAbx, stock -1) and an inactive Old (code ab).
struct Shop : ShopDatabase
{
    // The rows go in by plain SQL, past the repositories, so they hold exactly these values,
    // including a stock below 0 that a test needs.
    Shop()
    {
        // Both is customer and supplier at once, so it can be offered on either form, while Gulf
        // must be missing from the customer list.
        sql(u"INSERT INTO contacts (id, name, phone, is_customer, is_supplier) VALUES "
            "('amal', 'Amal', '0500 111', 1, 0), ('both', 'Both', NULL, 1, 1), ('gulf', 'Gulf', NULL, 0, 1)"_s);
        // Old is inactive and its code is exactly "ab", a text that also occurs in ABC's name and
        // Other's code. A search for "ab" that finds only those two shows that inactive products
        // stay out.
        sql(u"INSERT INTO products (id, name, code, selling_price, purchase_price, tax, quantity, active) VALUES "
            "('tea', 'Tea', 'T-1', 12.5, 4, 10, 5, 1), ('sugar', 'Sugar', NULL, 2, 1.5, 0, 0, 1), "
            "('abc', 'ABC', NULL, 3, 2, 0, 2.6, 1), ('other', 'Other', 'xAbx', 1, 0.5, 0, -1, 1), "
            "('old', 'Old', 'ab', 1, 1, 0, 0, 0)"_s);
    }

    // The repository of the same scope the screens run in, so a test can act behind an open
    // screen.
    ReturnRepository &returns() { return scope.module<ReturnsModule>().repository(); }
    // A return of 2 tea at 12.5 (tax 2.5) and 1 sugar at 2, put in `status`.
    QString stored(bool sales, const QString &status = rk::draft, std::optional<QString> contact = u"amal"_s,
                   const QString &refundMethod = u"cash"_s)
    {
        // A purchase return's goods must be in stock when it is stored: one more sugar meanwhile.
        if (!sales)
            sql(u"UPDATE products SET quantity = quantity + 1 WHERE id = 'sugar'"_s);
        // The total comes to 2 x 12.5 + 2.5 = 27.5 for the tea and 2 for the sugar, 29.5 in all,
        // the amount the cards and details are checked for. Reason and notes are left out, so
        // neither row shows on the detail.
        const QString id = waitForTask(returns().create(
            sales ? rk::sales() : rk::purchase(),
            {.contactId = std::move(contact),
             .items = {{.productId = u"tea"_s, .productName = u"Tea"_s, .quantity = 2, .unitPrice = 12.5, .tax = 2.5},
                       {.productId = u"sugar"_s, .productName = u"Sugar"_s, .quantity = 1, .unitPrice = 2}},
             .refundMethod = refundMethod,
             .returnDate = QDateTime(QDate(2026, 12, 10), QTime(9, 0))}));
        // Takes the extra sugar back, so the stock ends where the caller had set it.
        if (!sales)
            sql(u"UPDATE products SET quantity = quantity - 1 WHERE id = 'sugar'"_s);
        // The status is written directly, so no stock moves and any text can be stored, even one
        // the program does not know. A return put to approved this way has not changed the tea's
        // stock of 5.
        if (status != rk::draft)
            sql(u"UPDATE %1 SET status = '%2' WHERE id = '%3'"_s.arg(table(sales), status, id));
        return id;
    }
    // The two kinds of return live in twin tables, so the helpers and tests differ only in this
    // name.
    static QString table(bool sales) { return sales ? u"sales_returns"_s : u"purchase_returns"_s; }
    QString statusOf(bool sales, const QString &id)
    {
        // Reads the stored row itself and not what a screen believes. The table name has to be put
        // into the text, while the id is bound to the question mark. The lambda holds copies of
        // both, and a row with this id must exist.
        return waitForTask(db.run([table = table(sales), id](db::Connection &connection) {
            return connection.rawSelect(u"SELECT status FROM %1 WHERE id = ?"_s.arg(table), db::sqlValues(id))
                .first()
                .read<QString>(u"status"_s);
        }));
    }
    qint64 count(const QString &table)
    {
        // Counts every row whatever its status, which lets a test show that a refusal stored
        // nothing or that a double tap stored one return.
        return waitForTask(db.run([table](db::Connection &connection) {
            return connection.rawSelect(u"SELECT COUNT(*) AS n FROM %1"_s.arg(table), {}).first().read<qint64>(u"n"_s);
        }));
    }
    // A completed order of 2 tea at 12.5 with tax 2.5 and 3 sugar at 2, for `customer`.
    void order(const QString &id, const QString &customer, qint64 createdAt, const QString &serverId = {},
               const QString &status = u"completed"_s)
    {
        // The server id goes in as a bare NULL or as a quoted text, so its quotes come with the
        // argument and not with the template. The amount of 33 is a stored value of its own: the
        // order sheet shows 33.00, while a form loaded from the lines adds up 27.50 + 6.00 =
        // 33.50.
        sql(u"INSERT INTO orders (id, server_id, order_amount, customer_id, order_status, created_at) "
            "VALUES ('%1', %2, 33, '%3', '%4', %5)"_s
                .arg(id, serverId.isEmpty() ? u"NULL"_s : u"'%1'"_s.arg(serverId), customer, status)
                .arg(createdAt));
        // The line ids are the order's id with "-a" for the tea and "-b" for the sugar; a test
        // that changes one line relies on that.
        sql(u"INSERT INTO order_items (id, order_id, product_id, product_name, quantity, price, purchase_price, tax) "
            "VALUES ('%1-a', '%1', 'tea', 'Tea', 2, 12.5, 4, 2.5), ('%1-b', '%1', 'sugar', 'Sugar', 3, 2, 1.5, 0)"_s
                .arg(id));
    }
    // The filters belong to the module and not to a window, so they outlive a Screen and can be
    // read after it has closed.
    ReturnFilters &filters() { return scope.module<ReturnsModule>().filters(); }
};

// A window on a shop's scope, opened at a location, with the steps these tests repeat. The shop
// must be declared before the Screen so that it is destroyed after it. Two Screens one after the
// other on one shop stand for two visits to the same running program.
class Screen : public VoucherScreen
{
public:
    Screen(Shop &shop, const QString &location, const QString &screenName, const QString &language = u"en"_s,
           QSize size = QSize(1280, 844)) :
        VoucherScreen(shop.scope, location, screenName, language, size)
    {
    }
    // Looks inside the detail's content only and gives the object names, such as "action_approve",
    // so an empty list means the status offers no action.
    QStringList actions() const { return named(item(u"detailContent"_s), u"action_"_s); }
    QStringList cards() const
    {
        // Sorted by name, so a comparison does not depend on the order in which the items are
        // found.
        QStringList found = named(screen(), u"returnCard_"_s);
        found.sort();
        return found;
    }
    // Adds `product` through the product sheet and the quantity dialog.
    void addLine(const QString &product, const QString &quantity, const QString &price = {})
    {
        // The quantity has to be one the dialog accepts: a refused one keeps the dialog open and
        // the last check fails. An empty price keeps the one the dialog filled in, so Tea on a
        // sales form goes in at 12.50.
        press(u"addItemButton"_s);
        press(u"productPick_"_s + product);
        QTRY_VERIFY(shown(u"returnQuantity"_s));
        type(u"returnQuantity"_s, quantity);
        if (!price.isEmpty())
            type(u"returnPrice"_s, price);
        press(u"quantityAdd"_s);
        // Waits for the dialog to go, so that the caller's next press reaches the form and not the
        // dialog.
        QTRY_VERIFY(!shown(u"returnQuantity"_s));
    }
};

QStringList sorted(QStringList list)
{
    // The list is taken by value, so the caller's own stays in its order.
    list.sort();
    return list;
}

} // namespace

// Each test builds its own Shop, so its rows, stock and filters start from the same values. Most
// then open a Screen on it and check three things: what the items show, what the database holds,
// and which messages appeared. The search and status tests work on the classes directly, without a
// window.
class TestReturnScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A failure here stops the whole run before the first window opens.
    void initTestCase() { QVERIFY(FontLoader::loadBundledFonts()); }

    // A status's badge and colour: the three known ones by name, any other as stored in slate.
    void statusFacts_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("draft") << u"draft"_s << u"Draft"_s << QRgb(0xFFF59E0B);
        QTest::newRow("approved") << u"approved"_s << u"Approved"_s << QRgb(0xFF22C55E);
        QTest::newRow("reversed") << u"reversed"_s << u"Reversed"_s << QRgb(0xFFEF4444);
        // A status outside the known three is shown as it is stored, not translated and not
        // hidden.
        QTest::newRow("unknown") << u"pending"_s << u"pending"_s << QRgb(0xFF64748B);
        QTest::newRow("empty") << QString() << QString() << QRgb(0xFF64748B);
    }
    void statusFacts()
    {
        QFETCH(QString, status);
        QFETCH(QRgb, colour);
        // Needs neither a shop nor a window: the look of a status is worked out from the kind, the
        // text and the brightness alone.
        const DocumentKind kind = returnkinds::kind(returnkinds::sales(), nullptr);
        const documentstatus::Look badge = documentstatus::look(kind, status, false, Brightness::Light);
        QTEST(badge.label, "label");
        QCOMPARE(badge.colour.rgba(), colour);
        QCOMPARE(badge.badge.foreground.rgba(), colour);
        // The badge's background has 15 % opacity: 0.15 x 255 = 38.25, rounded to 38.
        QCOMPARE(badge.badge.background.alpha(), qRound(0.15 * 255));
        QStringList chips;
        for (const QVariant &chip : documentstatus::chips(kind, false))
            chips.append(chip.toMap().value(u"label"_s).toString());
        // "View All" comes first and then the three known statuses. A status such as "pending"
        // gets no chip of its own, so its returns are found under "View All" only.
        QCOMPARE(chips, (QStringList{u"View All"_s, u"Draft"_s, u"Approved"_s, u"Reversed"_s}));
    }

    // The chips filter each list; a second tap on the chosen chip keeps it, "View All"
    // clears it, and each list's filter is there again on the next visit (the other list's
    // stays its own). A card names its party only when the contact is stored.
    void theListsFilterAndKeepTheirFilter_data()
    {
        QTest::addColumn<bool>("sales");
        QTest::newRow("sales") << true;
        QTest::newRow("purchase") << false;
    }
    void theListsFilterAndKeepTheirFilter()
    {
        QFETCH(bool, sales);
        Shop shop;
        const QString location = sales ? u"/returns/sales"_s : u"/returns/purchase"_s;
        const QString screenName = sales ? salesList : purchaseList;
        // Three returns with three statuses, one of them unknown, so each filter below has a
        // different and foreseeable result.
        const QString draft = shop.stored(sales);
        const QString approved = shop.stored(sales, rk::approved);
        const QString orphan = shop.stored(sales, u"pending"_s);
        // One without a party (a purchase return needs one now; older ones may lack it), one
        // whose party was deleted since.
        shop.sql(u"UPDATE %1 SET contact_id = NULL WHERE id = '%2'"_s.arg(Shop::table(sales), approved));
        // Unlike the missing party above, this one has an id that no contact row answers to.
        shop.sql(u"UPDATE %1 SET contact_id = 'gone' WHERE id = '%2'"_s.arg(Shop::table(sales), orphan));
        {
            // The block closes this window before the second one opens, so whatever the second
            // shows of the filter can only come from what the scope kept.
            Screen ui(shop, location, screenName);
            QTRY_COMPARE(ui.cards().size(), 3);
            // Retried, because the cards can be there before their party names are.
            QTRY_COMPARE(textOf(ui.within(u"returnCard_"_s + draft, u"returnPartyName"_s)), u"Amal"_s);
            QVERIFY(ui.within(u"returnCard_"_s + draft, u"returnParty"_s)->isVisible());
            QVERIFY(!ui.within(u"returnCard_"_s + approved, u"returnParty"_s)->isVisible());
            // Leaves time for a late lookup to turn the party on; only then does its absence on
            // the orphan's card mean anything.
            QTest::qWait(100);
            QVERIFY(!ui.within(u"returnCard_"_s + orphan, u"returnParty"_s)->isVisible());
            QCOMPARE(textOf(ui.within(u"returnCard_"_s + orphan, u"badgeLabel"_s)), u"pending"_s);
            // The tile takes the slate of an unknown status, as in statusFacts(). rgb() leaves the
            // transparency out of the comparison.
            QCOMPARE(ui.within(u"returnCard_"_s + orphan, u"returnTile"_s)->property("color").value<QColor>().rgb(),
                     QColor(0xFF64748B).rgb());
            QCOMPARE(textOf(ui.within(u"returnCard_"_s + draft, u"returnAmount"_s)), u"29.50"_s);
            ui.press(u"statusChip_draft"_s);
            QTRY_COMPARE(ui.cards(), QStringList{u"returnCard_"_s + draft});
            ui.press(u"statusChip_draft"_s);
            // A second tap that switched the filter off would bring the other cards back within
            // this time.
            QTest::qWait(100);
            QCOMPARE(ui.cards(), QStringList{u"returnCard_"_s + draft});
            QVERIFY(ui.item(u"statusChip_draft"_s)->property("checked").toBool());
            ui.press(u"statusChip_all"_s);
            QTRY_COMPARE(ui.cards().size(), 3);
            // No return is reversed, so this filter leads to the empty state, whose text names the
            // kind of return.
            ui.press(u"statusChip_reversed"_s);
            QTRY_VERIFY(ui.shown(u"documentsEmpty"_s));
            QCOMPARE(textOf(findQuickItem(ui.item(u"documentsEmpty"_s), u"emptyTitle"_s)),
                     sales ? u"No sales returns found"_s : u"No purchase returns found"_s);
            ui.press(u"statusChip_approved"_s);
            QTRY_COMPARE(ui.cards(), QStringList{u"returnCard_"_s + approved});
        }
        // The list not visited must still have no filter, although this one now stands at
        // approved.
        QCOMPARE(sales ? shop.filters().purchaseStatus() : shop.filters().salesStatus(), QString());
        Screen again(shop, location, screenName);
        // The new window must come up already filtered, without a tap on a chip.
        QTRY_COMPARE(again.cards(), QStringList{u"returnCard_"_s + approved});
        QVERIFY(again.item(u"statusChip_approved"_s)->property("checked").toBool());

        // A card opens its detail; the add button the create screen.
        again.press(u"returnCard_"_s + approved);
        QTRY_COMPARE(shop.scope.router().routeName(), sales ? u"sales-return-detail"_s : u"purchase-return-detail"_s);
        // Goes back to the list, because the add button pressed next belongs to it.
        QVERIFY(shop.scope.router().pop());
        again.press(u"addReturnButton"_s);
        QTRY_COMPARE(shop.scope.router().routeName(), sales ? u"sales-return-create"_s : u"purchase-return-create"_s);
    }

    // The buttons by status, the badge, and the rows the header shows.
    void theDetailByStatus_data()
    {
        QTest::addColumn<bool>("sales");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("refundMethod");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<bool>("refundRow");
        // The refund method as the row shows it, in the screen's language.
        QTest::addColumn<QString>("refundText");
        // The button follows the status for both kinds: a draft can be approved and an approved
        // return reversed, while a reversed or unknown one offers nothing.
        const QStringList approve{u"action_approve"_s};
        const QStringList reverse{u"action_reverse"_s};
        QTest::newRow("sales draft") << true << u"draft"_s << u"cash"_s << u"Draft"_s << approve << true << u"Cash"_s;
        QTest::newRow("sales approved") << true << u"approved"_s << u"bank"_s << u"Approved"_s << reverse << true
                                        << u"Bank"_s;
        QTest::newRow("sales reversed") << true << u"reversed"_s << u"cash"_s << u"Reversed"_s << QStringList{} << true
                                        << u"Cash"_s;
        QTest::newRow("sales, unknown status, no refund method")
            << true << u"sent"_s << QString() << u"sent"_s << QStringList{} << false << QString();
        // The purchase rows store "cash" too, yet expect no refund row: that row belongs to sales
        // returns.
        QTest::newRow("purchase draft") << false << u"draft"_s << u"cash"_s << u"Draft"_s << approve << false
                                        << QString();
        QTest::newRow("purchase approved")
            << false << u"approved"_s << u"cash"_s << u"Approved"_s << reverse << false << QString();
        QTest::newRow("purchase reversed")
            << false << u"reversed"_s << u"cash"_s << u"Reversed"_s << QStringList{} << false << QString();
    }
    void theDetailByStatus()
    {
        QFETCH(bool, sales);
        QFETCH(QString, status);
        QFETCH(QString, refundMethod);
        QFETCH(QStringList, buttons);
        QFETCH(bool, refundRow);
        Shop shop;
        // The status is set by SQL after the return is stored, so the header can be tested with
        // "sent", which no action leads to here.
        const QString id = shop.stored(sales, status, u"amal"_s, refundMethod);
        Screen ui(shop, (sales ? u"/returns/sales/"_s : u"/returns/purchase/"_s) + id,
                  sales ? salesDetail : purchaseDetail);
        QTRY_VERIFY(ui.shown(u"returnHeaderCard"_s));
        QTEST(textOf(ui.within(u"headerStatus"_s, u"badgeLabel"_s)), "badge");
        // Only the prefix is fixed; the rest of the number varies with the return.
        QVERIFY(textOf(ui.item(u"headerNumber"_s)).startsWith(sales ? u"SR-"_s : u"PR-"_s));
        QCOMPARE(ui.actions(), buttons);
        QCOMPARE(ui.shown(u"infoRefundMethod"_s), refundRow);
        // Without the row there is no value to read, so the text is compared only where the row is
        // expected.
        if (refundRow)
            QTEST(textOf(ui.within(u"infoRefundMethod"_s, u"infoValue"_s)), "refundText");
        QVERIFY(!ui.shown(u"infoReason"_s));
        QVERIFY(!ui.shown(u"infoNotes"_s));
        QCOMPARE(textOf(ui.within(u"returnLine_0"_s, u"lineName"_s)), u"Tea"_s);
        QCOMPARE(textOf(ui.within(u"returnLine_0"_s, u"lineDetail"_s)), u"2 x 12.50"_s);
        // The line total includes the tax: 2 x 12.50 = 25.00 plus 2.50. The detail text above it
        // shows quantity and price alone.
        QCOMPARE(textOf(ui.within(u"returnLine_0"_s, u"lineTotal"_s)), u"27.50"_s);
        QCOMPARE(textOf(ui.within(u"returnLine_1"_s, u"lineTotal"_s)), u"2.00"_s);
        QCOMPARE(textOf(ui.item(u"returnTotal"_s)), u"29.50"_s);
    }

    // A line names its product in the screen's language (a product without an Arabic name as
    // it is), on the detail and on the form (picked, handed over by the order list or loaded
    // from a sale, with the unit it was sold in), and follows a change of language.
    void aLineNamesItsProductInTheScreensLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("afterSwitch");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("unitAfterSwitch");
        QTest::newRow("English") << u"en"_s << u"Tea"_s << u"شاي"_s << u"Box"_s << u"صندوق"_s;
        QTest::newRow("Arabic") << u"ar"_s << u"شاي"_s << u"Tea"_s << u"صندوق"_s << u"Box"_s;
    }
    void aLineNamesItsProductInTheScreensLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, shown);
        QFETCH(QString, afterSwitch);
        QFETCH(QString, unit);
        QFETCH(QString, unitAfterSwitch);
        // The language to switch to, so each row of data is tested in both directions.
        const QString other = language == u"en"_s ? u"ar"_s : u"en"_s;
        Shop shop;
        // Tea alone gets an Arabic name; Sugar has none and must read "Sugar" in either language.
        shop.sql(u"UPDATE products SET name_ar = 'شاي' WHERE id = 'tea'"_s);
        const QString id = shop.stored(false);
        {
            Screen ui(shop, u"/returns/purchase/"_s + id, purchaseDetail, language);
            QTRY_COMPARE(textOf(ui.within(u"returnLine_0"_s, u"lineName"_s)), shown);
            QCOMPARE(textOf(ui.within(u"returnLine_1"_s, u"lineName"_s)), u"Sugar"_s);
            // Changed while the window is open: the line has to follow without the screen being
            // opened again.
            switchLanguage(shop.scope, other);
            QTRY_COMPARE(textOf(ui.within(u"returnLine_0"_s, u"lineName"_s)), afterSwitch);
            // Puts the row's own language back, since the second part expects it first and the
            // switched one at the end.
            switchLanguage(shop.scope, language);
        }
        // A sale of 2 boxes of tea, handed over as the order list does.
        shop.sql(u"INSERT INTO units (id, name, name_ar) VALUES ('box', 'Box', 'صندوق')"_s);
        shop.order(u"a1b2c3d4-9999"_s, u"amal"_s, 1000);
        // Only the tea line gets the unit; the sugar line stays without one.
        shop.sql(u"UPDATE order_items SET unit_id = 'box', conversion_factor = 6 WHERE id = 'a1b2c3d4-9999-a'"_s);
        // Calls the taker with the order's id and its sold lines, read in a database task. It has
        // to happen before the create screen opens, because the form picks up handed lines when it
        // starts.
        shop.scope.module<OrdersModule>().salesReturnTaker()(
            u"a1b2c3d4-9999"_s, waitForTask(shop.db.run([](db::Connection &connection) {
                return giveback::soldLines(connection, u"a1b2c3d4-9999"_s);
            })));
        Screen ui(shop, u"/returns/sales/create"_s, salesCreate, language);
        // Called before and after the form is filled again, so handed lines and loaded lines are
        // held to the same result.
        const auto teaInBoxes = [&ui](const QString &name, const QString &box) {
            QTRY_COMPARE(textOf(ui.within(u"itemCard_0"_s, u"lineName"_s)), name);
            // section() keeps what stands before the first " x ", the quantity with its unit, such
            // as "2 Box"; the price after it is not compared here.
            QCOMPARE(textOf(ui.within(u"itemCard_0"_s, u"lineDetail"_s)).section(u" x "_s, 0, 0), u"2 "_s + box);
            QCOMPARE(textOf(ui.within(u"itemCard_1"_s, u"lineName"_s)), u"Sugar"_s);
        };
        teaInBoxes(shown, unit);
        ui.addLine(u"tea"_s, u"1"_s);
        // The form already holds the two handed lines, so the picked tea becomes the third card.
        QTRY_COMPARE(textOf(ui.within(u"itemCard_2"_s, u"lineName"_s)), shown);
        // The lines of the sale loaded into the form replace them.
        ui.press(u"loadFromOrder"_s);
        ui.press(u"orderPick_a1b2c3d4-9999"_s);
        // Loading replaces the three lines with the order's two. The third card's going is the
        // sign that it has happened, since the first two look the same before and after.
        QTRY_VERIFY(!ui.item(u"itemCard_2"_s));
        teaInBoxes(shown, unit);
        switchLanguage(shop.scope, other);
        teaInBoxes(afterSwitch, unitAfterSwitch);
    }

    // Reason and notes show when stored; an unknown id shows "No data available".
    void theDetailsRowsAndAnUnknownId()
    {
        Shop shop;
        const QString id = shop.stored(true);
        // Written after the fact, because stored() leaves both texts out.
        shop.sql(u"UPDATE sales_returns SET reason = 'Broken', notes = 'Box torn' WHERE id = '%1'"_s.arg(id));
        {
            Screen ui(shop, u"/returns/sales/"_s + id, salesDetail);
            QTRY_COMPARE(textOf(ui.within(u"infoReason"_s, u"infoValue"_s)), u"Broken"_s);
            QCOMPARE(textOf(ui.within(u"infoNotes"_s, u"infoValue"_s)), u"Box torn"_s);
        }
        // No return has this id: the screen has to open and say so instead of staying blank.
        Screen ui(shop, u"/returns/purchase/nobody"_s, purchaseDetail);
        QTRY_VERIFY(ui.shown(u"detailNotFound"_s));
        QCOMPARE(textOf(findQuickItem(ui.item(u"detailNotFound"_s), u"emptyTitle"_s)), u"No data available"_s);
    }

    // Each action asks first: declined, nothing changes; confirmed, the stock moves, the
    // outcome is told and the next step's button replaces it. One approved elsewhere
    // meanwhile is refused with the repository's text, and the screen shows it approved.
    void theDetailActions_data()
    {
        QTest::addColumn<bool>("sales");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("approvedElsewhere");
        QTest::addColumn<QString>("snack");
        QTest::addColumn<QString>("statusAfter");
        // Tea starts at 5 and the return holds 2. Approving a sales return brings them in (7) and
        // reversing takes them out (3); for a purchase return it is the other way round, 3 and 7.
        QTest::addColumn<double>("teaAfter");
        QTest::addColumn<QStringList>("buttonsAfter");
        QTest::addColumn<double>("sugarStock"); // the return holds 1 sugar
        const QStringList approve{u"action_approve"_s};
        const QStringList reverse{u"action_reverse"_s};
        QTest::newRow("sales approve") << true << u"draft"_s << u"action_approve"_s << true << false
                                       << u"Return approved successfully"_s << u"approved"_s << 7.0 << reverse << 0.0;
        QTest::newRow("sales approve declined") << true << u"draft"_s << u"action_approve"_s << false << false
                                                << QString() << u"draft"_s << 5.0 << approve << 0.0;
        // The other approval has already moved the stock to 7. A second one going through would
        // make it 9.
        QTest::newRow("sales approved elsewhere")
            << true << u"draft"_s << u"action_approve"_s << true << true
            << u"ReturnValidationException: Only draft sales returns can be approved"_s << u"approved"_s << 7.0
            << reverse << 0.0;
        QTest::newRow("sales reverse") << true << u"approved"_s << u"action_reverse"_s << true << false
                                       << u"Return reversed successfully"_s << u"reversed"_s << 3.0 << QStringList{}
                                       << 0.0;
        // One sugar in stock is just enough for the one sent back.
        QTest::newRow("purchase approve")
            << false << u"draft"_s << u"action_approve"_s << true << false << u"Return approved successfully"_s
            << u"approved"_s << 3.0 << reverse << 1.0;
        QTest::newRow("purchase approved elsewhere")
            << false << u"draft"_s << u"action_approve"_s << true << true
            << u"ReturnValidationException: Only draft purchase returns can be approved"_s << u"approved"_s << 3.0
            << reverse << 1.0;
        // Goods a supplier gets back must be in stock.
        QTest::newRow("purchase approve beyond the stock")
            << false << u"draft"_s << u"action_approve"_s << true << false
            << u"ReturnValidationException: Insufficient stock for Sugar (available: 0.0, requested: 1.0)"_s
            << u"draft"_s << 5.0 << approve << 0.0;
        QTest::newRow("purchase reverse")
            << false << u"approved"_s << u"action_reverse"_s << true << false << u"Return reversed successfully"_s
            << u"reversed"_s << 7.0 << QStringList{} << 1.0;
    }
    void theDetailActions()
    {
        QFETCH(bool, sales);
        QFETCH(QString, status);
        QFETCH(QString, button);
        QFETCH(bool, confirm);
        QFETCH(bool, approvedElsewhere);
        QFETCH(QString, snack);
        QFETCH(double, sugarStock);
        Shop shop;
        // Set before the return is stored. For a purchase return stored() adds one sugar and takes
        // it away again, so this is still the stock when the button is pressed.
        shop.sql(u"UPDATE products SET quantity = %1 WHERE id = 'sugar'"_s.arg(sugarStock));
        const QString id = shop.stored(sales, status);
        Screen ui(shop, (sales ? u"/returns/sales/"_s : u"/returns/purchase/"_s) + id,
                  sales ? salesDetail : purchaseDetail);
        ui.press(button);
        QTRY_VERIFY(ui.shown(u"confirmMessage"_s));
        // Approved through the repository while the question is open: the screen still offers a
        // draft that is one no longer, and accepting must meet the refusal.
        if (approvedElsewhere)
            waitForTask(shop.returns().apply(sales ? rk::sales() : rk::purchase(), id, rk::approveAction));
        ui.press(confirm ? u"confirmAccept"_s : u"confirmCancel"_s);
        QTRY_VERIFY(!ui.shown(u"confirmMessage"_s));
        if (snack.isEmpty()) {
            // Nothing announces that nothing happened, so the test waits a while before it looks
            // for messages.
            QTest::qWait(200);
            QVERIFY(ui.snacks().isEmpty());
        } else {
            QTRY_COMPARE(ui.snacks(), QStringList{snack});
        }
        // The message appears once the action has ended, so status and stock are read once,
        // without retrying.
        QTEST(shop.statusOf(sales, id), "statusAfter");
        QTEST(shop.stock(u"tea"_s), "teaAfter");
        QFETCH(QStringList, buttonsAfter);
        // The buttons change only when the screen has read the return again, which may come after
        // the message; hence the retry.
        QTRY_COMPARE(ui.actions(), buttonsAfter);
    }

    // The product sheet's search: name or code, any case; a product without a code by its
    // name alone; inactive products never. The stock shows rounded, in red when none.
    void theProductSearch_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("none: every active product by name")
            << QString() << QStringList{u"ABC"_s, u"Other"_s, u"Sugar"_s, u"Tea"_s};
        // ABC matches by its name, Other by the code xAbx, both regardless of case. Old has the
        // very code "ab" and is left out as inactive.
        QTest::newRow("ab: a name and a code") << u"ab"_s << QStringList{u"ABC"_s, u"Other"_s};
        // Typed in small letters, it must still find the code "T-1".
        QTest::newRow("T-1: a code") << u"t-1"_s << QStringList{u"Tea"_s};
        QTest::newRow("sug: a product without a code") << u"sug"_s << QStringList{u"Sugar"_s};
        QTest::newRow("nothing") << u"zz"_s << QStringList{};
    }
    void theProductSearch()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, found);
        Shop shop;
        ReturnProductPicker picker(nullptr, &shop.scope);
        // Watches the model while its rows are loaded and replaced, and fails the test when its
        // signals, indexes and row counts do not fit together.
        QAbstractItemModelTester tester(&picker, QAbstractItemModelTester::FailureReportingMode::QtTest);
        picker.setSearch(search);
        // The rows come from the database, so they are read only after loading has ended.
        QTRY_VERIFY(!picker.loading());
        QStringList names;
        for (int row = 0; row < picker.rowCount(); ++row)
            names.append(picker.index(row).data(ReturnProductPicker::NameRole).toString());
        QCOMPARE(names, found);
    }

    void theProductRows_data()
    {
        QTest::addColumn<bool>("sales");
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("stock");
        QTest::addColumn<bool>("red");
        QTest::newRow("sales, code and selling price") << true << u"tea"_s << u"T-1 - 12.50"_s << u"5"_s << false;
        // Without a code the text before the dash is empty but the dash stays, which is why the
        // expected subtitle begins with a space.
        QTest::newRow("sales, no code, stock 0") << true << u"sugar"_s << u" - 2.00"_s << u"0"_s << true;
        // The label reads "2.6 In Stock", with the fraction.
        QTest::newRow("sales, stock 2.6 shows whole") << true << u"abc"_s << u" - 3.00"_s << u"2.6"_s << false;
        QTest::newRow("sales, stock below 0") << true << u"other"_s << u"xAbx - 1.00"_s << u"-1"_s << true;
        // The purchase form takes Tea's purchase price of 4 where the sales form takes the selling
        // price of 12.50.
        QTest::newRow("purchase, purchase price") << false << u"tea"_s << u"T-1 - 4.00"_s << u"5"_s << false;
    }
    void theProductRows()
    {
        QFETCH(bool, sales);
        QFETCH(QString, product);
        QFETCH(QString, stock);
        QFETCH(bool, red);
        Shop shop;
        Screen ui(shop, sales ? u"/returns/sales/create"_s : u"/returns/purchase/create"_s,
                  sales ? salesCreate : purchaseCreate);
        ui.press(u"addItemButton"_s);
        QTRY_VERIFY(ui.shown(u"productPick_"_s + product));
        QTEST(textOf(ui.within(u"productPick_"_s + product, u"productSubtitle"_s)), "subtitle");
        QQuickItem *stockLabel = ui.within(u"productPick_"_s + product, u"productStock"_s);
        // The stock shows on the sales form only. The purchase row still has the label, hidden, so
        // its text and colour can be checked all the same.
        QCOMPARE(stockLabel->isVisible(), sales);
        QCOMPARE(textOf(stockLabel), stock + u" In Stock"_s);
        // The left side says whether the label has the theme's error colour. Comparing it with the
        // flag tests both directions: red at 0 and below, and not red above.
        QCOMPARE(stockLabel->property("color").value<QColor>() == shop.scope.activeTheme().colors().error, red);
    }

    // The quantity dialog: a quantity or price of 0 or less, an empty one or a text that is
    // no plain number is refused under its field with the reason; Arabic digits count as
    // their values; a sales line carries price ×
    // quantity × rate / 100 as its tax, a purchase line none.
    // A code typed into the product sheet's search and ended with Enter picks its product,
    // as does a scanner's code while the form shows; a code no product has, or an inactive
    // product's, is said and picks nothing.
    void aScannedCodePicksItsProduct()
    {
        Shop shop;
        Screen ui(shop, u"/returns/sales/create"_s, salesCreate);
        ui.press(u"addItemButton"_s);
        QQuickItem *search = nullptr;
        // The assignment sits inside the retried condition, so the pointer is fetched anew until
        // the item exists. Waiting for the focus matters because the keys below go to whatever
        // item has it.
        QTRY_VERIFY((search = ui.item(u"productSearchBar"_s)) && search->hasActiveFocus());
        for (const char key : {'T', '-', '1'})
            QTest::keyClick(ui.window(), key);
        // Enter takes the typed text as a code and opens the quantity dialog directly, without a
        // row being tapped.
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_VERIFY(ui.shown(u"returnQuantity"_s));
        QCOMPARE(textOf(ui.item(u"dialogTitle"_s)), u"Tea"_s);
        ui.press(u"quantityCancel"_s);
        // With the dialog and the sheet closed the form itself shows, which is where a scanned
        // code is taken.
        QTRY_VERIFY(!ui.shown(u"returnQuantity"_s));

        // The form must accept the scan (true) even though no product has this code; the message
        // is how it answers.
        QVERIFY(shop.test.scanInput().hand(u"nope"_s));
        QTRY_VERIFY(ui.snacks().contains(u"No product with code nope"_s));
        // "ab" is the code of the inactive Old. The message names the product, so it differs from
        // the one for an unknown code.
        QVERIFY(shop.test.scanInput().hand(u"ab"_s));
        QTRY_VERIFY(ui.snacks().contains(u"Old: Inactive"_s));
        // Checked after both refused codes and before the good one, which does open the dialog.
        QVERIFY(!ui.shown(u"returnQuantity"_s));
        // Other has a stock of -1 and is picked all the same: the stock does not stop a return
        // from being entered.
        QVERIFY(shop.test.scanInput().hand(u"xAbx"_s));
        QTRY_VERIFY(ui.shown(u"returnQuantity"_s));
        QCOMPARE(textOf(ui.item(u"dialogTitle"_s)), u"Other"_s);
    }

    void theQuantityDialog_data()
    {
        QTest::addColumn<bool>("sales");
        QTest::addColumn<QString>("quantity");
        // An empty price means the field is left as the dialog filled it, not that it is cleared.
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("added");
        QTest::addColumn<QString>("quantityError");
        QTest::addColumn<QString>("priceError");
        // Tax and total count only for accepted rows. A refused row ends before they are read, so
        // its zeros stand for nothing.
        QTest::addColumn<double>("tax");
        QTest::addColumn<double>("total");
        const QString notANumber = u"Enter a number"_s;
        // 2 x 12.50 = 25, at Tea's 10 % a tax of 2.5, together 27.5.
        QTest::newRow("sales 2 at 12.50: tax 2.5")
            << true << u"2"_s << QString() << true << QString() << QString() << 2.5 << 27.5;
        // The tax follows the typed price and not the product's: 1.5 x 10 = 15, tax 1.5, together
        // 16.5.
        QTest::newRow("sales 1.5 at 10: tax 1.5")
            << true << u"1.5"_s << u"10"_s << true << QString() << QString() << 1.5 << 16.5;
        // Tea's rate of 10 % is left out on a purchase return, so the total is the bare 100.
        QTest::newRow("purchase 2 at 50: no tax")
            << false << u"2"_s << u"50"_s << true << QString() << QString() << 0.0 << 100.0;
        const QString aboveZero = u"Must be more than 0"_s;
        QTest::newRow("quantity 0") << true << u"0"_s << QString() << false << aboveZero << QString() << 0.0 << 0.0;
        QTest::newRow("negative quantity")
            << true << u"-2"_s << QString() << false << aboveZero << QString() << 0.0 << 0.0;
        // An empty field gets the same message here as letters do.
        QTest::newRow("empty quantity") << true << QString() << QString() << false << notANumber << QString() << 0.0
                                        << 0.0;
        QTest::newRow("price 0") << false << u"1"_s << u"0"_s << false << QString() << aboveZero << 0.0 << 0.0;
        QTest::newRow("an exponent") << true << u"1e9"_s << QString() << false << notANumber << QString() << 0.0 << 0.0;
        // 3 x 12.50 = 37.50, tax 3.75, together 41.25.
        QTest::newRow("Arabic-Indic 3") << true << u"٣"_s << QString() << true << QString() << QString() << 3.75
                                        << 41.25;
        // Digits of two scripts and the Arabic decimal separator in one line: 3 x 10.5 = 31.5, tax
        // 3.15, together 34.65.
        QTest::newRow("Eastern Arabic-Indic 3 at ١٠٫٥")
            << true << u"۳"_s << u"١٠٫٥"_s << true << QString() << QString() << 3.15 << 34.65;
        // A comma is refused outright, so "1,5" becomes neither 1.5 nor 15.
        QTest::newRow("decimal comma") << true << u"1,5"_s << QString() << false << notANumber << QString() << 0.0
                                       << 0.0;
        QTest::newRow("letters") << true << u"two"_s << QString() << false << notANumber << QString() << 0.0 << 0.0;
        QTest::newRow("price in letters")
            << true << u"1"_s << u"abc"_s << false << QString() << notANumber << 0.0 << 0.0;
    }
    void theQuantityDialog()
    {
        QFETCH(bool, sales);
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(bool, added);
        Shop shop;
        Screen ui(shop, sales ? u"/returns/sales/create"_s : u"/returns/purchase/create"_s,
                  sales ? salesCreate : purchaseCreate);
        ui.press(u"addItemButton"_s);
        ui.press(u"productPick_tea"_s);
        QTRY_VERIFY(ui.shown(u"returnQuantity"_s));
        QCOMPARE(textOf(ui.item(u"dialogTitle"_s)), u"Tea"_s);
        // The dialog opens with a quantity of 1 and the price that belongs to the form, so
        // pressing Add at once would already give a valid line.
        QCOMPARE(ui.editor(u"returnQuantity"_s)->property("text").toString(), u"1"_s);
        QCOMPARE(ui.editor(u"returnPrice"_s)->property("text").toString(), sales ? u"12.50"_s : u"4.00"_s);
        ui.type(u"returnQuantity"_s, quantity);
        if (!price.isEmpty())
            ui.type(u"returnPrice"_s, price);
        ui.press(u"quantityAdd"_s);
        // Read straight after the press, without a retry: the dialog has to check its fields at
        // once.
        QTEST(ui.errorOf(u"returnQuantity"_s), "quantityError");
        QTEST(ui.errorOf(u"returnPrice"_s), "priceError");
        // The list of lines behind the form, found among the screen's children, so the stored
        // numbers can be checked and not just their texts.
        auto *form = ui.screen()->findChild<ReturnItemsList *>();
        if (!added) {
            // A refusal must keep the dialog open and stay silent apart from the field's own
            // message; the pause gives a late close or message time to appear.
            QTest::qWait(100);
            QVERIFY(ui.shown(u"returnQuantity"_s));
            QVERIFY(ui.snacks().isEmpty());
            QCOMPARE(form->count(), 0);
            // Cancelling after a refusal must not add the line either.
            ui.press(u"quantityCancel"_s);
            QTRY_VERIFY(!ui.shown(u"returnQuantity"_s));
            QCOMPARE(form->count(), 0);
            return;
        }
        QTRY_VERIFY(!ui.shown(u"returnQuantity"_s));
        QCOMPARE(form->count(), 1);
        const ReturnItemInput line = form->items().first();
        QCOMPARE(line.productId, u"tea"_s);
        // The product's purchase price goes along with the line whatever price was typed.
        QCOMPARE(line.purchasePrice, 4.0);
        QTEST(line.tax, "tax");
        QTEST(line.total(), "total");
        QFETCH(double, total);
        // The card shows the total with two decimals, so 27.5 reads "27.50".
        QCOMPARE(textOf(ui.within(u"itemCard_0"_s, u"lineTotal"_s)), QString::number(total, 'f', 2));
    }

    // The order sheet's search: the order's id (its number among it) holding the text, whatever its
    // case; each order titled by its number.
    void theOrderSearch_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("found");
        // Newest first by the time of creation: 3000, 1000, 500. The pending order is the newest
        // of all with 4000 and must not appear.
        QTest::newRow("none: all") << QString()
                                   << QStringList{u"b2c3d4e5-0000"_s, u"a1b2c3d4-9999"_s, u"c0ffee00-1111"_s};
        QTest::newRow("the number") << u"3D4-9999"_s << QStringList{u"a1b2c3d4-9999"_s};
        QTest::newRow("whatever the case") << u"C0FFEE"_s << QStringList{u"c0ffee00-1111"_s};
        // "INV-7" is part of the server id INV-77 of one order, yet finds nothing: the search
        // looks at the local id only.
        QTest::newRow("a server id is no number") << u"INV-7"_s << QStringList{};
        QTest::newRow("a local id") << u"9999"_s << QStringList{u"a1b2c3d4-9999"_s};
        // The same four characters stand in the middle of one id and at the end of the first part
        // of the other.
        QTest::newRow("in both") << u"c3d4"_s << QStringList{u"b2c3d4e5-0000"_s, u"a1b2c3d4-9999"_s};
    }
    void theOrderSearch()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, found);
        Shop shop;
        shop.order(u"a1b2c3d4-9999"_s, u"amal"_s, 1000);
        shop.order(u"b2c3d4e5-0000"_s, u"amal"_s, 3000, u"INV-77"_s);
        shop.order(u"c0ffee00-1111"_s, u"amal"_s, 500);
        shop.order(u"d0d0d0d0-2222"_s, u"amal"_s, 4000, {}, u"pending"_s);
        ReturnOrderPicker orders(shop.scope.module<OrdersModule>().orderRepository(), nullptr);
        // The spy has to be there before reload(), or a signal sent early would be missed.
        QSignalSpy loaded(&orders, &ReturnOrderPicker::loaded);
        orders.reload();
        QTRY_COMPARE(loaded.size(), 1);
        // Filters the rows already loaded, so the result is read on the next lines without
        // waiting.
        orders.setSearch(search);
        QStringList ids;
        for (const QVariant &row : orders.rows())
            ids.append(row.toMap().value(u"orderId"_s).toString());
        QCOMPARE(ids, found);
        // The comma expression clears the search first and then reads the rows, so the list is
        // complete again.
        const QVariantList all = (orders.setSearch({}), orders.rows());
        // An order's number is the last eight characters of its id in capitals: b2c3d4e5-0000
        // gives 4E5-0000. The order's server id INV-77 does not take its place.
        QCOMPARE(all[0].toMap().value(u"title"_s).toString(), u"Orders #4E5-0000"_s);
        QCOMPARE(all[1].toMap().value(u"title"_s).toString(), u"Orders #3D4-9999"_s);
        // The stored order amount of 33, not the sum of the lines. What follows the dash is left
        // unchecked.
        QVERIFY(all[1].toMap().value(u"subtitle"_s).toString().startsWith(u"33.00 - "_s));
    }

    // "Load from Order" offers the 50 newest completed orders.
    void theOrderSheetShowsFiftyOrders()
    {
        Shop shop;
        // The number is padded to two digits, order-00 to order-54, and each order is one unit of
        // time newer than the last.
        for (int i = 0; i < 55; ++i)
            shop.order(u"order-%1"_s.arg(i, 2, 10, QLatin1Char('0')), u"amal"_s, 1000 + i);
        ReturnOrderPicker orders(shop.scope.module<OrdersModule>().orderRepository(), nullptr);
        QSignalSpy loaded(&orders, &ReturnOrderPicker::loaded);
        orders.reload();
        QTRY_COMPARE(loaded.size(), 1);
        // Of the 55 orders the five oldest fall away, order-00 to order-04, so the list runs from
        // order-54 down to order-05.
        QCOMPARE(orders.total(), 50);
        QCOMPARE(orders.rows().first().toMap().value(u"orderId"_s).toString(), u"order-54"_s);
        QCOMPARE(orders.rows().last().toMap().value(u"orderId"_s).toString(), u"order-05"_s);
    }

    // Loading an order: none completed says "No data available" alone; one replaces the
    // lines (at their price, with the tax paid on them) and sets its customer; a customer no longer stored
    // keeps the one chosen. The party, picked or the order's, follows a change of language.
    void loadFromOrder_data()
    {
        QTest::addColumn<bool>("anyOrder");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("partyAfter");
        QTest::addColumn<QString>("partyInArabic");
        QTest::newRow("no completed order") << false << QString() << u"Both"_s << u"كلاهما"_s;
        QTest::newRow("the order's customer") << true << u"amal"_s << u"Amal"_s << u"أمل"_s;
        QTest::newRow("a customer no longer stored") << true << u"gone"_s << u"Both"_s << u"كلاهما"_s;
    }
    void loadFromOrder()
    {
        QFETCH(bool, anyOrder);
        QFETCH(QString, customer);
        QFETCH(QString, partyInArabic);
        Shop shop;
        // Gulf matches neither branch and gets NULL; it is not used in this test.
        shop.sql(u"UPDATE contacts SET name_ar = CASE id WHEN 'amal' THEN 'أمل' WHEN 'both' THEN 'كلاهما' END"_s);
        if (anyOrder)
            shop.order(u"a1b2c3d4-9999"_s, customer, 1000);
        else
            shop.order(u"a1b2c3d4-9999"_s, u"amal"_s, 1000, {}, u"pending"_s);
        Screen ui(shop, u"/returns/sales/create"_s, salesCreate);
        // Run at the end of either path, so the party is checked whether it was picked by hand or
        // came with the order.
        const auto followsTheLanguage = [&] {
            switchLanguage(shop.scope, u"ar"_s);
            QTRY_COMPARE(textOf(ui.item(u"partyName"_s)), partyInArabic);
        };
        // Both is chosen first, so afterwards it can be told apart whether the order's customer
        // replaced it (Amal) or it was kept.
        ui.press(u"partyField"_s);
        ui.press(u"contactPick_Both"_s);
        QTRY_COMPARE(textOf(ui.item(u"partyName"_s)), u"Both"_s);
        // A line the order does not contain: it must be gone after loading, and still there when
        // there is nothing to load.
        ui.addLine(u"abc"_s, u"1"_s);
        ui.press(u"loadFromOrder"_s);
        if (!anyOrder) {
            QTRY_COMPARE(ui.snacks(), QStringList{u"No data available"_s});
            // With no completed order the message stands alone and the sheet does not open. The
            // pending order stored above must not count as one.
            QVERIFY(!ui.shown(u"returnOrderSheet"_s));
            QCOMPARE(textOf(ui.within(u"itemCard_0"_s, u"lineName"_s)), u"ABC"_s);
            followsTheLanguage();
            return;
        }
        ui.press(u"orderPick_a1b2c3d4-9999"_s);
        // The form had a single line, so a second card appears only when the order's lines are in.
        // The checks after it need no retry for that reason.
        QTRY_COMPARE(textOf(ui.within(u"itemCard_1"_s, u"lineName"_s)), u"Sugar"_s);
        QCOMPARE(textOf(ui.within(u"itemCard_0"_s, u"lineName"_s)), u"Tea"_s);
        QCOMPARE(textOf(ui.within(u"itemCard_0"_s, u"lineTotal"_s)), u"27.50"_s);
        QVERIFY(!ui.item(u"itemCard_2"_s));
        // 27.50 for the tea with its tax plus 3 x 2.00 for the sugar.
        QCOMPARE(textOf(ui.item(u"returnTotal"_s)), u"33.50"_s);
        QTEST(textOf(ui.item(u"partyName"_s)), "partyAfter");
        followsTheLanguage();
    }

    // Save stores one draft however fast it is tapped twice, with the party, texts (an
    // empty one as none) and lines entered; the screen closes with its message. A removed
    // line goes alone.
    void saveMakesOneReturn()
    {
        Shop shop;
        // Starts on the list and not on the form, so that the form has a screen to return to when
        // it closes.
        Screen ui(shop, u"/returns/sales"_s, salesList);
        ui.press(u"addReturnButton"_s);
        QTRY_VERIFY(ui.shown(u"addItemButton"_s));
        // Without a line there is nothing to store, so both buttons are off until the first is
        // added.
        QVERIFY(!ui.item(u"saveButton"_s)->isEnabled());
        QVERIFY(!ui.item(u"approveButton"_s)->isEnabled());
        QVERIFY(ui.shown(u"noItems"_s));
        ui.press(u"partyField"_s);
        QTRY_VERIFY(ui.shown(u"contactPick_Both"_s));
        QVERIFY(!ui.item(u"contactPick_Gulf"_s)); // a supplier only
        ui.press(u"contactPick_Amal"_s);
        ui.press(u"refund_bank"_s);
        // Two spaces are a text and are stored as they are. The notes are not touched and must be
        // stored as none, as the checks at the end show.
        ui.type(u"reasonField"_s, u"  "_s);
        ui.addLine(u"tea"_s, u"2"_s);
        ui.addLine(u"sugar"_s, u"1"_s, u"2"_s);
        // A second line for Tea stays a line of its own and is not added to the first.
        ui.addLine(u"tea"_s, u"1"_s);
        ui.press(u"removeLine"_s); // the first card's
        QTRY_COMPARE(textOf(ui.within(u"itemCard_0"_s, u"lineName"_s)), u"Sugar"_s);
        // What is left is sugar at 2.00 and one tea at 12.50 with 1.25 tax, 15.75 in all. The
        // second tea line must survive the removal of the first.
        QCOMPARE(textOf(ui.item(u"returnTotal"_s)), u"15.75"_s);

        QTRY_VERIFY(ui.item(u"saveButton"_s)->isEnabled());
        // The button can lie below the visible part of the form, and a click lands only on what is
        // in view.
        ui.scrollTo(ui.item(u"saveButton"_s));
        ui.click(u"saveButton"_s);
        // The second tap at once; on a slow machine the first may have closed the screen already.
        if (ui.item(u"saveButton"_s))
            ui.click(u"saveButton"_s);
        QTRY_COMPARE(shop.scope.router().routeName(), u"sales-returns"_s);
        // The list must hold exactly one message: a second save would add another, or an error.
        QTRY_COMPARE(ui.snacks(), QStringList{u"Return created successfully"_s});
        QCOMPARE(shop.count(u"sales_returns"_s), 1);
        // The screen does not tell the id of what it stored. The count above has shown that there
        // is one row, so the first is the right one.
        const QString id = waitForTask(shop.db.run([](db::Connection &connection) {
            return connection.rawSelect(u"SELECT id FROM sales_returns"_s, {}).first().read<QString>(u"id"_s);
        }));
        const SalesReturnWithItems saved = *waitForTask(shop.returns().getSalesReturnWithItems(id));
        QCOMPARE(saved.salesReturn.contactId, std::optional(u"amal"_s));
        QCOMPARE(saved.salesReturn.refundMethod, u"bank"_s);
        // The optional matters in these checks: a stored text of spaces and a missing text are
        // different results.
        QCOMPARE(saved.salesReturn.reason, std::optional(u"  "_s));
        QCOMPARE(saved.salesReturn.notes, std::optional<QString>());
        QCOMPARE(saved.salesReturn.status, u"draft"_s);
        QCOMPARE(saved.items.size(), 2);
        QCOMPARE(saved.salesReturn.totalAmount, 15.75);
        // The list opened before the return existed, so it has to take up the new one by itself.
        QTRY_VERIFY(ui.shown(u"returnCard_"_s + id));
    }

    // Approve Return stores and approves at once: the stock moves. A purchase return names
    // its supplier: without one it is refused and nothing is stored.
    void approveReturnMovesTheStock_data()
    {
        QTest::addColumn<bool>("sales");
        // Tea starts at 5 and the line holds 3: a sales return ends at 8, a purchase return at 2.
        QTest::addColumn<double>("teaAfter");
        QTest::newRow("sales: back into stock") << true << 8.0;
        QTest::newRow("purchase: out of stock") << false << 2.0;
    }
    void approveReturnMovesTheStock()
    {
        QFETCH(bool, sales);
        Shop shop;
        Screen ui(shop, sales ? u"/returns/sales"_s : u"/returns/purchase"_s, sales ? salesList : purchaseList);
        ui.press(u"addReturnButton"_s);
        QTRY_VERIFY(ui.shown(u"addItemButton"_s));
        // Loading from an order and the choice of a refund method exist on the sales form only.
        QCOMPARE(ui.shown(u"loadFromOrder"_s), sales);
        QCOMPARE(ui.shown(u"refundMethods"_s), sales);
        QCOMPARE(textOf(ui.item(u"partyName"_s)), sales ? u"Select Customer"_s : u"Select Supplier"_s);
        ui.addLine(u"tea"_s, u"3"_s);
        // The sales return goes through without a customer, so this refusal concerns the purchase
        // form alone.
        if (!sales) {
            ui.press(u"approveButton"_s);
            QTRY_COMPARE(ui.snacks(), QStringList{u"ReturnValidationException: Please select a supplier"_s});
            // Storing and approving must fail together: neither a draft nor a change in stock may
            // be left behind.
            QCOMPARE(shop.count(Shop::table(sales)), 0);
            QCOMPARE(shop.stock(u"tea"_s), 5.0);
            // The form is still open with its line after the refusal, so choosing the supplier is
            // all that is needed before the second try.
            ui.press(u"partyField"_s);
            ui.press(u"contactPick_Gulf"_s);
            QTRY_COMPARE(textOf(ui.item(u"partyName"_s)), u"Gulf"_s);
        }
        ui.press(u"approveButton"_s);
        // Looks for the message among the others, because on a purchase return the refusal is
        // already in the list.
        QTRY_VERIFY(ui.snacks().contains(u"Return approved successfully"_s));
        QFETCH(double, teaAfter);
        QTRY_COMPARE(shop.stock(u"tea"_s), teaAfter);
        // One return after two presses on the purchase form: the refused one left no row.
        QCOMPARE(shop.count(Shop::table(sales)), 1);
        QCOMPARE(shop.scope.router().routeName(), sales ? u"sales-returns"_s : u"purchase-returns"_s);
    }

    // The sales form starts with the lines an order list handed over (taking them), else
    // empty; the purchase form always empty.
    void theHandedLines()
    {
        Shop shop;
        // A reference to the module's own list, the place where an order list puts lines for the
        // next sales form.
        ReturnItemsList &handed = shop.scope.module<ReturnsModule>().handedLines();
        // After the name and unit come quantity, price, tax and purchase price. Here that is 2 x
        // 12.5 and below it 1 x 2, so the form must show 27.00.
        handed.add(u"tea"_s, u"Tea"_s, {}, 2, 12.5, 0, 4);
        handed.add(u"sugar"_s, u"Sugar"_s, {}, 1, 2, 0, 1.5);
        {
            Screen ui(shop, u"/returns/sales/create"_s, salesCreate);
            QTRY_COMPARE(textOf(ui.within(u"itemCard_1"_s, u"lineName"_s)), u"Sugar"_s);
            QCOMPARE(textOf(ui.item(u"returnTotal"_s)), u"27.00"_s);
            // Lines that were handed over count like entered ones: the form can be saved without
            // another step.
            QVERIFY(ui.item(u"saveButton"_s)->isEnabled());
        }
        // The form takes the lines out of the shared list. If they stayed, the next sales return
        // would start with them too, which the second window checks.
        QCOMPARE(handed.count(), 0);
        {
            Screen again(shop, u"/returns/sales/create"_s, salesCreate);
            QTRY_VERIFY(again.shown(u"noItems"_s));
        }
        // The next window starts where the router stands: not on a sales form.
        QVERIFY(shop.scope.router().go(u"/returns/sales"_s));
        // Filled again before the purchase form opens, so its empty start shows that it leaves
        // these lines alone.
        handed.add(u"tea"_s, u"Tea"_s, {}, 2, 12.5, 0, 4);
        Screen purchase(shop, u"/returns/purchase/create"_s, purchaseCreate);
        QTRY_VERIFY(purchase.shown(u"noItems"_s));
        QCOMPARE(handed.count(), 1); // left for the sales form
        handed.clear();
    }

    // Every control named, in both languages at both widths: the six screens, the sheets and
    // the dialog.
    void everyControlIsNamed_data() { RootWindow::addScreenshotRows(); }
    void everyControlIsNamed()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        Shop shop;
        const QString sales = shop.stored(true);
        // Approved, so the purchase detail shows the reverse button while the draft above shows
        // approve; both buttons get audited.
        const QString purchase = shop.stored(false, rk::approved);
        shop.order(u"a1b2c3d4-9999"_s, u"amal"_s, 1000);
        // Each entry holds the location, the screen's object name and an item to wait for. The
        // audit would otherwise run on a screen still loading and find too little.
        for (const auto &[location, screen, ready] :
             {std::tuple{u"/returns/sales"_s, salesList, u"returnCard_"_s + sales},
              std::tuple{u"/returns/purchase"_s, purchaseList, u"returnCard_"_s + purchase},
              std::tuple{u"/returns/sales/"_s + sales, salesDetail, u"action_approve"_s},
              std::tuple{u"/returns/purchase/"_s + purchase, purchaseDetail, u"action_reverse"_s},
              std::tuple{u"/returns/purchase/create"_s, purchaseCreate, u"addItemButton"_s},
              std::tuple{u"/returns/sales/create"_s, salesCreate, u"addItemButton"_s}}) {
            Screen ui(shop, location, screen, language, size);
            QTRY_VERIFY(ui.shown(ready));
            LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
            // The lists and details are finished here; the rest opens the sheets and the dialog,
            // which belong to the create screens.
            if (screen != salesCreate && screen != purchaseCreate)
                continue;
            ui.press(u"partyField"_s);
            QTRY_VERIFY(ui.shown(screen == salesCreate ? u"contactPick_Amal"_s : u"contactPick_Gulf"_s));
            LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
            // Each sheet is closed and waited for before the next step, because it would otherwise
            // cover the form and take the press.
            QTest::keyClick(ui.window(), Qt::Key_Escape);
            QTRY_VERIFY(!ui.shown(u"contactPickList"_s));
            // Puts a card on the form, so its controls are audited as well.
            ui.addLine(u"tea"_s, u"2"_s);
            LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
            ui.press(u"addItemButton"_s);
            QTRY_VERIFY(ui.shown(u"productPick_tea"_s));
            LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
            ui.press(u"productPick_tea"_s);
            QTRY_VERIFY(ui.shown(u"returnQuantity"_s));
            LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
            QTest::keyClick(ui.window(), Qt::Key_Escape);
            QTRY_VERIFY(!ui.shown(u"returnQuantity"_s));
            // The purchase form has no button to load from an order.
            if (screen != salesCreate)
                continue;
            ui.press(u"loadFromOrder"_s);
            QTRY_VERIFY(ui.shown(u"orderPick_a1b2c3d4-9999"_s));
            LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
            QTest::keyClick(ui.window(), Qt::Key_Escape);
            QTRY_VERIFY(!ui.shown(u"orderPickList"_s));
        }
    }

    // The keyboard reaches every action: on the detail Tab to Approve, Enter asks, Escape
    // declines; on the form Tab reaches each control up to Approve Return, and Enter on
    // Add Item opens the product sheet, whose search takes the typing.
    void theKeyboardReachesTheActions()
    {
        Shop shop;
        const QString id = shop.stored(true);
        {
            Screen ui(shop, u"/returns/sales/"_s + id, salesDetail);
            QTRY_VERIFY(ui.shown(u"action_approve"_s));
            // Moves the focus with the keyboard alone; Return then presses the button that has it.
            ui.tabTo(u"action_approve"_s);
            QTest::keyClick(ui.window(), Qt::Key_Return);
            QTRY_VERIFY(ui.shown(u"confirmMessage"_s));
            QTest::keyClick(ui.window(), Qt::Key_Escape);
            QTRY_VERIFY(!ui.shown(u"confirmMessage"_s));
            // Escape on the question counts as a refusal, so the return must still be a draft.
            QCOMPARE(shop.statusOf(true, id), u"draft"_s);
        }
        // One handed line turns the save and approve buttons on and brings a remove button. An
        // empty form would lack these stops.
        shop.scope.module<ReturnsModule>().handedLines().add(u"tea"_s, u"Tea"_s, {}, 1, 12.5, 0, 4);
        Screen ui(shop, u"/returns/sales/create"_s, salesCreate);
        QTRY_VERIFY(ui.item(u"approveButton"_s)->isEnabled());
        QStringList reached;
        // These names are all looked up on every round below, so each must exist on the form from
        // the start.
        const QStringList wanted{u"partyField"_s,  u"returnDateButton"_s,  u"loadFromOrder"_s, u"refund_cash"_s,
                                 u"refund_bank"_s, u"refund_receivable"_s, u"addItemButton"_s, u"removeLine"_s,
                                 u"saveButton"_s,  u"approveButton"_s};
        // Goes on until Approve Return has the focus. The limit of 40 ends the loop when it cannot
        // be reached, and the comparison after it then fails with the names that are missing.
        for (int i = 0; i < 40 && !ui.item(u"approveButton"_s)->hasActiveFocus(); ++i) {
            QTest::keyClick(ui.window(), Qt::Key_Tab);
            for (const QString &name : wanted) {
                if (ui.item(name)->hasActiveFocus() && !reached.contains(name))
                    reached.append(name);
            }
        }
        // Both lists are sorted, so this checks that every control was reached and not in which
        // order.
        QCOMPARE(sorted(reached), sorted(wanted));
        QQuickItem *add = ui.item(u"addItemButton"_s);
        // The loop has left the focus on Approve Return, so it is set on Add Item directly before
        // Return is pressed.
        add->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_VERIFY(ui.shown(u"productPick_tea"_s));
        // The letters typed next go to the item with the focus, so the sheet must have given it to
        // the search field by then.
        QTRY_VERIFY(ui.item(u"productSearchBar"_s)->hasActiveFocus());
        for (const char letter : {'s', 'u', 'g'})
            QTest::keyClick(ui.window(), letter);
        // A row that is filtered out may be gone or merely hidden; either counts.
        QTRY_VERIFY(!ui.item(u"productPick_tea"_s) || !ui.item(u"productPick_tea"_s)->isVisible());
        QTRY_VERIFY(ui.shown(u"productPick_sugar"_s));
    }

    void screenshots_data() { RootWindow::addScreenshotRows(); }
    void screenshots()
    {
        // Declares the name, language and size used below; the name begins each picture's file
        // name.
        LEDROVA_SCREENSHOT_ROW(name, u"returns"_s);
        Shop shop;
        const QString draft = shop.stored(true);
        shop.stored(true, rk::approved, u"both"_s);
        // One return for each known status, this last one without a party, so the picture of the
        // list shows all three badges and a card without a name.
        shop.stored(true, rk::reversed, std::nullopt);
        shop.order(u"a1b2c3d4-9999"_s, u"amal"_s, 1000, u"INV-77"_s);
        // Gives the create screen a line to show. That screen takes it when it opens, which is the
        // last step of the loop.
        shop.scope.module<ReturnsModule>().handedLines().add(u"tea"_s, u"Tea"_s, {}, 2, 12.5, 2.5, 4);
        // As in everyControlIsNamed(), with the ending of the file's name as a fourth part. It is
        // a plain character literal, hence the QLatin1StringView where it is joined to the name.
        for (const auto &[location, screen, ready, file] :
             {std::tuple{u"/returns/sales"_s, salesList, u"returnCard_"_s + draft, "-list.png"},
              std::tuple{u"/returns/sales/"_s + draft, salesDetail, u"action_approve"_s, "-detail.png"},
              std::tuple{u"/returns/sales/create"_s, salesCreate, u"itemCard_0"_s, "-create.png"}}) {
            Screen ui(shop, location, screen, language, size);
            QTRY_VERIFY(ui.shown(ready));
            ui.saveScreenshot(name + QLatin1StringView(file), 300);
            if (screen != salesCreate)
                continue;
            ui.press(u"addItemButton"_s);
            QTRY_VERIFY(ui.shown(u"productPick_tea"_s));
            ui.saveScreenshot(name + u"-products.png"_s, 300);
            ui.press(u"productPick_tea"_s);
            QTRY_VERIFY(ui.shown(u"returnQuantity"_s));
            // A quantity the dialog does not accept, typed but not added, so the form keeps its
            // single line.
            ui.type(u"returnQuantity"_s, u"1,5"_s);
            ui.saveScreenshot(name + u"-quantity.png"_s, 300);
            QTest::keyClick(ui.window(), Qt::Key_Escape);
            // The dialog must be closed before the button behind it is pressed.
            QTRY_VERIFY(!ui.shown(u"returnQuantity"_s));
            ui.press(u"loadFromOrder"_s);
            QTRY_VERIFY(ui.shown(u"orderPick_a1b2c3d4-9999"_s));
            ui.saveScreenshot(name + u"-orders.png"_s, 300);
        }
    }
};

// Supplies main for this test program; the moc file follows because the Q_OBJECT class is defined
// in this source file.
LEDROVA_TEST_MAIN(TestReturnScreens)
#include "tst_return_screens.moc"
