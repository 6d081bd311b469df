// The purchasing hub and the purchase order screens in the root window offscreen: the list
// with its chips and kept search, the detail with its buttons by status and its confirmed
// actions, the form with its line sheet (units from conversions, the tax from the product's
// rate) and supplier picker, and the scan paths. Offline: every order stays on the device.
// With LEDROVA_SCREENSHOT_DIR set, screenshots() writes the screens in English and Arabic at
// both widths there.

#include "../vouchers/voucher_screen.h"
#include "core/db/database.h"
#include "core/documents/document_kind.h"
#include "core/documents/document_statuses.h"
#include "core/l10n/locale_notifier.h"
#include "core/router/router.h"
#include "core/sync/sync_queue_dao.h"
#include "core/theme/font_loader.h"
#include "core/utils/number_text.h"
#include "devices/scanning/scan_input.h"
#include "features/products/data/product_repository.h"
#include "features/products/products_module.h"
#include "features/purchase/data/purchase_invoice_service.h"
#include "features/purchase/data/purchase_ledger_kinds.h"
#include "features/purchase/data/purchase_order_kind.h"
#include "features/purchase/data/purchase_order_repository.h"
#include "features/purchase/providers/po_line_draft.h"
#include "features/purchase/providers/purchase_order_form.h"
#include "features/purchase/providers/purchase_order_list_state.h"
#include "features/purchase/purchase_module.h"
#include "shared/widgets/text_controller.h"
#include "support/accessibility_audit.h"
#include "support/quick_items.h"
#include "support/shop_database.h"
#include "support/test_environment.h"
#include "support/wait_for_task.h"

#include <QSemaphore>

using namespace Qt::StringLiterals;

namespace {

// Screen names, each passed to Screen as the screen a test works on; form() also finds the form
// page by formScreen. They have to match the names the screens themselves carry, and a mismatch
// shows as an item that is never found.
const QString hubScreen = u"purchaseListScreen"_s;
const QString listScreen = u"purchaseOrderListScreen"_s;
const QString detailScreen = u"purchaseOrderDetailScreen"_s;
const QString formScreen = u"purchaseOrderFormScreen"_s;

// Two suppliers and a customer; tea (bought by the piece, the box of 12 or the bag of a
// quarter piece, purchase price 4, tax rate 10 %, 5 in stock), sugar (one unit, code S-1)
// and salt (several units enabled but its unit is not stored).
struct Shop : ShopDatabase
{
    Shop()
    {
        // Sara is stored with is_supplier 0, so a picker that lists her has lost its supplier
        // filter. Only gulf has a phone number.
        sql(u"INSERT INTO contacts (id, name, is_supplier, phone) VALUES ('gulf', 'Gulf Foods', 1, '0500 222'), "
            "('nile', 'Nile Trading', 1, NULL), ('sara', 'Sara', 0, NULL)"_s);
        // Piece and box have an Arabic name; bag and kg have none, so they show the fallback to
        // the plain name.
        sql(u"INSERT INTO units (id, name, name_ar) VALUES ('piece', 'Piece', 'قطعة'), ('box', 'Box', 'علبة'), "
            "('bag', 'Bag', NULL), ('kg', 'Kilogram', NULL)"_s);
        // The unit 'gone' of salt names no row in units. Rice has several units enabled and a
        // stored unit but no conversion, so it offers its base unit alone.
        sql(u"INSERT INTO products (id, name, code, selling_price, purchase_price, tax, quantity, unit_id, "
            "multi_unit_enabled) VALUES ('tea', 'Tea', 'T-1', 6, 4, 10, 5, 'piece', 1), "
            "('sugar', 'Sugar', 'S-1', 2, 1.5, 0, 0, NULL, 0), ('salt', 'Salt', 'L-1', 1, 0.5, 0, 0, 'gone', 1), "
            "('rice', 'Rice', 'R-1', 3, 2, 0, 0, 'kg', 1)"_s);
        // One conversion starts at tea's base unit and the other ends at it, so both reading
        // directions are used: a box is 12 pieces, and a bag is 1 / 4 = 0.25 of a piece.
        sql(u"INSERT INTO unit_conversions (from_unit_id, to_unit_id, conversion_factor) VALUES "
            "('piece', 'box', 12), ('bag', 'piece', 4)"_s);
    }

    PurchaseOrderRepository &orders() { return scope.module<PurchaseModule>().purchaseOrders(); }
    // An order of 3 tea at 4 (and 2 sugar at 1.5 when `twoLines`) put in `status`.
    QString order(const QString &status = u"draft"_s, const QString &supplier = u"gulf"_s, bool twoLines = false)
    {
        // Worth 3 × 4 = 12, or 12 + 2 × 1.5 = 15 with the sugar line. The totals in the detail and
        // form tests rest on these numbers.
        QList<PurchaseOrderItemInput> lines{{.productId = u"tea"_s, .quantity = 3, .unitPrice = 4}};
        if (twoLines)
            lines.append({.productId = u"sugar"_s, .quantity = 2, .unitPrice = 1.5});
        // The order is created as an ordinary one for gulf. The status and supplier asked for are
        // written afterwards by SQL, past the repository's rules, which is how a test gets an
        // order with the status "sent" or with a supplier that is not stored.
        const QString id = waitForTask(
            orders().create(u"gulf"_s, QDateTime(QDate(2026, 12, 10), QTime(9, 0)), std::nullopt, std::nullopt, lines));
        // The three values go in with one arg call, so a % inside one of them is not taken for a
        // placeholder. They are put between quotes as they are and so must not contain a single
        // quote. An order made "received" this way is only labelled so: this statement adds
        // nothing to the stock.
        sql(u"UPDATE purchase_orders SET status = '%1', supplier_id = '%2' WHERE id = '%3'"_s.arg(status, supplier,
                                                                                                  id));
        return id;
    }
    // Reads the database anew at each call, so it can stand inside a QTRY macro and follow a
    // change. It is empty once the order is deleted.
    std::optional<PurchaseOrder> stored(const QString &id) { return waitForTask(orders().getById(id)); }
    // The ids come from the table itself and each order is then read again with its lines. The
    // result has no promised order, so a test with several orders should look them up by id.
    QList<PurchaseOrderWithItems> all()
    {
        QList<PurchaseOrderWithItems> found;
        for (const PurchaseOrder &order : waitForTask(db.select(PurchaseOrdersTable::instance()).get()))
            found.append(*waitForTask(orders().getWithItems(order.id)));
        return found;
    }
    // The list's status and search live in the module, not in the screen. They outlast a Screen
    // that is closed and are found again by the next one opened on the same Shop.
    PurchaseOrderListState &listState() { return scope.module<PurchaseModule>().listState(); }
};

// A VoucherScreen with the readings these tests share: the action buttons, the form's controller,
// the list's cards and the snack bars. It works on the scope of the Shop it is given, so the Shop
// must outlive it; several can be opened one after another on one Shop to play repeated visits.
class Screen : public VoucherScreen
{
public:
    Screen(Shop &shop, const QString &location, const QString &screenName, const QString &language = u"en"_s,
           QSize size = QSize(1280, 844)) :
        VoucherScreen(shop.scope, location, screenName, language, size)
    {
    }
    // The names keep their "action_" prefix, so each can be handed straight to item(). They come
    // in the order they are found, and the tests compare that order as well.
    QStringList actions() const { return named(item(u"poActions"_s), u"action_"_s); }
    // The controller of the form screen shown, wherever it was opened from.
    PurchaseOrderForm *form() const
    {
        // Null until the form page exists, so a test that has just navigated waits for it with
        // QTRY_VERIFY. The controller belongs to the page: a pointer kept from here must not be
        // used once that page has closed.
        QQuickItem *page = item(formScreen);
        return page ? page->findChild<PurchaseOrderForm *>() : nullptr;
    }
    QStringList cards() const
    {
        QStringList found = named(screen(), u"poCard_"_s);
        // Sorted by name, so a comparison says which cards are shown and nothing about their order
        // on the screen.
        found.sort();
        return found;
    }
    // Waits for the snack bars to show exactly `texts`.
    void expectSnacks(const QStringList &texts) { QTRY_COMPARE(snacks(), texts); }
};

// The texts are read as Latin-1, which cannot hold Arabic; a name_ar is therefore set by the
// caller from a UTF-16 literal.
Unit unit(const char *id, const char *name)
{
    return Unit{.id = QLatin1StringView(id), .name = QLatin1StringView(name)};
}

// The direction matters: `factor` counts how many of `from` make one of `to` when `from` is the
// base, so ("piece", "box", 12) says a box holds 12 pieces.
UnitConversion conversion(const char *from, const char *to, double factor)
{
    return UnitConversion{
        .fromUnitId = QLatin1StringView(from), .toUnitId = QLatin1StringView(to), .conversionFactor = factor};
}

} // namespace

// The test tables carry these lists as column values, which needs them known as metatypes. The
// macros have to stand at global scope, outside the unnamed namespace, and before the first
// addColumn that uses the types.
Q_DECLARE_METATYPE(QList<UnitConversion>)
Q_DECLARE_METATYPE(QList<PoUnitOption>)

class TestPurchaseScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before all the tests, and a failure here keeps them from running. Texts are then
    // laid out in the bundled fonts and not in whatever the machine has installed.
    void initTestCase() { QVERIFY(FontLoader::loadBundledFonts()); }

    // The units a line can be bought in: the base first, then each conversion read from
    // the side that names the base.
    void unitOptions_data()
    {
        // The flag chooses the base unit's name only; the names of the other units come ready in
        // the map that unitOptions() passes.
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<QList<UnitConversion>>("conversions");
        QTest::addColumn<QList<PoUnitOption>>("options");
        // The base opens each expected list, with factor 1 and the last field true; that field is
        // false on every converted unit.
        const PoUnitOption piece{u"piece"_s, u"Piece"_s, 1, true};
        QTest::newRow("no conversions: the base alone") << false << QList<UnitConversion>{} << QList{piece};
        QTest::newRow("from the base: its factor") << false << QList{conversion("piece", "box", 12)}
                                                   << QList{piece, PoUnitOption{u"box"_s, u"Box"_s, 12, false}};
        // Four bags make a piece, so one bag is 1 / 4 = 0.25 of a piece.
        QTest::newRow("to the base: 1 / factor") << false << QList{conversion("bag", "piece", 4)}
                                                 << QList{piece, PoUnitOption{u"bag"_s, u"Bag"_s, 0.25, false}};
        // A factor of 0 has no reciprocal. The unit is still offered, counted as 1 of the base,
        // and the next row expects the same for a negative factor.
        QTest::newRow("to the base, factor 0: 1") << false << QList{conversion("bag", "piece", 0)}
                                                  << QList{piece, PoUnitOption{u"bag"_s, u"Bag"_s, 1, false}};
        QTest::newRow("to the base, negative factor: 1") << false << QList{conversion("bag", "piece", -3)}
                                                         << QList{piece, PoUnitOption{u"bag"_s, u"Bag"_s, 1, false}};
        // "crate" is missing from the names map, so it drops out, while the box listed after it is
        // still read.
        QTest::newRow("an unknown other unit is skipped")
            << false << QList{conversion("piece", "crate", 6), conversion("piece", "box", 12)}
            << QList{piece, PoUnitOption{u"box"_s, u"Box"_s, 12, false}};
        // The two conversions disagree: from the base a box is 12 pieces, towards the base it is 1
        // / 10 = 0.1. Neither wins and they are not merged; both appear in the order of the
        // conversions.
        QTest::newRow("a unit reached twice is offered twice")
            << false << QList{conversion("piece", "box", 12), conversion("box", "piece", 10)}
            << QList{piece, PoUnitOption{u"box"_s, u"Box"_s, 12, false}, PoUnitOption{u"box"_s, u"Box"_s, 0.1, false}};
        // Only the base changes its name here. The box stays "Box", because the map handed in
        // holds that text whatever the direction.
        QTest::newRow("right to left: the base by its Arabic name")
            << true << QList{conversion("piece", "box", 12)}
            << QList{PoUnitOption{u"piece"_s, u"قطعة"_s, 1, true}, PoUnitOption{u"box"_s, u"Box"_s, 12, false}};
    }
    void unitOptions()
    {
        QFETCH(bool, rightToLeft);
        QFETCH(QList<UnitConversion>, conversions);
        // Holds the other units only. The base is passed as a whole Unit, so it needs no entry.
        const QHash<QString, QString> names{{u"box"_s, u"Box"_s}, {u"bag"_s, u"Bag"_s}};
        Unit base = unit("piece", "Piece");
        // Set for every row, so the left-to-right rows also prove that an Arabic name which exists
        // is left unused.
        base.nameAr = u"قطعة"_s;
        QTEST(polines::unitOptions(base, conversions, names, rightToLeft), "options");
    }

    void factorText_data()
    {
        // The text has at most two decimals and drops trailing zeros: 12.0 gives "x12", and 1 / 12
        // = 0.0833 gives "x0.08". It is for display only; prices must be worked out from the
        // factor, not from this rounded text.
        QTest::addColumn<double>("factor");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 12.0 << u"x12"_s;
        QTest::newRow("a quarter") << 0.25 << u"x0.25"_s;
        QTest::newRow("a twelfth, 2 decimals") << 1.0 / 12 << u"x0.08"_s;
    }
    void factorText()
    {
        QFETCH(double, factor);
        QTEST(polines::factorText(factor), "text");
    }

    // Confirm takes a quantity of at least 1, a price not below 0 and numbers only (an empty
    // tax or discount counts 0; both may be negative); a refusal says why under the field,
    // until that field is edited.
    void theLineSheetsLimits_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QStringList>("errors"); // quantity, price, tax, discount; none: accepted
        QTest::addColumn<double>("lineTax");
        QTest::addColumn<double>("lineDiscount");
        const QString required = u"This field is required"_s;
        const QString number = u"Enter a number"_s;
        // 0.5 is a valid number, so the refusal is about the minimum and not about the form of the
        // text.
        QTest::newRow("quantity 0.5") << u"0.5"_s << u"4"_s << u"0"_s << u"0"_s
                                      << QStringList{u"Quantity must be at least 1"_s, {}, {}, {}} << 0.0 << 0.0;
        // The price is a single blank, which counts as empty: it gets the "required" message and
        // not the one about numbers.
        QTest::newRow("empty quantity and price")
            << u""_s << u" "_s << u"0"_s << u"0"_s << QStringList{required, required, {}, {}} << 0.0 << 0.0;
        QTest::newRow("negative price") << u"1"_s << u"-0.01"_s << u"0"_s << u"0"_s
                                        << QStringList{{}, u"Must be 0 or more"_s, {}, {}} << 0.0 << 0.0;
        // Exponents are refused although common number parsers accept them: 1e9 would otherwise
        // pass as a quantity of a thousand million. Both fields typed that way get their message
        // in the same check, not just the first.
        QTest::newRow("exponents") << u"1e9"_s << u"4"_s << u"1e2"_s << u"0"_s << QStringList{number, {}, number, {}}
                                   << 0.0 << 0.0;
        // The texts read 3, 4, 0.6 and 0. The tax uses the Arabic decimal separator, and the
        // discount's zero comes from the extended Arabic-Indic digits, a different character from
        // the zero in the tax.
        QTest::newRow("Arabic-Indic digits") << u"٣"_s << u"٤"_s << u"٠٫٦"_s << u"۰"_s << QStringList() << 0.6 << 0.0;
        // "1,5" is refused as well: a comma is not taken for a decimal separator, nor is the text
        // cut short to 1.
        QTest::newRow("letters in every field")
            << u"abc"_s << u"4x"_s << u"abc"_s << u"1,5"_s << QStringList{number, number, number, number} << 0.0 << 0.0;
        // Above the minimum a quantity may have decimals; it need not be whole.
        QTest::newRow("quantity 1.5") << u"1.5"_s << u"4"_s << u"0.6"_s << u"0"_s << QStringList() << 0.6 << 0.0;
        QTest::newRow("price 0") << u"1"_s << u"0"_s << u"0"_s << u"0"_s << QStringList() << 0.0 << 0.0;
        // The signs are kept as typed: the line's tax is -1 and its discount -2, not 0.
        QTest::newRow("negative tax and discount")
            << u"2"_s << u"4"_s << u"-1"_s << u"-2"_s << QStringList() << -1.0 << -2.0;
        QTest::newRow("empty tax and discount") << u"2"_s << u"4"_s << u""_s << u""_s << QStringList() << 0.0 << 0.0;
    }
    void theLineSheetsLimits()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, tax);
        QFETCH(QString, discount);
        QFETCH(QStringList, errors);
        Shop shop;
        PoLineDraft draft(shop.scope, nullptr);
        // Without a product there is no line at all, whatever the fields hold.
        QVERIFY(!draft.line()); // no product
        draft.select(u"sugar"_s);
        // select() takes an id and the product arrives later. The product brings its own price
        // with it, so the fields are filled only after this wait.
        QTRY_VERIFY(draft.hasProduct());
        draft.quantity()->setText(quantity);
        draft.price()->setText(price);
        // Set after the quantity and the price, since those two rewrite a tax that has not been
        // typed yet. From here on the typed text stands.
        draft.tax()->setText(tax);
        draft.discount()->setText(discount);
        // line() and check() must agree: a line is given exactly when check() passes. The error
        // texts are read after check() has run.
        const std::optional<PurchaseOrderItemInput> line = draft.line();
        QCOMPARE(line.has_value(), errors.isEmpty());
        QCOMPARE(draft.check(), errors.isEmpty());
        const QStringList shown{draft.quantityError(), draft.priceError(), draft.taxError(), draft.discountError()};
        // An accepted row has an empty list in the table, but four fields are always read, so it
        // is compared with four empty texts.
        QCOMPARE(shown, errors.isEmpty() ? QStringList(4, QString()) : errors);
        if (line) {
            QCOMPARE(line->productId, u"sugar"_s);
            // Parsed from the same text as the field, so for the Arabic-Indic row this expects 3.
            QCOMPARE(line->quantity, *parseNumber(quantity));
            QTEST(line->tax, "lineTax");
            QTEST(line->discount, "lineDiscount");
        } else {
            // Only the quantity is edited here, so only its error has to be gone.
            draft.quantity()->setText(u"2"_s);
            QVERIFY(draft.quantityError().isEmpty());
        }
    }

    // The tax is an amount: price × quantity × the product's rate / 100, following the
    // price and quantity until it is typed over.
    void theTaxFollowsPriceAndQuantity()
    {
        Shop shop;
        PoLineDraft draft(shop.scope, nullptr);
        // Tea costs 4 with a tax rate of 10 % and the quantity starts at 1, so the first tax is 4
        // × 1 × 10 / 100 = 0.40.
        draft.select(u"tea"_s);
        QTRY_VERIFY(draft.hasProduct());
        QCOMPARE(draft.price()->text(), u"4.00"_s);
        QCOMPARE(draft.tax()->text(), u"0.40"_s);
        // The tax follows at once, with no wait: 4 × 3 × 10 / 100 = 1.20, and 5 × 3 × 10 / 100 =
        // 1.50 after the price changes.
        draft.quantity()->setText(u"3"_s);
        QCOMPARE(draft.tax()->text(), u"1.20"_s);
        draft.price()->setText(u"5"_s);
        QCOMPARE(draft.tax()->text(), u"1.50"_s);
        // Typing ends the following for good: with 10 pieces at 5 a computed tax would be 5.00,
        // yet the typed 2 stays.
        draft.tax()->setText(u"2"_s);
        draft.quantity()->setText(u"10"_s);
        QCOMPARE(draft.tax()->text(), u"2"_s);
        // 10 × 5 = 50 plus the typed tax of 2; no discount was given.
        QCOMPARE(draft.line()->total(), 52.0);
    }

    // The unit of the line by the product and the option chosen; the price is of one of that
    // unit: the piece cost × its factor (tea costs 4 a piece, so 48 a box of 12).
    void theLinesUnit_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<int>("optionCount");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QVariant>("unitId");
        QTest::addColumn<QVariant>("unitName");
        QTest::addColumn<QVariant>("factor");
        QTest::addColumn<double>("price");
        // An invalid QVariant stands for "not set", which is also what asVariant() makes of an
        // empty optional.
        const QVariant none;
        QTest::newRow("one unit only: no unit") << u"sugar"_s << 0 << -1 << none << none << none << 1.5;
        QTest::newRow("its unit not stored: no unit") << u"salt"_s << 0 << -1 << none << none << none << 0.5;
        // A line in the base unit carries the unit's name but no id and no factor. Something that
        // reads the line must take a missing factor as base units.
        QTest::newRow("no conversions: the base's name")
            << u"rice"_s << 1 << 0 << none << QVariant(u"Kilogram"_s) << none << 2.0;
        // Three options: the piece, the box and the bag, in that order. The choice column is an
        // index into them.
        QTest::newRow("several, the base") << u"tea"_s << 3 << 0 << none << QVariant(u"Piece"_s) << none << 4.0;
        QTest::newRow("several, the box")
            << u"tea"_s << 3 << 1 << QVariant(u"box"_s) << QVariant(u"Box"_s) << QVariant(12.0) << 48.0;
        // A bag is a quarter of a piece, so its price is 4 × 0.25 = 1.
        QTest::newRow("several, the bag")
            << u"tea"_s << 3 << 2 << QVariant(u"bag"_s) << QVariant(u"Bag"_s) << QVariant(0.25) << 1.0;
    }
    void theLinesUnit()
    {
        QFETCH(QString, product);
        QFETCH(int, optionCount);
        QFETCH(int, choice);
        // Turns the line's optional fields into the table's QVariant form, so that set and unset
        // values go through the same QTEST.
        const auto asVariant = [](const auto &value) { return value ? QVariant(*value) : QVariant(); };
        Shop shop;
        PoLineDraft draft(shop.scope, nullptr);
        draft.select(product);
        QTRY_VERIFY(draft.hasProduct());
        // The units are loaded separately after the product. Before they are in, the options would
        // be counted too early.
        QTRY_VERIFY(!draft.unitsLoading());
        QCOMPARE(draft.options().size(), optionCount);
        // A single option is no choice, so the unit field is shown only from two upwards; rice has
        // one option and shows none.
        QCOMPARE(draft.showsUnits(), optionCount > 1);
        // The base is chosen to begin with, and -1 means there is nothing to choose.
        QCOMPARE(draft.unitIndex(), optionCount > 0 ? 0 : -1);
        // For the products without options this passes -1, which leaves the line without a unit.
        draft.setUnitIndex(choice);
        // Nothing else has been typed: the quantity the draft starts with and the product's price
        // already make a valid line.
        const PurchaseOrderItemInput line = *draft.line();
        QTEST(asVariant(line.unitId), "unitId");
        QTEST(asVariant(line.unitName), "unitName");
        QTEST(asVariant(line.conversionFactor), "factor");
        QTEST(line.unitPrice, "price");
        if (optionCount < 2)
            return;
        // A price typed in one unit is a piece price in another: 30 a box is 2.50 a piece.
        draft.setUnitIndex(1);
        // 30 / 12 = 2.50 when the line goes back to pieces, and 2.50 × 12 = 30.00 when it returns
        // to boxes. A typed price is converted at each change of unit and not replaced by the
        // product's cost, which would give 4.00 and 48.00.
        draft.price()->setText(u"30"_s);
        draft.setUnitIndex(0);
        QCOMPARE(draft.price()->text(), u"2.50"_s);
        draft.setUnitIndex(1);
        QCOMPARE(draft.price()->text(), u"30.00"_s);
    }

    // A load for a product no longer chosen is dropped.
    void aLateUnitLoadIsDropped()
    {
        Shop shop;
        // Both products are read before the database is held; afterwards these reads would wait
        // behind the holding job and the test would never get to its release.
        const Product tea = *waitForTask(shop.scope.module<ProductsModule>().repository().getById(u"tea"_s));
        const Product sugar = *waitForTask(shop.scope.module<ProductsModule>().repository().getById(u"sugar"_s));
        PoLineDraft draft(shop.scope, nullptr);
        // The database is held, so tea's units wait behind this job.
        QSemaphore held;
        auto holding = shop.db.run([&held](db::Connection &) {
            held.acquire();
            return 0;
        });
        // Takes the product itself and not its id, so it is chosen at once, and only its units
        // have to wait for the database.
        draft.selectProduct(tea);
        QVERIFY(draft.unitsLoading());
        // Tea is dropped while its units are still on the way, and sugar takes its place before
        // they can arrive.
        draft.clearProduct();
        draft.selectProduct(sugar);
        // Now tea's units can be read, too late for the product that is chosen.
        held.release();
        waitForTask(std::move(holding));
        // A dropped result leaves no sign to wait for, so the event loop simply runs long enough
        // for it to arrive.
        QTest::qWait(200);
        QCOMPARE(draft.productId(), u"sugar"_s);
        // Sugar has no units to offer. If the late load were taken, tea's three options would be
        // here.
        QVERIFY(draft.options().isEmpty());
        QVERIFY(!draft.unitsLoading());
    }

    // The hub's four entries, each to its route.
    void theHub()
    {
        Shop shop;
        Screen ui(shop, u"/purchase"_s, hubScreen);
        // visibleNamed() returns the names without the prefix, unlike named(), and the list is
        // compared in order. The extra parentheses keep the commas inside the braces from
        // splitting the macro's arguments.
        QCOMPARE(visibleNamed(ui.screen(), u"hubEntry_"_s),
                 (QStringList{u"purchase-orders"_s, u"purchase-invoice-list"_s, u"supplier-payment-list"_s,
                              u"supplier-dues"_s}));
        ui.press(u"hubEntry_purchase-orders"_s);
        QTRY_COMPARE(shop.scope.router().routeName(), u"purchase-orders"_s);
    }

    // The chips and the search narrow the list; both are there again on the next visit;
    // a card shows its supplier's name, or the id of a supplier not stored.
    void theListFiltersAndKeepsItsState()
    {
        Shop shop;
        // One order in each of three statuses, the last with a supplier that has no contact and a
        // status without a label of its own. No chip or search is set yet, so all three cards have
        // to show.
        const QString draft = shop.order();
        const QString approved = shop.order(u"approved"_s, u"nile"_s);
        const QString orphan = shop.order(u"sent"_s, u"gone-supplier"_s);
        {
            // This screen lives in its own block and is gone before the next one opens; whatever
            // the second visit still knows must come from the Shop.
            Screen ui(shop, u"/purchase-orders"_s, listScreen);
            QTRY_COMPARE(ui.cards().size(), 3);
            QTRY_COMPARE(textOf(ui.within(u"poCard_"_s + approved, u"poSupplier"_s)), u"Nile Trading"_s);
            QCOMPARE(textOf(ui.within(u"poCard_"_s + orphan, u"poSupplier"_s)), u"gone-supplier"_s);
            QCOMPARE(textOf(ui.within(u"poCard_"_s + orphan, u"badgeLabel"_s)), u"sent"_s);
            ui.press(u"statusChip_draft"_s);
            QTRY_COMPARE(ui.cards(), QStringList{u"poCard_"_s + draft});
            // The chips work as a single choice: tapping the chosen one must not clear the filter.
            // Nothing is expected to change, so a short fixed wait stands in for a condition.
            ui.press(u"statusChip_draft"_s); // a second tap keeps it
            QTest::qWait(100);
            QVERIFY(ui.item(u"statusChip_draft"_s)->property("checked").toBool());
            ui.press(u"statusChip_all"_s);
            QTRY_COMPARE(ui.cards().size(), 3);
            const QString number = shop.stored(approved)->poNumber;
            // Typed in lower case while the stored number is not changed, so the search has to
            // ignore case.
            ui.item(u"poSearch"_s)->setProperty("text", number.toLower());
            QTRY_COMPARE(ui.cards(), QStringList{u"poCard_"_s + approved});
            // The chip and the search both apply: no cancelled order has this number, so the list
            // is empty although the search alone finds one.
            ui.press(u"statusChip_cancelled"_s);
            QTRY_VERIFY(ui.shown(u"documentsEmpty"_s));
            QCOMPARE(textOf(findQuickItem(ui.item(u"documentsEmpty"_s), u"emptyTitle"_s)),
                     u"No purchase orders found"_s);
            // Leaves both filters set at once, which is the state the second visit must find.
            ui.press(u"statusChip_approved"_s);
            QTRY_COMPARE(ui.cards(), QStringList{u"poCard_"_s + approved});
        }
        Screen again(shop, u"/purchase-orders"_s, listScreen);
        // The filtering itself is checked first, then the search text and the chip, so the
        // controls and the list cannot disagree unnoticed.
        QTRY_COMPARE(again.cards(), QStringList{u"poCard_"_s + approved});
        QCOMPARE(again.item(u"poSearch"_s)->property("text").toString(), shop.stored(approved)->poNumber.toLower());
        QVERIFY(again.item(u"statusChip_approved"_s)->property("checked").toBool());
        shop.listState().setSearch({});
        shop.listState().setStatus({});
    }

    // A status's badge in each theme, its label in both languages and the colour of its card
    // and chip, for the purchase order (opaque in dark), the purchase invoice (the colour's
    // dark shade on a tint of it, in both themes) and the supplier payment (the family's
    // pair, translucent in dark): a status the table does not name as stored, on slate (amber
    // for a payment).
    void statusColours_data()
    {
        // `dark` chooses the theme for the badge's two colours. The `colour` column is for the
        // card and the chip.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("arabic");
        // The colours are written as alpha, red, green, blue. A badge starting with 0x26 is about
        // 15 % opaque (38 / 255) and one with 0x4D about 30 % (77 / 255); 0xFF is fully opaque.
        QTest::addColumn<QRgb>("background");
        QTest::addColumn<QRgb>("foreground");
        QTest::addColumn<QRgb>("colour");
        const QString order = purchaseorders::kindName;
        const QString invoice = PurchaseInvoiceService::entityType;
        const QString payment = purchaseledgerkinds::paymentName;
        QTest::newRow("draft, light") << order << u"draft"_s << false << u"Draft"_s << u"مسودة"_s << QRgb(0xFFFEF3C7)
                                      << QRgb(0xFF92400E) << QRgb(0xFFF59E0B);
        QTest::newRow("approved, dark") << order << u"approved"_s << true << u"Approved"_s << u"معتمد"_s
                                        << QRgb(0xFF1E3A5F) << QRgb(0xFF93C5FD) << QRgb(0xFF3B82F6);
        // The stored status "received" is labelled "Delivered": the label is not made from the
        // status text.
        QTest::newRow("received, dark") << order << u"received"_s << true << u"Delivered"_s << u"تم التسليم"_s
                                        << QRgb(0xFF14532D) << QRgb(0xFF86EFAC) << QRgb(0xFF22C55E);
        QTest::newRow("cancelled, light") << order << u"cancelled"_s << false << u"Cancelled"_s << u"ملغي"_s
                                          << QRgb(0xFFFEE2E2) << QRgb(0xFF991B1B) << QRgb(0xFFEF4444);
        // A status outside the table keeps its stored text as the label in both languages; it is
        // neither hidden nor replaced by a general word.
        QTest::newRow("sent, dark") << order << u"sent"_s << true << u"sent"_s << u"sent"_s << QRgb(0xFF1E293B)
                                    << QRgb(0xFF94A3B8) << QRgb(0xFF64748B);
        QTest::newRow("invoice draft, dark") << invoice << u"draft"_s << true << u"Draft"_s << u"مسودة"_s
                                             << QRgb(0x26F59E0B) << QRgb(0xFFB45309) << QRgb(0xFFF59E0B);
        QTest::newRow("invoice approved, light") << invoice << u"approved"_s << false << u"Approved"_s << u"معتمد"_s
                                                 << QRgb(0x2622C55E) << QRgb(0xFF15803D) << QRgb(0xFF22C55E);
        QTest::newRow("invoice reversed, light") << invoice << u"reversed"_s << false << u"Reversed"_s << u"معكوس"_s
                                                 << QRgb(0x26EF4444) << QRgb(0xFFB91C1C) << QRgb(0xFFEF4444);
        QTest::newRow("invoice other, dark") << invoice << u"void"_s << true << u"void"_s << u"void"_s
                                             << QRgb(0x2664748B) << QRgb(0xFF334155) << QRgb(0xFF64748B);
        QTest::newRow("payment draft, light") << payment << u"draft"_s << false << u"Draft"_s << u"مسودة"_s
                                              << QRgb(0xFFF3F4F6) << QRgb(0xFF1F2937) << QRgb(0xFF64748B);
        QTest::newRow("payment approved, dark") << payment << u"approved"_s << true << u"Approved"_s << u"معتمد"_s
                                                << QRgb(0x4D1E3A5F) << QRgb(0xFF60A5FA) << QRgb(0xFF3B82F6);
        QTest::newRow("payment reversed, light") << payment << u"reversed"_s << false << u"Reversed"_s << u"معكوس"_s
                                                 << QRgb(0xFFFEE2E2) << QRgb(0xFF991B1B) << QRgb(0xFFEF4444);
        QTest::newRow("payment other, dark") << payment << u"void"_s << true << u"void"_s << u"void"_s
                                             << QRgb(0x4D78350F) << QRgb(0xFFFACC15) << QRgb(0xFFF59E0B);
    }
    void statusColours()
    {
        QFETCH(QString, kind);
        QFETCH(QString, status);
        QFETCH(bool, dark);
        // A name that is neither the invoice's nor the payment's falls to the purchase order. The
        // comparison of names below stops a row whose kind was matched wrongly.
        const DocumentKind described = kind == PurchaseInvoiceService::entityType ? purchaseledgerkinds::invoice()
            : kind == purchaseledgerkinds::paymentName                            ? purchaseledgerkinds::payment()
                                                                                  : purchaseorders::kind();
        QCOMPARE(described.name, kind);
        const documentstatus::Look look =
            documentstatus::look(described, status, false, dark ? Brightness::Dark : Brightness::Light);
        QTEST(look.label, "english");
        // The theme does not matter here, because only the Arabic label is read from this second
        // look.
        QTEST(documentstatus::look(described, status, true, Brightness::Light).label, "arabic");
        // rgba() keeps the alpha, which the translucent badges differ in; rgb() would report them
        // as opaque.
        QTEST(look.badge.background.rgba(), "background");
        QTEST(look.badge.foreground.rgba(), "foreground");
        QTEST(look.colour.rgba(), "colour");
    }

    // The buttons by status.
    void theButtonsByStatus_data()
    {
        // "invoiced" is a row name here and not an order status: it stands for a received order
        // whose invoice_status is set.
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QStringList>("buttons");
        // The buttons are compared in order as well as by name.
        QTest::newRow("draft") << u"draft"_s << u"Draft"_s
                               << QStringList{u"action_approve"_s, u"action_edit"_s, u"action_delete"_s};
        QTest::newRow("approved") << u"approved"_s << u"Approved"_s
                                  << QStringList{u"action_invoice"_s, u"action_receive"_s, u"action_cancel"_s};
        // Received without an invoice, it is invoiced as it stands; once invoiced, nothing.
        QTest::newRow("received") << u"received"_s << u"Delivered"_s << QStringList{u"action_invoice"_s};
        QTest::newRow("invoiced") << u"invoiced"_s << u"Delivered"_s << QStringList{};
        QTest::newRow("cancelled") << u"cancelled"_s << u"Cancelled"_s << QStringList{};
        QTest::newRow("unknown") << u"sent"_s << u"sent"_s << QStringList{};
    }
    void theButtonsByStatus()
    {
        QFETCH(QString, status);
        QFETCH(QStringList, buttons);
        Shop shop;
        // The "invoiced" row is stored as received and then marked by the update below, which
        // touches every order; the Shop has just this one.
        const QString id = shop.order(status == u"invoiced" ? u"received"_s : status);
        if (status == u"invoiced")
            shop.sql(u"UPDATE purchase_orders SET invoice_status = 'invoiced'"_s);
        Screen ui(shop, u"/purchase-orders/"_s + id, detailScreen);
        // The information card shows that the order has loaded. Without this wait the rows that
        // expect no buttons would pass on a page that is still empty.
        QTRY_VERIFY(ui.shown(u"poInfoCard"_s));
        QTEST(textOf(findQuickItem(ui.item(u"headlineStatus"_s), u"badgeLabel"_s)), "badge");
        QTRY_COMPARE(ui.actions(), buttons);
        for (const QString &name : buttons)
            QVERIFY(ui.item(name)->isEnabled());
    }

    // The detail's rows: the supplier's name (its id when not stored), the dates, notes only
    // when there are any, the lines with their price and quantity, in their unit when named.
    void theDetailShowsTheOrder()
    {
        Shop shop;
        // Two lines: 3 × 4 = 12 for tea and 2 × 1.5 = 3 for sugar, 15.00 together.
        const QString id = shop.order(u"draft"_s, u"gulf"_s, true);
        // Only the unit's id is written, so the "Box" shown beside the quantity has to be found
        // through the stored units.
        shop.sql(u"UPDATE purchase_order_items SET unit_id = 'box' WHERE product_id = 'sugar'"_s);
        const QString orphan = shop.order(u"draft"_s, u"gone-supplier"_s);
        // Dates are stored as seconds since the epoch. Only the first order gets notes and an
        // expected date; the orphan stays without, for the rows that must not appear.
        shop.sql(u"UPDATE purchase_orders SET notes = 'Call first', expected_date = %1 WHERE id = '%2'"_s
                     .arg(QDateTime(QDate(2026, 12, 20), QTime(0, 0)).toSecsSinceEpoch())
                     .arg(id));
        {
            Screen ui(shop, u"/purchase-orders/"_s + id, detailScreen);
            QTRY_COMPARE(textOf(ui.within(u"infoSupplier"_s, u"infoValue"_s)), u"Gulf Foods"_s);
            QCOMPARE(textOf(ui.within(u"infoNumber"_s, u"infoValue"_s)), shop.stored(id)->poNumber);
            QCOMPARE(textOf(ui.within(u"infoNotes"_s, u"infoValue"_s)), u"Call first"_s);
            QVERIFY(ui.shown(u"infoExpected"_s));
            QCOMPARE(textOf(ui.within(u"infoTotal"_s, u"infoValue"_s)), u"15.00"_s);
            QTRY_COMPARE(textOf(ui.within(u"poLine_0"_s, u"productCell"_s)), u"Tea"_s);
            // Prices have two decimals and quantities one, which is why 3 pieces read "3.0".
            QCOMPARE(textOf(ui.within(u"poLine_0"_s, u"priceCell"_s)), u"4.00 x 3.0"_s);
            QCOMPARE(textOf(ui.within(u"poLine_0"_s, u"quantityCell"_s)), u"3.0"_s);
            QCOMPARE(textOf(ui.within(u"poLine_1"_s, u"totalCell"_s)), u"3.00"_s);
            // Waited for, since the name of the unit may come after the line itself.
            QTRY_COMPARE(textOf(ui.within(u"poLine_1"_s, u"quantityCell"_s)), u"2.0 Box"_s);
            QCOMPARE(textOf(ui.within(u"poLine_1"_s, u"priceCell"_s)), u"1.50 x 2.0 Box"_s);
            QCOMPARE(textOf(ui.item(u"itemsTotal"_s)), u"15.00"_s);
        }
        Screen ui(shop, u"/purchase-orders/"_s + orphan, detailScreen);
        QTRY_COMPARE(textOf(ui.within(u"infoSupplier"_s, u"infoValue"_s)), u"gone-supplier"_s);
        // The supplier's row is already filled here, so a missing row means there is nothing to
        // show and not that the page is still loading.
        QVERIFY(!ui.shown(u"infoNotes"_s));
        QVERIFY(!ui.shown(u"infoExpected"_s));
    }

    // The supplier and a line's product show by the names of the screen's language (a name
    // without an Arabic one as it is), and by the other's once the language changes.
    void theDetailNamesInTheScreensLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("shown"); // supplier, first and second line
        QTest::addColumn<QStringList>("afterSwitch");
        // Sugar has no Arabic name and reads the same in both languages, before and after the
        // switch.
        QTest::newRow("English") << u"en"_s << QStringList{u"Gulf Foods"_s, u"Tea"_s, u"Sugar"_s}
                                 << QStringList{u"الخليج للأغذية"_s, u"شاي"_s, u"Sugar"_s};
        QTest::newRow("Arabic") << u"ar"_s << QStringList{u"الخليج للأغذية"_s, u"شاي"_s, u"Sugar"_s}
                                << QStringList{u"Gulf Foods"_s, u"Tea"_s, u"Sugar"_s};
    }
    void theDetailNamesInTheScreensLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, afterSwitch);
        Shop shop;
        shop.sql(u"UPDATE contacts SET name_ar = 'الخليج للأغذية' WHERE id = 'gulf'"_s);
        shop.sql(u"UPDATE products SET name_ar = 'شاي' WHERE id = 'tea'"_s);
        const QString id = shop.order(u"draft"_s, u"gulf"_s, true);
        Screen ui(shop, u"/purchase-orders/"_s + id, detailScreen, language);
        // Read again at every poll, so all three texts have to be right at the same moment.
        const auto names = [&ui] {
            return QStringList{textOf(ui.within(u"infoSupplier"_s, u"infoValue"_s)),
                               textOf(ui.within(u"poLine_0"_s, u"productCell"_s)),
                               textOf(ui.within(u"poLine_1"_s, u"productCell"_s))};
        };
        QTRY_COMPARE(names(), shown);
        // Changed while the detail is open: the names must follow without the screen being opened
        // again.
        switchLanguage(shop.scope, language == u"en"_s ? u"ar"_s : u"en"_s);
        QTRY_COMPARE(names(), afterSwitch);
    }

    void theDetailOfAnUnknownId()
    {
        Shop shop;
        // No order has this id, so the page has to end in its "not found" view and not stay
        // loading. It uses the same sentence as the empty list.
        Screen ui(shop, u"/purchase-orders/nobody"_s, detailScreen);
        QTRY_VERIFY(ui.shown(u"detailNotFound"_s));
        QCOMPARE(textOf(findQuickItem(ui.item(u"detailNotFound"_s), u"emptyTitle"_s)), u"No purchase orders found"_s);
    }

    // Each action asks first; declined, nothing changes and the buttons stay enabled. A
    // confirmed one tells its outcome and the buttons follow the new status. An order
    // approved elsewhere meanwhile is refused with the repository's message.
    void theActions_data()
    {
        // `status` is what the order starts in, and teaAfter is the stock at the end. An empty
        // snack text marks a row whose question is declined.
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("changedElsewhere");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("snack");
        QTest::addColumn<QString>("statusAfter");
        QTest::addColumn<double>("teaAfter");
        const QString approveQuestion = u"Are you sure you want to approve this purchase order?"_s;
        // Approving moves no stock: tea stays at 5.
        QTest::newRow("approve") << u"draft"_s << u"action_approve"_s << true << false << approveQuestion
                                 << u"Purchase order approved successfully"_s << u"approved"_s << 5.0;
        QTest::newRow("approve declined")
            << u"draft"_s << u"action_approve"_s << false << false << approveQuestion << QString() << u"draft"_s << 5.0;
        QTest::newRow("approved elsewhere meanwhile")
            << u"draft"_s << u"action_approve"_s << true << true << approveQuestion
            << u"Only draft purchase orders can be approved"_s << u"approved"_s << 5.0;
        // The only row that changes the stock: 5 + 3 = 8, as the order holds 3 pieces of tea.
        QTest::newRow("receive") << u"approved"_s << u"action_receive"_s << true << false
                                 << u"Are you sure you want to mark this purchase order as received? Stock will be "
                                    "updated accordingly."_s
                                 << u"Purchase order marked as received"_s << u"received"_s << 8.0;
        QTest::newRow("cancel") << u"approved"_s << u"action_cancel"_s << true << false
                                << u"Are you sure you want to cancel this purchase order?"_s
                                << u"Purchase order cancelled"_s << u"cancelled"_s << 5.0;
        QTest::newRow("delete declined") << u"draft"_s << u"action_delete"_s << false << false
                                         << u"Are you sure you want to delete this purchase order? This action "
                                            "cannot be undone."_s
                                         << QString() << u"draft"_s << 5.0;
    }
    void theActions()
    {
        QFETCH(QString, status);
        QFETCH(QString, button);
        QFETCH(bool, confirm);
        QFETCH(bool, changedElsewhere);
        QFETCH(QString, snack);
        QFETCH(QString, statusAfter);
        Shop shop;
        const QString id = shop.order(status);
        Screen ui(shop, u"/purchase-orders/"_s + id, detailScreen);
        QTRY_VERIFY(ui.shown(button));
        // Kept to show that after a declined question the same buttons are there.
        const QStringList before = ui.actions();
        ui.press(button);
        QTRY_VERIFY(ui.shown(u"confirmMessage"_s));
        QTEST(textOf(ui.item(u"confirmMessage"_s)), "question");
        // The order is approved after the question is open and before it is answered. The user
        // therefore confirms something asked about a draft, and the refusal has to come from the
        // status stored at that moment.
        if (changedElsewhere)
            waitForTask(shop.orders().approve(id));
        ui.press(confirm ? u"confirmAccept"_s : u"confirmCancel"_s);
        QTRY_VERIFY(!ui.shown(u"confirmMessage"_s));
        // A declined question brings nothing to wait for, so the test gives a snack bar time to
        // appear and then finds none.
        if (snack.isEmpty()) {
            QTest::qWait(200);
            QVERIFY(ui.snacks().isEmpty());
            QCOMPARE(ui.actions(), before);
        } else {
            ui.expectSnacks({snack});
        }
        QTRY_COMPARE(shop.stored(id)->status, statusAfter);
        // Whatever the outcome, including a refusal, the buttons must come back from their
        // disabled state.
        for (const QString &name : ui.actions())
            QTRY_VERIFY(ui.item(name)->isEnabled());
        QTEST(shop.stock(u"tea"_s), "teaAfter");
    }

    // While an action runs every button is disabled and the filled one spins.
    void theBusyFlagDisablesTheButtons()
    {
        Shop shop;
        const QString id = shop.order();
        Screen ui(shop, u"/purchase-orders/"_s + id, detailScreen);
        QTRY_VERIFY(ui.shown(u"action_approve"_s));
        ui.press(u"action_approve"_s);
        QTRY_VERIFY(ui.shown(u"confirmAccept"_s));
        // The database is held, so the approval waits behind this job.
        QSemaphore held;
        auto holding = shop.db.run([&held](db::Connection &) {
            held.acquire();
            return 0;
        });
        ui.press(u"confirmAccept"_s);
        // Once the button is loading, the action is known to be running, and the disabled state
        // can be checked without a race.
        QTRY_VERIFY(ui.item(u"action_approve"_s)->property("isLoading").toBool());
        for (const QString &name : ui.actions())
            QVERIFY(!ui.item(name)->isEnabled());
        held.release();
        // The job is waited for while the semaphore it refers to still exists.
        waitForTask(std::move(holding));
        // The approval then goes through, and the buttons of an approved order take the place of
        // the draft's.
        QTRY_COMPARE(ui.actions(), (QStringList{u"action_invoice"_s, u"action_receive"_s, u"action_cancel"_s}));
        QVERIFY(ui.item(u"action_receive"_s)->isEnabled());
    }

    // A deleted draft is gone from the list, and the screen goes back to it.
    void deletingLeavesTheScreen()
    {
        Shop shop;
        const QString id = shop.order();
        // Starts from the list and opens the card, so that there is a page behind the detail to go
        // back to.
        Screen ui(shop, u"/purchase-orders"_s, listScreen);
        ui.press(u"poCard_"_s + id);
        QTRY_VERIFY(ui.shown(u"action_delete"_s));
        ui.press(u"action_delete"_s);
        ui.press(u"confirmAccept"_s);
        QTRY_COMPARE(shop.scope.router().routeName(), u"purchase-orders"_s);
        ui.expectSnacks({u"Purchase order deleted"_s});
        QVERIFY(!shop.stored(id));
        // The list page was there all along, so it has to drop the card by itself.
        QTRY_VERIFY(!ui.item(u"poCard_"_s + id));
    }

    // A deletion the server refused for good brings the order back to the list, its card
    // saying why; its detail settles it, offering no action on the order meanwhile.
    void aRefusedDeletionIsMarkedOnItsCard()
    {
        Shop shop;
        const QString id = shop.order();
        // With a server id the order counts as known to the server, and deleting it leaves a
        // 'delete' entry in the sync queue, which the step below marks as failed.
        shop.sql(u"UPDATE purchase_orders SET server_id = '61' WHERE id = '%1'"_s.arg(id));
        Screen ui(shop, u"/purchase-orders"_s, listScreen);
        ui.press(u"poCard_"_s + id);
        ui.press(u"action_delete"_s);
        ui.press(u"confirmAccept"_s);
        QTRY_VERIFY(!ui.item(u"poCard_"_s + id));
        // Plays the server's final answer: the entry is written as failed with its message and
        // with the highest retry count, so no further attempt is due. It goes through a
        // transaction on the app's own database, while the list is open and has to notice it.
        waitForTask(shop.db.transaction([](db::Connection &c) {
            for (const db::QueryRow &row : c.rawSelect(u"SELECT id FROM sync_queue WHERE operation = 'delete'"_s, {}))
                SyncQueueDao::writeOutcome(c, row.read<qint64>(u"id"_s), SyncQueueDao::failed,
                                           u"Only draft purchase orders can be deleted"_s,
                                           int(SyncQueueDao::maxRetryCount));
        }));
        // The server's message is shown after a fixed opening that says what was refused.
        QTRY_COMPARE(textOf(ui.within(u"poCard_"_s + id, u"recordRefusal"_s)),
                     u"Deletion refused by the server: Only draft purchase orders can be deleted"_s);
        // Its detail says so and offers nothing that builds on the order until it is settled.
        ui.press(u"poCard_"_s + id);
        QTRY_VERIFY(ui.shown(u"documentRefusalBox"_s));
        // These are the buttons a draft normally has; the order is a draft again but must not
        // offer them yet. A failure names the button.
        for (const QString &action : {u"approve"_s, u"edit"_s, u"delete"_s})
            QVERIFY2(!ui.shown(u"action_"_s + action), qPrintable(action));
    }

    // A new order: the supplier and a line are asked for first (the supplier alone when both
    // are missing); two lines, one in boxes, are saved and the screen goes back to the list.
    // The texts are compared in English; the steps and what is stored in both languages; the
    // products to pick by the names of the screen's language.
    void theFormCreatesAnOrder_data() { RootWindow::addScreenshotRows(); }
    void theFormCreatesAnOrder()
    {
        // Each row gives a language and a window size. The steps run in all of them, while most
        // texts are compared in English only.
        QFETCH(QString, language);
        QFETCH(QSize, size);
        const bool english = language == u"en";
        Shop shop;
        shop.sql(u"UPDATE products SET name_ar = 'شاي' WHERE id = 'tea'"_s);
        Screen ui(shop, u"/purchase-orders"_s, listScreen, language, size);
        // The status chips run in the reading direction: "all" first, at the right in Arabic.
        QTRY_VERIFY(ui.item(u"statusChip_all"_s) && ui.item(u"statusChip_draft"_s));
        // Positions in the scene can be compared between items with different parents; the items'
        // own x values could not.
        const qreal all = ui.item(u"statusChip_all"_s)->mapToScene(QPointF(0, 0)).x();
        const qreal next = ui.item(u"statusChip_draft"_s)->mapToScene(QPointF(0, 0)).x();
        QVERIFY(english ? all < next : all > next);
        ui.press(u"addPurchaseOrderButton"_s);
        QTRY_VERIFY(ui.shown(u"saveButton"_s));
        // Valid while this form page is open, so it is not used after the save has closed the
        // page.
        const PurchaseOrderForm *form = ui.form();
        QVERIFY(form);
        QCOMPARE(textOf(ui.item(u"grandTotal"_s)), u"0.00"_s);
        ui.press(u"saveButton"_s);
        // The number of snack bars is checked in every language, so a refusal that shows nothing
        // is noticed in Arabic too.
        QTRY_COMPARE(ui.snacks().size(), 1);
        if (english)
            QCOMPARE(ui.snacks(), QStringList{u"Select Supplier"_s});

        ui.press(u"supplierSelector"_s);
        QTRY_VERIFY(ui.shown(u"contactPick_Nile Trading"_s));
        QVERIFY(!ui.item(u"contactPick_Sara"_s)); // not a supplier
        ui.press(u"contactPick_Gulf Foods"_s);
        QTRY_COMPARE(form->supplierId(), u"gulf"_s);
        QTRY_COMPARE(ui.item(u"supplierSelector"_s)->property("text").toString(), u"Gulf Foods"_s);
        // The first message must have gone, or it would be counted as the answer to the next save.
        QTRY_VERIFY(ui.snacks().isEmpty());
        ui.press(u"saveButton"_s);
        QTRY_COMPARE(ui.snacks().size(), 1);
        if (english)
            QCOMPARE(ui.snacks(), QStringList{u"Add Item"_s});

        ui.press(u"addItemButton"_s);
        QTRY_VERIFY(ui.shown(u"productPick_tea"_s));
        QCOMPARE(textOf(ui.within(u"productPick_tea"_s, u"productName"_s)), english ? u"Tea"_s : u"شاي"_s);
        QCOMPARE(textOf(ui.within(u"productPick_sugar"_s, u"productName"_s)), u"Sugar"_s);
        if (english)
            QCOMPARE(textOf(ui.within(u"productPick_tea"_s, u"productStock"_s)), u"Stock: 5.0"_s);
        ui.press(u"productPick_tea"_s);
        QTRY_VERIFY(ui.shown(u"unitChoice"_s));
        // The units by the names of the screen's language.
        QTRY_COMPARE(ui.item(u"unitChoice"_s)->property("displayText").toString(), english ? u"Piece"_s : u"قطعة"_s);
        // Sends the signal the field gives when a user picks an entry, without opening its list.
        // Index 1 is the box, after the base.
        QMetaObject::invokeMethod(ui.item(u"unitChoice"_s), "activated", Q_ARG(int, 1));
        QTRY_COMPARE(ui.item(u"unitChoice"_s)->property("displayText").toString(), english ? u"Box"_s : u"علبة"_s);
        ui.type(u"lineQuantity"_s, u"2"_s);
        // 40 is the price of one box and is typed after the unit is chosen. The tax follows: 40 ×
        // 2 × 10 / 100 = 8.00.
        ui.type(u"linePrice"_s, u"40"_s);
        QCOMPARE(ui.editor(u"lineTax"_s)->property("text").toString(), u"8.00"_s);
        ui.press(u"lineConfirm"_s);
        // The sheet may be destroyed or only hidden when it closes; either counts as closed.
        QTRY_VERIFY(!ui.item(u"poLineSheet"_s) || !ui.item(u"poLineSheet"_s)->isVisible());
        QTRY_COMPARE(form->lineCount(), 1);
        if (english) {
            QTRY_COMPARE(textOf(ui.within(u"itemCard_0"_s, u"itemUnit"_s)), u"Unit: Box"_s);
            // 2 boxes at 40 are 80, and the tax of 8 makes 88.00.
            QCOMPARE(textOf(ui.within(u"itemCard_0"_s, u"itemTotal"_s)), u"Total: 88.00"_s);
        } else {
            // The label before the name is translated, so only the unit's name at the end is
            // compared.
            QTRY_VERIFY(textOf(ui.within(u"itemCard_0"_s, u"itemUnit"_s)).endsWith(u"علبة"_s));
        }

        ui.press(u"addItemButton"_s);
        ui.press(u"productPick_sugar"_s);
        QTRY_VERIFY(ui.shown(u"lineConfirm"_s));
        // Sugar has one unit only, so no unit field is offered, even though the line before used
        // one.
        QVERIFY(!ui.shown(u"unitChoice"_s));
        ui.press(u"lineConfirm"_s);
        QTRY_COMPARE(form->lineCount(), 2);
        QTRY_VERIFY(!ui.item(u"poLineSheet"_s) || !ui.item(u"poLineSheet"_s)->isVisible());
        if (english)
            QCOMPARE(textOf(ui.item(u"itemsTitle"_s)), u"Items (2)"_s);
        // 88.00 for the tea and 1 × 1.50 for the sugar, which has no tax.
        QCOMPARE(textOf(ui.item(u"grandTotal"_s)), u"89.50"_s);

        ui.press(u"saveButton"_s);
        // On a loaded machine the save has taken longer than the usual wait.
        QTRY_COMPARE_WITH_TIMEOUT(shop.scope.router().routeName(), u"purchase-orders"_s, 15000);
        QTRY_COMPARE(ui.snacks().size(), 1);
        if (english)
            QCOMPARE(ui.snacks(), QStringList{u"Purchase order saved successfully"_s});
        // Read from the database and not from the form, to show that what was on the screen has
        // been stored.
        const QList<PurchaseOrderWithItems> saved = shop.all();
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved.first().order.supplierId, u"gulf"_s);
        // The notes were never touched, and are stored as none and not as an empty text.
        QVERIFY(!saved.first().order.notes);
        QCOMPARE(saved.first().items.size(), 2);
        QCOMPARE(saved.first().order.totalAmount, 89.5);
        QTRY_VERIFY(ui.shown(u"poCard_"_s + saved.first().order.id));
    }

    // Removing a line takes it alone out, the total with it.
    void theFormRemovesALine()
    {
        Shop shop;
        const QString id = shop.order(u"draft"_s, u"gulf"_s, true);
        Screen ui(shop, u"/purchase-orders/edit/"_s + id, formScreen);
        QTRY_COMPARE(textOf(ui.item(u"itemsTitle"_s)), u"Items (2)"_s);
        // Each line has a button of this name; the press takes the first, so the tea goes and the
        // sugar moves up to card 0.
        ui.press(u"removeItem"_s);
        QTRY_COMPARE(textOf(ui.item(u"itemsTitle"_s)), u"Items (1)"_s);
        QCOMPARE(textOf(ui.within(u"itemCard_0"_s, u"itemName"_s)), u"Sugar"_s);
        // 15.00 less the 12.00 of the tea line.
        QCOMPARE(textOf(ui.item(u"grandTotal"_s)), u"3.00"_s);
    }

    // The scanner page hands back a code, or a scanner that types gives one: a product's
    // opens the line sheet with it chosen (the same product twice gives two lines), a scale
    // label's with the weight it prints as the quantity (Sugar kept by the kilogram, item
    // 01234); an unknown code says so, a label's wrong check digit too; no code changes nothing.
    void theScanPaths_data()
    {
        // An invalid value means that the scanner page was left without a code.
        QTest::addColumn<QVariant>("code");
        QTest::addColumn<QString>("snack");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("quantity"); // the quantity field's text; "" unchecked
        // Every row scans twice, so an accepted code gives two lines and a refused one none.
        QTest::newRow("a product's code") << QVariant(u"S-1"_s) << QString() << 2 << false << QString();
        QTest::newRow("an unknown code") << QVariant(u"nothing"_s) << u"Product not found"_s << 0 << false << QString();
        QTest::newRow("no code") << QVariant() << QString() << 0 << false << QString();
        QTest::newRow("a product's code typed") << QVariant(u"S-1"_s) << QString() << 2 << true << QString();
        QTest::newRow("an unknown code typed")
            << QVariant(u"nothing"_s) << u"Product not found"_s << 0 << true << QString();
        // The 13 digits split into 21, the item 01234, the weight 01234 and the check digit 5, so
        // the weight is 1.234 kg. The check by EAN-13: 12 from the odd places plus 3 × 11 from the
        // even ones is 45, and 5 more gives 50.
        QTest::newRow("a scale label") << QVariant(u"2101234012345"_s) << QString() << 2 << false << u"1.234"_s;
        QTest::newRow("a scale label typed") << QVariant(u"2101234012345"_s) << QString() << 2 << true << u"1.234"_s;
        // The same label with a 6 in place of the right check digit 5.
        QTest::newRow("a label's wrong check digit")
            << QVariant(u"2101234012346"_s) << u"The check digit of 2101234012346 is wrong"_s << 0 << true << QString();
    }
    void theScanPaths()
    {
        QFETCH(QVariant, code);
        QFETCH(QString, snack);
        QFETCH(int, lines);
        QFETCH(bool, typed);
        QFETCH(QString, quantity);
        Shop shop;
        // Only the label codes have 13 characters. Sugar gets the label's item code in the wrong
        // check digit row too, so the refusal there cannot come from a missing product.
        if (code.toString().size() == 13) // a scale label's
            shop.sql(u"UPDATE products SET unit_id = 'kg', code = '01234' WHERE id = 'sugar'"_s);
        Screen ui(shop, u"/purchase-orders/new"_s, formScreen);
        // The second round repeats the scan with a line already present or a message already
        // shown, and uses the form's other scan button.
        for (int round = 0; round < 2; ++round) {
            if (typed) {
                // The code goes in through the scan input, as from a scanner that types, and
                // hand() must report that the open form took it.
                QVERIFY(shop.test.scanInput().hand(code.toString()));
            } else {
                ui.press(round == 0 ? u"scanButton"_s : u"scanButtonTop"_s);
                QTRY_COMPARE(shop.scope.router().routeName(), u"scanner"_s);
                // Leaves the scanner page with the code as its result, which is how the page hands
                // it back to the form.
                QVERIFY(shop.scope.router().pop(code));
            }
            if (lines > 0) {
                QTRY_COMPARE(textOf(ui.item(u"chosenProductName"_s)), u"Sugar"_s);
                // The price tells that the product has been filled in; before that the line could
                // not be confirmed.
                QTRY_COMPARE(ui.editor(u"linePrice"_s)->property("text").toString(), u"1.50"_s);
                if (!quantity.isEmpty())
                    QTRY_COMPARE(ui.editor(u"lineQuantity"_s)->property("text").toString(), quantity);
                ui.press(u"lineConfirm"_s);
                QTRY_COMPARE(textOf(ui.item(u"itemsTitle"_s)), u"Items (%1)"_s.arg(round + 1));
                // The next scan's sheet is read once this one has gone: a closing sheet still
                // shows the same product, price and quantity.
                QTRY_VERIFY(!ui.shown(u"poLineSheet"_s));
            } else if (!snack.isEmpty()) {
                ui.expectSnacks({snack});
            } else {
                // Leaving the scanner without a code has no visible effect, so the test waits a
                // moment before it looks for one.
                QTest::qWait(200);
                QVERIFY(ui.snacks().isEmpty());
                QVERIFY(!ui.item(u"poLineSheet"_s));
            }
        }
        QTRY_COMPARE(textOf(ui.item(u"itemsTitle"_s)), u"Items (%1)"_s.arg(lines));
    }

    // Editing a draft shows what is stored (a line in boxes with its unit, one in the base
    // unit without); a supplier no longer stored shows the placeholder and is refused at the
    // save until another is chosen; emptied notes are saved as none, and a non-draft is
    // refused with the repository's message. The texts are compared in English.
    void theFormEditsADraft_data() { RootWindow::addScreenshotRows(); }
    void theFormEditsADraft()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        const bool english = language == u"en";
        Shop shop;
        // The notes are two blanks, stored as given, and the tea line is in boxes: its price of 40
        // is for one box.
        const QString id = waitForTask(shop.orders().create(
            u"gulf"_s, QDateTime(QDate(2026, 12, 10), QTime(9, 0)), std::nullopt, u"  "_s,
            {{.productId = u"tea"_s, .quantity = 2, .unitPrice = 40, .unitId = u"box"_s, .conversionFactor = 12},
             {.productId = u"sugar"_s, .quantity = 1, .unitPrice = 1.5}}));
        // Written past the repository, because the order has to point to a supplier that is not
        // stored.
        shop.sql(u"UPDATE purchase_orders SET supplier_id = 'gone-supplier' WHERE id = '%1'"_s.arg(id));
        Screen ui(shop, u"/purchase-orders/"_s + id, detailScreen, language, size);
        ui.press(u"action_edit"_s);
        QTRY_VERIFY(ui.form());
        const PurchaseOrderForm *form = ui.form();
        // The form opens before its order is loaded, so the stored lines are waited for before
        // anything is compared.
        QTRY_COMPARE(form->lineCount(), 2);
        if (english) {
            QCOMPARE(textOf(ui.item(u"itemsTitle"_s)), u"Items (2)"_s);
            QCOMPARE(ui.item(formScreen)->property("title").toString(), u"Edit Purchase Order"_s);
            QCOMPARE(ui.item(u"supplierSelector"_s)->property("text").toString(), u"Select Supplier"_s);
            QCOMPARE(textOf(ui.within(u"itemCard_0"_s, u"itemUnit"_s)), u"Unit: Box"_s);
        } else {
            QVERIFY(textOf(ui.within(u"itemCard_0"_s, u"itemUnit"_s)).endsWith(u"علبة"_s));
        }
        // The unit text is part of the card even for a line in the base unit, so it is its
        // visibility that is checked.
        QVERIFY(!ui.within(u"itemCard_1"_s, u"itemUnit"_s)->isVisible());
        QCOMPARE(ui.editor(u"notesField"_s)->property("text").toString(), u"  "_s);
        ui.type(u"notesField"_s, QString());
        ui.press(u"saveButton"_s);
        // Compared in both languages: the form passes on the repository's message, which is the
        // same text in each.
        QTRY_COMPARE(form->failure(), u"Supplier not found"_s);
        // A refused save changes nothing: the notes emptied in the form are still two blanks in
        // the database.
        QCOMPARE(shop.stored(id)->notes, std::optional(u"  "_s));
        // The snack bar gone, nothing covers the save button.
        QTRY_VERIFY_WITH_TIMEOUT(ui.snacks().isEmpty(), 8000);

        ui.press(u"supplierSelector"_s);
        ui.press(u"contactPick_Nile Trading"_s);
        // The lines and the emptied notes stay in the form after the refusal; only the supplier
        // has to be chosen again.
        QTRY_COMPARE(form->supplierId(), u"nile"_s);
        ui.press(u"saveButton"_s);
        // Notes that are gone show that the second save has been written, so the order can be read
        // after this.
        QTRY_VERIFY(!shop.stored(id)->notes);
        const PurchaseOrderWithItems saved = *waitForTask(shop.orders().getWithItems(id));
        QCOMPARE(saved.order.supplierId, u"nile"_s);
        QCOMPARE(saved.items.size(), 2);
        QCOMPARE(saved.items.first().unitId, std::optional(u"box"_s));
        // Back on the detail, which shows the saved order.
        QTRY_COMPARE(shop.scope.router().routeName(), u"purchase-order-detail"_s);
        if (english)
            QTRY_VERIFY(ui.snacks().contains(u"Purchase order saved successfully"_s));

        waitForTask(shop.orders().approve(id));
        // Opened by its route, since the detail of an approved order has no edit button.
        QVERIFY(shop.scope.router().push(u"/purchase-orders/edit/"_s + id));
        // A new form page has been opened, so the controller is looked up again; the pointer kept
        // above belonged to the page that closed.
        QTRY_VERIFY(ui.form() && ui.form()->loaded() && ui.form()->lineCount() == 2);
        QTRY_VERIFY_WITH_TIMEOUT(ui.snacks().isEmpty(), 8000);
        ui.press(u"saveButton"_s);
        QTRY_COMPARE(ui.form()->failure(), u"Only draft purchase orders can be updated"_s);
        // After a refusal the form stays open and does not return to the detail.
        QCOMPARE(shop.scope.router().routeName(), u"purchase-order-edit"_s);
    }

    // Receiving the order raises the stock by the pieces received: 2 boxes of 12; the order
    // is left to be invoiced.
    void receivingRaisesTheStock()
    {
        Shop shop;
        // The tea is ordered in boxes with a factor of 12, while the sugar has no unit and counts
        // in pieces.
        const QString id = waitForTask(shop.orders().create(
            u"gulf"_s, QDateTime::currentDateTime(), std::nullopt, std::nullopt,
            {{.productId = u"tea"_s, .quantity = 2, .unitPrice = 40, .unitId = u"box"_s, .conversionFactor = 12},
             {.productId = u"sugar"_s, .quantity = 3, .unitPrice = 1.5}}));
        Screen ui(shop, u"/purchase-orders/"_s + id, detailScreen);
        // The order of the two matters: the button to receive appears only once the order is
        // approved. Each question must have closed before the next button is pressed.
        for (const QString &button : {u"action_approve"_s, u"action_receive"_s}) {
            ui.press(button);
            ui.press(u"confirmAccept"_s);
            QTRY_VERIFY(!ui.shown(u"confirmMessage"_s));
        }
        QTRY_COMPARE(shop.stored(id)->status, u"received"_s);
        // 5 in stock and 2 × 12 = 24 received: the conversion is applied to the quantity, and 5 +
        // 2 = 7 would mean that it was left out.
        QCOMPARE(shop.stock(u"tea"_s), 5.0 + 24.0);
        QCOMPARE(shop.stock(u"sugar"_s), 3.0);
        QTRY_COMPARE(ui.actions(), QStringList{u"action_invoice"_s});
    }

    // Every control named, in both languages at both widths: the four screens and the two
    // sheets.
    void everyControlIsNamed_data() { RootWindow::addScreenshotRows(); }
    void everyControlIsNamed()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        Shop shop;
        const QString draft = shop.order(u"draft"_s, u"gulf"_s, true);
        const QString approved = shop.order(u"approved"_s);
        // Each entry gives a route, its screen and an item that shows the screen has its data.
        // Without that wait the check could run on a page that is still empty.
        for (const auto &[location, screen, ready] :
             {std::tuple{u"/purchase"_s, hubScreen, u"hubEntry_purchase-orders"_s},
              std::tuple{u"/purchase-orders"_s, listScreen, u"poCard_"_s + draft},
              std::tuple{u"/purchase-orders/"_s + draft, detailScreen, u"action_approve"_s},
              std::tuple{u"/purchase-orders/"_s + approved, detailScreen, u"action_receive"_s},
              std::tuple{u"/purchase-orders/edit/"_s + draft, formScreen, u"itemCard_1"_s}}) {
            Screen ui(shop, location, screen, language, size);
            QTRY_VERIFY(ui.shown(ready));
            // Starts at the window's content and not at the screen, so that the sheets opened
            // further on are covered by the same check.
            LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
            if (screen != formScreen)
                continue;
            ui.press(u"supplierSelector"_s);
            QTRY_VERIFY(ui.shown(u"contactPick_Gulf Foods"_s));
            LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
            // The picker has to be closed before the next button is pressed, because it lies over
            // the form.
            QTest::keyClick(ui.window(), Qt::Key_Escape);
            QTRY_VERIFY(!ui.shown(u"contactPick_Gulf Foods"_s));
            ui.press(u"addItemButton"_s);
            ui.press(u"productPick_tea"_s);
            QTRY_VERIFY(ui.shown(u"unitChoice"_s));
            // The line sheet is checked with tea, which has several units, so that the unit field
            // is part of it.
            LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
        }
    }

    // The keyboard reaches the detail's actions: Tab to Approve, Enter asks, Escape declines.
    void theKeyboardReachesTheActions()
    {
        Shop shop;
        const QString id = shop.order();
        Screen ui(shop, u"/purchase-orders/"_s + id, detailScreen);
        QTRY_VERIFY(ui.shown(u"action_approve"_s));
        // From here on only the keyboard is used, so the button must be reachable and must react
        // to Return when it has the focus.
        ui.tabTo(u"action_approve"_s);
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_VERIFY(ui.shown(u"confirmMessage"_s));
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        QTRY_VERIFY(!ui.shown(u"confirmMessage"_s));
        // Escape counts as declining: the question closes and the order is still a draft.
        QCOMPARE(shop.stored(id)->status, u"draft"_s);
    }

    void screenshots_data() { RootWindow::addScreenshotRows(); }
    void screenshots()
    {
        // Provides the `name`, `language` and `size` used below; `name` begins the file name of
        // each picture.
        LEDROVA_SCREENSHOT_ROW(name, u"purchase"_s);
        Shop shop;
        // Three orders in different statuses, so the list shows more than one kind of badge.
        const QString draft = shop.order(u"draft"_s, u"gulf"_s, true);
        shop.order(u"approved"_s, u"nile"_s);
        shop.order(u"received"_s);
        // One Shop serves all the pictures, with a new Screen for each entry; the last value is
        // the end of its file name.
        for (const auto &[location, screen, ready, file] :
             {std::tuple{u"/purchase"_s, hubScreen, u"hubEntry_purchase-orders"_s, "-hub.png"},
              std::tuple{u"/purchase-orders"_s, listScreen, u"poCard_"_s + draft, "-list.png"},
              std::tuple{u"/purchase-orders/"_s + draft, detailScreen, u"action_approve"_s, "-detail.png"},
              std::tuple{u"/purchase-orders/edit/"_s + draft, formScreen, u"itemCard_1"_s, "-form.png"}}) {
            Screen ui(shop, location, screen, language, size);
            QTRY_VERIFY(ui.shown(ready));
            ui.saveScreenshot(name + QLatin1StringView(file), 300);
            if (screen != formScreen)
                continue;
            ui.press(u"addItemButton"_s);
            ui.press(u"productPick_tea"_s);
            QTRY_VERIFY(ui.shown(u"unitChoice"_s));
            ui.saveScreenshot(name + u"-line-sheet.png"_s, 300);
            // The line sheet is closed first, so that the picture of the supplier picker does not
            // show both.
            QTest::keyClick(ui.window(), Qt::Key_Escape);
            QTRY_VERIFY(!ui.shown(u"unitChoice"_s));
            ui.press(u"supplierSelector"_s);
            QTRY_VERIFY(ui.shown(u"contactPick_Gulf Foods"_s));
            ui.saveScreenshot(name + u"-supplier-picker.png"_s, 300);
        }
    }
};

// The class with Q_OBJECT stands in this source file, so its generated code is included at the end
// of it. Qt Test finds the tests through that code: each private slot is one test, and a slot of
// the same name ending in _data supplies its rows.
LEDROVA_TEST_MAIN(TestPurchaseScreens)
#include "tst_purchase_screens.moc"
