// The sales screen in the root window offscreen, in both languages at phone, small tablet
// and desktop widths: its layouts, the product cards, a tap's outcome, the badge, the search
// against the category tabs, the scanner page it opens with its camera, and codes typed as a
// barcode scanner types them. With LEDROVA_SCREENSHOT_DIR set,
// screenshots() writes the screen, the cart sheet and the scanner page there.

#include "core/auth/current_user_profile_notifier.h"
#include "core/db/app_database.h"
#include "core/router/router.h"
#include "core/storage/preferences.h"
#include "core/sync/sync_activity_notifier.h"
#include "core/theme/active_theme.h"
#include "core/utils/money.h"
#include "devices/printing/escpos.h"
#include "features/pos/pos_module.h"
#include "features/pos/providers/cart_notifier.h"
#include "features/pos/providers/pos_catalogue.h"
#include "features/pos/providers/pos_screen_controller.h"
#include "features/receipts/data/receipt_builder.h"
#include "features/receipts/printing/thermal_receipt.h"
#include "features/receipts/receipts_module.h"
#include "features/scanner/providers/camera_setting.h"
#include "features/scanner/providers/scan_mode.h"
#include "features/scanner/providers/scanner_page_controller.h"
#include "features/settings/providers/printer_settings.h"
#include "features/settings/providers/receipt_settings.h"
#include "features/settings/providers/settings_preferences.h"
#include "features/settings/settings_module.h"
#include "support/accessibility_audit.h"
#include "support/barcode_pictures.h"
#include "support/fake_network_printer.h"
#include "support/played_images_camera.h"
#include "support/printed_text.h"
#include "support/quick_items.h"
#include "support/root_window.h"
#include "support/test_environment.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSemaphore>

using namespace Qt::StringLiterals;

namespace {

// Drinks (child Hot) and Food. Tea "شاي" in Hot, stock 2 at 12.5; Jam without an Arabic
// name in Food, stock 0.5; Salt without stock; Beans with 500 in stock; Kettle and Mug with
// pictures that never load (a local file, an address nothing answers). Prices in "SR".
struct Counter
{
    TestScope test;
    AppDatabase &db = test.scope().appDatabase();
    PosModule &pos = test.scope().module<PosModule>();

    explicit Counter(TestScopeOptions options = {}) : test(std::move(options))
    {
        waitForTask(db.transaction([](db::Connection &c) {
            const auto category = [&c](const char *id, const char *name, std::optional<QString> parent) {
                c.into(CategoriesTable::instance())
                    .insert(CategoriesCompanion::insert(
                        {.id = QLatin1StringView(id), .name = QLatin1StringView(name), .parentId = parent}));
            };
            category("drinks", "Drinks", std::nullopt);
            category("hot", "Hot", u"drinks"_s);
            category("food", "Food", std::nullopt);
            const auto product = [&c](const char *id, const char *name, std::optional<QString> nameAr, double stock,
                                      double price, const char *categoryId, std::optional<QString> image) {
                c.into(ProductsTable::instance())
                    .insert(ProductsCompanion::insert({.id = QLatin1StringView(id),
                                                       .name = QLatin1StringView(name),
                                                       .nameAr = std::move(nameAr),
                                                       .sellingPrice = price,
                                                       .quantity = stock,
                                                       .categoryId = QLatin1StringView(categoryId),
                                                       .image = std::move(image)}));
            };
            product("tea", "Tea", u"شاي"_s, 2, 12.5, "hot", std::nullopt);
            product("jam", "Jam", std::nullopt, 0.5, 4, "food", std::nullopt);
            product("salt", "Salt", std::nullopt, 0, 1, "food", std::nullopt);
            product("beans", "Beans", u"فول"_s, 500, 3, "food", std::nullopt);
            product("kettle", "Kettle", std::nullopt, 3, 80, "", u"file:///etc/hostname"_s);
            product("mug", "Mug", std::nullopt, 3, 15, "", u"http://127.0.0.1:9/mug.png"_s);
            c.into(CurrenciesTable::instance())
                .insert(CurrenciesCompanion::insert(
                    {.id = u"base"_s, .currencyCode = u"SAR"_s, .currencySymbol = u"SR"_s, .isBase = true}));
        }));
    }

    CartNotifier &cart() { return pos.cart(); }

    // The receipt printer is `printer` on the network; receipts print after each sale.
    void printsOn(const FakeNetworkPrinter &printer)
    {
        SettingsModule &settings = test.scope().module<SettingsModule>();
        settings.printerType().setType(PrinterType::Network);
        settings.printerSettings().setHost(u"127.0.0.1"_s);
        settings.printerSettings().setPort(QString::number(printer.port()));
        if (!settings.autoPrint().enabled())
            settings.autoPrint().toggle();
    }
    PosCatalogue &catalogue() { return pos.catalogue(); }

    // Beans known to the server and no connection: a sale of them is placed offline.
    void sellsBeansOffline()
    {
        ProductsCompanion known;
        known.serverId = u"42"_s;
        waitForTask(db.update(db.products()).where(db.products().id.equals(u"beans"_s)).write(known));
        test.connectivity().report({ConnectionKind::none});
    }

    // Codes on the shelf: Beans 6291041500213, Tea 4006381333931, Salt (no stock) 96385074,
    // and Old ("قديم"), deactivated, 11112222.
    void labelsTheShelf()
    {
        waitForTask(db.transaction([](db::Connection &c) {
            const auto code = [&c](const char *id, const char *text) {
                ProductsCompanion coded;
                coded.code = QLatin1StringView(text);
                c.update(ProductsTable::instance())
                    .where(ProductsTable::instance().id.equals(QLatin1StringView(id)))
                    .write(coded);
            };
            code("beans", "6291041500213");
            code("tea", "4006381333931");
            code("salt", "96385074");
            ProductsCompanion old = ProductsCompanion::insert(
                {.id = u"old"_s, .name = u"Old"_s, .code = u"11112222"_s, .sellingPrice = 1, .quantity = 9});
            old.nameAr = u"قديم"_s;
            old.active = false;
            c.into(ProductsTable::instance()).insert(old);
        }));
    }

    // The cart's quantity of each product, by id.
    QMap<QString, double> inCart()
    {
        QMap<QString, double> quantities;
        for (const CartItem &item : cart().state().items)
            quantities[item.productId] += item.quantity;
        return quantities;
    }
};

// Keys as a keyboard sends them to the window, each `gapMs` after the one before (the times
// set by the test, so a loaded machine cannot slow a scanner down), then Enter unless told.
class Keyboard
{
public:
    explicit Keyboard(QQuickWindow *window) : m_window(window) { }

    void type(const QString &text, ulong gapMs, bool enter = true)
    {
        for (const QChar c : text) {
            m_at += gapMs;
            send(c.isDigit() ? Qt::Key_0 + c.digitValue() : c.toUpper().unicode(), QString(c));
        }
        m_at += gapMs;
        if (enter)
            send(Qt::Key_Return, u"\r"_s);
    }

private:
    void send(int key, const QString &text)
    {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, Qt::NoModifier, text);
            event.setTimestamp(m_at);
            QCoreApplication::sendEvent(m_window, &event);
        }
    }

    QQuickWindow *m_window;
    ulong m_at = 1'000'000;
};

class Screen : public RootWindow
{
public:
    Screen(Counter &counter, const QString &language, QSize size)
    {
        open(counter.test.scope(), language, size, u"/pos"_s, u"posScreen"_s);
        QTRY_VERIFY(item(u"posProduct_tea"_s) && item(u"posProduct_tea"_s)->isVisible());
    }
    ~Screen() { close(); }

    // The product cards on show, by product id.
    QStringList shownProducts() const
    {
        QStringList ids = visibleNamed(screen(), u"posProduct_"_s);
        ids.sort();
        return ids;
    }
    // Checkout and Place Order for the cart as it is.
    void placeOrder()
    {
        click(u"proceedToCheckout"_s);
        QTRY_VERIFY(item(u"placeOrder"_s) && item(u"placeOrder"_s)->isVisible());
        window()->grabWindow();
        click(u"placeOrder"_s);
    }
    // The failures the counter shows after a sale, in their order.
    QStringList printoutFailures() const
    {
        QStringList texts;
        for (int i = 0; QQuickItem *line = item(u"printoutFailure_"_s + QString::number(i)); ++i)
            texts << textOf(line);
        return texts;
    }
    QString snackText() const
    {
        const QStringList texts = snacks();
        return texts.isEmpty() ? QString() : texts.last();
    }
    QColor snackColor() const
    {
        for (QQuickItem *background : findQuickItems(window()->contentItem(), u"snackBackground"_s)) {
            if (background->isVisible())
                return background->property("color").value<QColor>();
        }
        return {};
    }
};

// The printed page is `rendering`, dot for dot.
void compareRaster(const QImage &page, const QImage &rendering)
{
    QCOMPARE(page.size(), rendering.size());
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            QCOMPARE(qGray(page.pixel(x, y)) == 0, escpos::printsDot(rendering.pixel(x, y)));
}

void addScreenRows()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSize>("size");
    for (const char *language : {"en", "ar"}) {
        for (const int width : {390, 600, 1280}) {
            QTest::newRow(qPrintable(u"%1-%2"_s.arg(QLatin1StringView(language)).arg(width)))
                << QString::fromLatin1(language) << QSize(width, width == 390 ? 844 : 800);
        }
    }
}

} // namespace

class TestPosScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void columnsFollowTheGridsWidth_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("phone") << 390.0 << 2;
        QTest::newRow("599") << 599.0 << 2;
        QTest::newRow("600") << 600.0 << 3;
        QTest::newRow("899") << 899.0 << 3;
        QTest::newRow("900") << 900.0 << 4;
        QTest::newRow("wide") << 1600.0 << 4;
    }

    void columnsFollowTheGridsWidth()
    {
        QFETCH(double, width);
        QFETCH(int, columns);
        QCOMPARE(PosScreenController::columnsFor(width), columns);
    }

    void theBadgeCountsWholeItems_data()
    {
        QTest::addColumn<double>("itemCount");
        QTest::addColumn<QString>("badge");
        QTest::newRow("empty cart") << 0.0 << QString();
        QTest::newRow("half a kilo") << 0.5 << u"0"_s;
        QTest::newRow("three and a half") << 3.5 << u"3"_s;
        QTest::newRow("99.9") << 99.9 << u"99"_s;
        QTest::newRow("100") << 100.0 << u"99+"_s;
        QTest::newRow("120") << 120.0 << u"99+"_s;
    }

    void theBadgeCountsWholeItems()
    {
        QFETCH(double, itemCount);
        QFETCH(QString, badge);
        QCOMPARE(PosScreenController::cartBadgeText(itemCount), badge);
    }

    // The cart beside the products from 600 px, else behind the app bar's cart button; the
    // grid's columns by the width it has; every control named in the active language.
    void layouts_data() { addScreenRows(); }

    void layouts()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        Counter counter;
        Screen ui(counter, language, size);
        const bool tablet = size.width() >= 600;
        QCOMPARE(textOf(findQuickItem(ui.screen(), u"appBarTitle"_s)),
                 language == u"en" ? u"Point of Sale"_s : u"نقطة البيع"_s);
        QCOMPARE(ui.item(u"posCartButton"_s)->isVisible(), !tablet);
        QCOMPARE(bool(ui.item(u"cartPanel"_s)), tablet);
        QQuickItem *grid = ui.item(u"productGrid"_s);
        QQuickItem *area = grid->parentItem();
        const int columns = PosScreenController::columnsFor(area->width());
        QCOMPARE(area->property("columns").toInt(), columns);
        QCOMPARE(qRound(grid->property("cellWidth").toReal() * columns), qRound(grid->width()));
        if (tablet) {
            // Six tenths of the room less the divider for the products, the rest for the cart.
            const QQuickItem *side = ui.item(u"posProductSide"_s);
            const QQuickItem *cart = ui.item(u"posCartSide"_s);
            QVERIFY(qAbs(side->width() / (side->width() + cart->width()) - 0.6) < 0.01);
        }

        // The card: the name in the layout's language, the price with the shop's symbol, the dot.
        QQuickItem *tea = ui.item(u"posProduct_tea"_s);
        QCOMPARE(textOf(findQuickItem(tea, u"posProductName"_s)), language == u"en" ? u"Tea"_s : u"شاي"_s);
        QTRY_COMPARE(textOf(findQuickItem(tea, u"posProductPrice"_s)), u"SR12.50"_s);
        QCOMPARE(textOf(findQuickItem(ui.item(u"posProduct_jam"_s), u"posProductName"_s)), u"Jam"_s);
        const QColor error = counter.test.scope().activeTheme().colors().error;
        QCOMPARE(findQuickItem(ui.item(u"posProduct_salt"_s), u"posStockDot"_s)->property("color").value<QColor>(),
                 error);
        // Half a unit is in stock.
        QVERIFY(findQuickItem(ui.item(u"posProduct_jam"_s), u"posStockDot"_s)->property("color").value<QColor>()
                != error);
        LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
        if (!tablet) {
            ui.click(u"posCartButton"_s);
            QTRY_VERIFY(ui.item(u"cartPanel"_s));
            LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
        }
    }

    // Only an address on the web is fetched; one that fails shows the placeholder too.
    void picturesFallBackToThePlaceholder()
    {
        Counter counter;
        Screen ui(counter, u"en"_s, QSize(1280, 800));
        for (const QString &id : {u"tea"_s, u"kettle"_s, u"mug"_s}) {
            QTRY_VERIFY(ui.item(u"posProduct_"_s + id));
            QQuickItem *card = ui.item(u"posProduct_"_s + id);
            QTRY_VERIFY2(findQuickItem(card, u"posProductPlaceholder"_s)->isVisible(), qPrintable(id));
        }
        PosProductList *products = counter.catalogue().products();
        const int pictureRole = products->roleNames().key("pictureUrl");
        QCOMPARE(products->index(products->indexOfId(u"kettle"_s)).data(pictureRole).toString(), QString());
        QCOMPARE(products->index(products->indexOfId(u"mug"_s)).data(pictureRole).toString(),
                 u"http://127.0.0.1:9/mug.png"_s);
    }

    // A tap adds one and says so; a product whose stock is all in the cart is refused with
    // its stock; the product action refuses a product without stock, whose card takes no tap.
    void aTapTellsItsOutcome_data() { RootWindow::addLanguageRows(); }

    void aTapTellsItsOutcome()
    {
        QFETCH(QString, language);
        Counter counter;
        Screen ui(counter, language, QSize(1280, 800));
        const bool english = language == u"en";
        const QString outOfStock = english ? u"Out of Stock"_s : u"غير متوفر"_s;
        const QColor error = counter.test.scope().activeTheme().colors().error;

        ui.press(u"posProduct_tea"_s);
        const QString tea = english ? u"Tea"_s : u"شاي"_s;
        QTRY_COMPARE(ui.snackText(), (english ? u"Added to cart"_s : u"تمت الإضافة للسلة"_s) + u": "_s + tea);
        QVERIFY(ui.snackColor() != error);
        ui.press(u"posProduct_tea"_s);
        QTRY_COMPARE(counter.cart().itemCount(), 2.0);
        ui.press(u"posProduct_tea"_s);
        QTRY_COMPARE(ui.snackText(), tea + u": "_s + outOfStock + u" (2.0)"_s);
        QCOMPARE(ui.snackColor(), error);
        QCOMPARE(counter.cart().itemCount(), 2.0);
        QCOMPARE(findQuickItem(ui.item(u"cartPanel"_s), u"cartLines"_s)->property("count").toInt(), 1);

        ui.press(u"posProduct_salt"_s);
        QTest::qWait(100);
        QCOMPARE(ui.snackText(), tea + u": "_s + outOfStock + u" (2.0)"_s);
        auto *sale = ui.screen()->findChild<PosScreenController *>();
        sale->addProduct(u"salt"_s);
        QTRY_COMPARE(ui.snackText(), u"Salt: "_s + outOfStock);
        QCOMPARE(ui.snackColor(), error);
        QCOMPARE(counter.cart().state().items.size(), 1);
    }

    // On a phone the cart sheet closes with the sale placed from it: the cashier is back at
    // the products, and the cart is empty.
    void aSaleClosesThePhonesCartSheet()
    {
        Counter counter;
        counter.sellsBeansOffline();
        Screen ui(counter, u"en"_s, QSize(390, 844));
        ui.press(u"posProduct_beans"_s);
        QTRY_COMPARE(counter.cart().state().items.size(), 1);
        ui.click(u"posCartButton"_s);
        QTRY_VERIFY(ui.item(u"proceedToCheckout"_s) && ui.item(u"proceedToCheckout"_s)->isVisible());
        QTRY_VERIFY(ui.snackText().isEmpty());
        ui.click(u"proceedToCheckout"_s);
        QTRY_VERIFY(ui.item(u"placeOrder"_s) && ui.item(u"placeOrder"_s)->isVisible());
        ui.window()->grabWindow();
        ui.click(u"placeOrder"_s);
        // The sheet shows its panel only while open.
        QTRY_VERIFY(!ui.item(u"cartPanel"_s));
        QVERIFY(counter.cart().state().isEmpty());
        QCOMPARE(waitForTask(counter.db.select(counter.db.orders()).get()).size(), 1);
        QTRY_VERIFY(ui.snackText().startsWith(u"Order #"_s));
    }

    // A cash sale at the counter: the drawer opens and the receipt prints on the network
    // printer, its raster dot for dot the receipt's own rendering, then cut. A printer that
    // runs out of paper, stalls or closes the connection is reported among the failures the
    // counter keeps on screen; the sale stays saved.
    void aCashSaleOpensTheDrawerAndPrints_data()
    {
        QTest::addColumn<int>("behaviour");
        QTest::addColumn<QString>("message");
        using Behaviour = FakeNetworkPrinter::Behaviour;
        QTest::newRow("printed") << int(Behaviour::Prints) << u"Receipt printed successfully"_s;
        QTest::newRow("out of paper") << int(Behaviour::OutOfPaper) << u"Print failed: The printer is out of paper"_s;
        QTest::newRow("stalls") << int(Behaviour::Stalls) << u"Print failed: The printer stopped taking the receipt"_s;
        QTest::newRow("closes") << int(Behaviour::ClosesMidJob) << u"Print failed: The printer closed the connection"_s;
    }
    void aCashSaleOpensTheDrawerAndPrints()
    {
        QFETCH(int, behaviour);
        QFETCH(QString, message);
        TestScopeOptions options;
        options.printerTimings = {std::chrono::seconds(10), std::chrono::seconds(10), std::chrono::milliseconds(1500)};
        Counter counter(std::move(options));
        counter.sellsBeansOffline();
        FakeNetworkPrinter printer{FakeNetworkPrinter::Behaviour(behaviour)};
        counter.printsOn(printer);
        Screen ui(counter, u"en"_s, QSize(1280, 800));
        ui.press(u"posProduct_beans"_s);
        QTRY_COMPARE(counter.cart().state().items.size(), 1);
        ui.click(u"proceedToCheckout"_s);
        QTRY_VERIFY(ui.item(u"placeOrder"_s) && ui.item(u"placeOrder"_s)->isVisible());
        ui.window()->grabWindow();
        ui.click(u"placeOrder"_s);

        if (FakeNetworkPrinter::Behaviour(behaviour) == FakeNetworkPrinter::Behaviour::Prints)
            QTRY_COMPARE_WITH_TIMEOUT(ui.snackText(), message, 15000);
        else
            QTRY_VERIFY_WITH_TIMEOUT(ui.printoutFailures().contains(message), 15000);
        const QList<Order> orders = waitForTask(counter.db.select(counter.db.orders()).get());
        QCOMPARE(orders.size(), 1);
        // A printer that stalls takes nothing after its first answer, the pulse included.
        QCOMPARE(printer.drawerPulses(),
                 FakeNetworkPrinter::Behaviour(behaviour) == FakeNetworkPrinter::Behaviour::Stalls ? 0 : 1);
        if (FakeNetworkPrinter::Behaviour(behaviour) != FakeNetworkPrinter::Behaviour::Prints) {
            QVERIFY(printer.pages.isEmpty());
            return;
        }
        QCOMPARE(printer.pages.size(), 1);
        SaleReceiptInput sale{.lines = {{u"Beans"_s, 1, 3, 3}},
                              .subtotal = 3,
                              .grandTotal = 3,
                              .paymentMethod = u"cash"_s,
                              .receivedAmount = 3};
        const QImage rendering =
            ThermalReceipt::roll(ReceiptBuilder::fromSale(sale, orders.first().id, counter.test.clock().now()), 384,
                                 counter.test.scope().module<ReceiptsModule>().printLanguage());
        compareRaster(printer.pages.first(), rendering);
        if (QTest::currentTestFailed())
            return;
        // The drawer first, on its own connection, then the receipt and its cut.
        QCOMPARE(printer.commands.indexOf(u"drawer pulse"_s), 1);
        QCOMPARE(printer.commands.count(u"cut"_s), 1);
        QVERIFY(!printer.commands.contains(u"unknown"_s));
    }

    // Two labels of the shop's scale for Beans, kept by the kilogram, scanned at the counter:
    // a line each of the weight printed, sold in cash; the receipt shows each weight with its
    // unit, its raster dot for dot the rendering of that receipt.
    void scaleLabelsLandInTheCartAndOnTheReceipt()
    {
        Counter counter;
        counter.sellsBeansOffline();
        waitForTask(counter.db.transaction([](db::Connection &c) {
            c.into(UnitsTable::instance())
                .insert(UnitsCompanion::insert({.id = u"kg"_s, .name = u"Kilogram"_s, .nameAr = u"كيلوغرام"_s}));
            ProductsCompanion weighed;
            weighed.code = u"01234"_s;
            weighed.unitId = u"kg"_s;
            c.update(ProductsTable::instance()).where(ProductsTable::instance().id.equals(u"beans"_s)).write(weighed);
        }));
        FakeNetworkPrinter printer;
        counter.printsOn(printer);
        counter.test.scope().module<SettingsModule>().cashDrawer().toggle();
        Screen ui(counter, u"en"_s, QSize(1280, 800));
        ui.window()->contentItem()->forceActiveFocus();
        Keyboard keys(ui.window());
        keys.type(u"2101234012345"_s, 1); // 1.234 kg
        QTRY_COMPARE(counter.cart().state().items.size(), 1);
        keys.type(u"2101234012345"_s, 1);
        QTRY_COMPARE(counter.cart().state().items.size(), 2);
        for (const CartItem &line : counter.cart().state().items) {
            QCOMPARE(line.productId, u"beans"_s);
            QCOMPARE(line.quantity, 1.234);
            QCOMPARE(line.lineNet(), Money::fromCents(370));
        }
        QTRY_VERIFY(ui.item(u"cartItem_beans#1"_s) && ui.item(u"cartItem_beans#2"_s));

        ui.placeOrder();
        QTRY_COMPARE_WITH_TIMEOUT(printer.pages.size(), 1, 15000);
        const QList<Order> orders = waitForTask(counter.db.select(counter.db.orders()).get());
        QCOMPARE(orders.size(), 1);
        const ReceiptItem weighedLine{u"Beans"_s, 1.234, 3, 3.7, u"Kilogram"_s};
        SaleReceiptInput sale{.lines = {weighedLine, weighedLine},
                              .subtotal = 7.4,
                              .grandTotal = 7.4,
                              .paymentMethod = u"cash"_s,
                              .receivedAmount = 7.4};
        const QImage rendering =
            ThermalReceipt::roll(ReceiptBuilder::fromSale(sale, orders.first().id, counter.test.clock().now()), 384,
                                 counter.test.scope().module<ReceiptsModule>().printLanguage());
        compareRaster(printer.pages.first(), rendering);
    }

    // The printer off: the drawer's failure and the receipt's stay on screen, each named,
    // until dismissed; after the next sale's, Print Again with the printer back prints the
    // receipt (the drawer is not opened again) and the failures go.
    void printoutFailuresStayUntilDismissedOrPrintedAgain()
    {
        Counter counter;
        counter.sellsBeansOffline();
        auto off = std::make_unique<FakeNetworkPrinter>();
        counter.printsOn(*off);
        off.reset(); // nothing listens on its port
        Screen ui(counter, u"en"_s, QSize(1280, 800));
        QQuickItem *failures = ui.item(u"printoutFailures"_s);
        QVERIFY(!failures->isVisible());
        const auto sell = [&] {
            ui.press(u"posProduct_beans"_s);
            QTRY_COMPARE(counter.cart().state().items.size(), 1);
            ui.placeOrder();
            QTRY_VERIFY_WITH_TIMEOUT(ui.item(u"printoutFailure_1"_s), 15000);
        };
        const QStringList both{u"The cash drawer did not open: The printer does not answer"_s,
                               u"Print failed: The printer does not answer"_s};
        sell();
        QTRY_VERIFY(failures->isVisible());
        QCOMPARE(ui.printoutFailures(), both);
        ui.press(u"printoutDismiss"_s);
        QTRY_VERIFY(!failures->isVisible());

        sell();
        QTRY_VERIFY(failures->isVisible());
        QCOMPARE(ui.printoutFailures(), both);
        FakeNetworkPrinter on;
        counter.printsOn(on);
        ui.press(u"printoutPrintAgain"_s);
        QTRY_COMPARE_WITH_TIMEOUT(on.pages.size(), 1, 15000);
        QTRY_VERIFY(!failures->isVisible());
        QCOMPARE(on.drawerPulses(), 0);
        QCOMPARE(waitForTask(counter.db.select(counter.db.orders()).get()).size(), 2);
    }

    // A 40-line cash sale at the counter on either roll, read back from the printer's page with
    // OCR: it names the shop, its grand total stands whole as the order stored it, and no
    // line's amount is cut short.
    void aLongSalePrintsWholeOnEitherRoll_data()
    {
        QTest::addColumn<int>("paper");
        QTest::newRow("58 mm") << 58;
        QTest::newRow("80 mm") << 80;
    }
    void aLongSalePrintsWholeOnEitherRoll()
    {
        QFETCH(int, paper);
        TestScopeOptions options;
        options.printerTimings = {std::chrono::seconds(10), std::chrono::seconds(10), std::chrono::milliseconds(1500)};
        Counter counter(std::move(options));
        counter.test.connectivity().report({ConnectionKind::none});
        // Prices with cents whose last digit counts: 11.05, 12.10, ... 52.00; named to stand
        // after the shop's own products on the screen.
        waitForTask(counter.db.transaction([](db::Connection &c) {
            for (int i = 1; i <= 40; ++i) {
                ProductsCompanion line = ProductsCompanion::insert(
                    {.id = u"line%1"_s.arg(i), .name = u"Yogurt %1"_s.arg(i), .sellingPrice = 10 + 1.05 * i});
                line.serverId = QString::number(1000 + i);
                line.quantity = 10.0;
                c.into(ProductsTable::instance()).insert(line);
            }
        }));
        for (const Product &product : waitForTask(counter.db.select(counter.db.products()).get()))
            if (product.id.startsWith(u"line"_s))
                counter.cart().addProduct(product);
        QCOMPARE(counter.cart().state().items.size(), 40);
        FakeNetworkPrinter printer;
        counter.printsOn(printer);
        SettingsModule &settings = counter.test.scope().module<SettingsModule>();
        settings.printerSettings().setPaperWidth(paper);
        settings.receiptSettings().setText(ReceiptSettings::ShopName, u"NOUR MARKET"_s);
        Screen ui(counter, u"en"_s, QSize(1280, 800));
        ui.click(u"proceedToCheckout"_s);
        QTRY_VERIFY(ui.item(u"placeOrder"_s) && ui.item(u"placeOrder"_s)->isVisible());
        ui.window()->grabWindow();
        ui.click(u"placeOrder"_s);

        QTRY_COMPARE_WITH_TIMEOUT(ui.snackText(), u"Receipt printed successfully"_s, 15000);
        QCOMPARE(printer.pages.size(), 1);
        const QList<Order> orders = waitForTask(counter.db.select(counter.db.orders()).get());
        QCOMPARE(orders.size(), 1);
        const QString text = printedtext::read(printer.pages.first(), u"eng"_s);
        QVERIFY2(text.contains(u"NOUR MARKET"_s), qPrintable(text));
        // The reader's own slips aside (a point read as a colon), no line's amount is cut short.
        for (int i = 1; i <= 40; ++i) {
            const QString amount = Money::fromDouble(10 + 1.05 * i).text();
            QVERIFY2(!printedtext::holdsCut(text, amount), qPrintable(amount + u" cut in:\n"_s + text));
        }
        QVERIFY2(printedtext::holdsWhole(text, Money::fromDouble(orders.first().orderAmount).text()), qPrintable(text));
    }

    // With the drawer set off in the settings, a cash sale prints and leaves the drawer shut.
    void theDrawerOpensForCashOnly()
    {
        Counter counter;
        counter.sellsBeansOffline();
        FakeNetworkPrinter printer;
        counter.printsOn(printer);
        counter.test.scope().module<SettingsModule>().cashDrawer().toggle();
        Screen ui(counter, u"en"_s, QSize(1280, 800));
        ui.press(u"posProduct_beans"_s);
        QTRY_COMPARE(counter.cart().state().items.size(), 1);
        ui.click(u"proceedToCheckout"_s);
        QTRY_VERIFY(ui.item(u"placeOrder"_s) && ui.item(u"placeOrder"_s)->isVisible());
        ui.window()->grabWindow();
        ui.click(u"placeOrder"_s);
        QTRY_COMPARE(printer.pages.size(), 1);
        QCOMPARE(printer.drawerPulses(), 0);
    }

    // Open Drawer: the pulse on the receipt printer, logged with the user and the time; with
    // no printer set it says so, and that is logged too.
    void openDrawerIsLogged()
    {
        Counter counter;
        waitForTask(counter.test.scope().currentUserProfile().setFromApiResponse(
            {{"id", 7}, {"f_name", "Salma"}, {"email", "salma@shop.test"}, {"role", {{"id", 1}, {"modules", {}}}}}));
        const QString cashier = counter.test.scope().currentUserProfile().name();
        QVERIFY(cashier.startsWith(u"Salma"_s));
        Screen ui(counter, u"en"_s, QSize(1280, 800));
        ui.click(u"openDrawerButton"_s);
        QTRY_COMPARE(ui.snackText(), u"The cash drawer did not open: Not connected to a printer"_s);

        FakeNetworkPrinter printer;
        counter.printsOn(printer);
        counter.test.clock().advanceSeconds(60);
        ui.click(u"openDrawerButton"_s);
        QTRY_COMPARE(ui.snackText(), u"Cash drawer opened"_s);
        QCOMPARE(printer.drawerPulses(), 1);
        QVERIFY(printer.pages.isEmpty());

        const QList<SyncLogEntry> &log = counter.test.scope().syncActivity().entries();
        QCOMPARE(log.size(), 2);
        QCOMPARE(log[0].operation, u"open_drawer"_s);
        QCOMPARE(log[0].user.value_or(QString()), cashier);
        QCOMPARE(log[0].status, u"completed"_s);
        QCOMPARE(log[0].timestamp, counter.test.clock().now().toLocalTime());
        QCOMPARE(log[1].status, u"failed"_s);
        QCOMPARE(log[1].errorMessage.value_or(QString()), u"Not connected to a printer"_s);
    }

    // On a phone the cart button opens the sheet again however it was closed (Escape, a
    // tap outside, a sale), in both languages: the next customer finds the cart.
    void theCartButtonReopensTheSheet_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("closing");
        for (const char *language : {"en", "ar"}) {
            for (const char *closing : {"escape", "tap outside", "sale"})
                QTest::newRow(QByteArray(language) + " " + closing)
                    << QString::fromLatin1(language) << QString::fromLatin1(closing);
        }
    }
    void theCartButtonReopensTheSheet()
    {
        QFETCH(QString, language);
        QFETCH(QString, closing);
        Counter counter;
        counter.sellsBeansOffline();
        Screen ui(counter, language, QSize(390, 844));
        ui.press(u"posProduct_beans"_s);
        QTRY_COMPARE(counter.cart().state().items.size(), 1);
        // The checkout button is on the window, not only made: a sheet left below the edge opens nothing.
        const auto sheetShown = [&ui] {
            QQuickItem *proceed = ui.item(u"proceedToCheckout"_s);
            if (!proceed || !proceed->isVisible())
                return false;
            const QRectF place = proceed->mapRectToScene(QRectF(0, 0, proceed->width(), proceed->height()));
            return place.bottom() <= ui.window()->height() && place.top() >= 0;
        };
        for (int round = 0; round < 2; ++round) {
            ui.click(u"posCartButton"_s);
            QTRY_VERIFY(sheetShown());
            if (closing == u"escape"_s) {
                QTest::keyClick(ui.window(), Qt::Key_Escape);
            } else if (closing == u"tap outside"_s) {
                QTest::mouseClick(ui.window(), Qt::LeftButton, {}, QPoint(195, 40));
            } else {
                ui.click(u"proceedToCheckout"_s);
                QTRY_VERIFY(ui.item(u"placeOrder"_s) && ui.item(u"placeOrder"_s)->isVisible());
                ui.click(u"placeOrder"_s);
                QTRY_VERIFY(counter.cart().state().isEmpty());
                ui.press(u"posProduct_beans"_s);
                QTRY_COMPARE(counter.cart().state().items.size(), 1);
            }
            QTRY_VERIFY(!ui.item(u"cartPanel"_s));
        }
        ui.click(u"posCartButton"_s);
        QTRY_VERIFY(sheetShown());
    }

    // With a shift required the screen offers Open Shift only; a refused opening count shows
    // its reason under the field; once a shift is open the products show, with its expected
    // cash, and closing it shows the count's difference before the confirmation.
    void aRequiredShiftGatesTheScreen_data() { addScreenRows(); }
    void aRequiredShiftGatesTheScreen()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        Counter counter;
        Screen ui(counter, language, size);
        counter.test.scope().module<SettingsModule>().requireShift().toggle();
        QTRY_VERIFY(!ui.shown(u"posProduct_beans"_s));
        QVERIFY(ui.shown(u"shiftButton"_s));
        // No shift yet: the report says so, with nothing to print.
        ui.click(u"shiftReportButton"_s);
        QTRY_VERIFY(ui.shown(u"noShifts"_s));
        QVERIFY(!ui.item(u"shiftReportPrint"_s)->isEnabled());
        ui.click(u"shiftReportClose"_s);
        QTRY_VERIFY(!ui.shown(u"noShifts"_s));
        ui.type(u"shiftAmountField"_s, u"x"_s);
        ui.click(u"shiftButton"_s);
        QTRY_VERIFY(!ui.errorOf(u"shiftAmountField"_s).isEmpty());
        QVERIFY(!ui.shown(u"posProduct_beans"_s));
        // Enter in the field opens the shift, as the button does.
        ui.type(u"shiftAmountField"_s, u"١٠٠"_s);
        ui.editor(u"shiftAmountField"_s)->forceActiveFocus();
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_VERIFY(ui.shown(u"posProduct_beans"_s));
        QTRY_VERIFY(textOf(ui.item(u"shiftExpectedText"_s)).endsWith(u"100.00"_s));
        // The open shift's X report, its expected cash last.
        ui.click(u"shiftReportButton"_s);
        QTRY_VERIFY(ui.shown(u"shiftReportLines"_s) && ui.item(u"shiftReportLines"_s)->property("count").toInt() > 0);
        QVERIFY(ui.item(u"shiftReportPrint"_s)->isEnabled());
        ui.click(u"shiftReportClose"_s);
        QTRY_VERIFY(!ui.shown(u"shiftReportLines"_s));
        ui.type(u"shiftAmountField"_s, u"99.5"_s);
        QTRY_VERIFY(textOf(ui.item(u"shiftDifferenceText"_s)).endsWith(u"-0.50"_s));
    }

    // On a phone: no badge for an empty cart, the whole items, "99+" from 100.
    void theCartButtonsBadge()
    {
        Counter counter;
        Screen ui(counter, u"en"_s, QSize(390, 844));
        QQuickItem *badge = ui.item(u"posCartBadge"_s);
        QVERIFY(!badge->isVisible());
        ui.press(u"posProduct_beans"_s);
        QTRY_VERIFY(badge->isVisible());
        QCOMPARE(textOf(ui.item(u"posCartBadgeText"_s)), u"1"_s);
        counter.cart().updateQuantity(u"beans"_s, 0.5);
        QCOMPARE(textOf(ui.item(u"posCartBadgeText"_s)), u"0"_s);
        QVERIFY(badge->isVisible());
        counter.cart().updateQuantity(u"beans"_s, 120);
        QCOMPARE(textOf(ui.item(u"posCartBadgeText"_s)), u"99+"_s);
        counter.cart().clear();
        QVERIFY(!badge->isVisible());
        QVERIFY(!ui.item(u"cartPanel"_s));
    }

    // A search runs over the whole catalogue: it clears the category; a chip empties the search.
    void theSearchAndTheTabs()
    {
        Counter counter;
        Screen ui(counter, u"en"_s, QSize(1280, 800));
        ui.press(u"categoryChips_drinks"_s);
        QTRY_COMPARE(ui.shownProducts(), QStringList{u"tea"_s});
        QTRY_VERIFY(ui.item(u"subcategoryChips_hot"_s) && ui.item(u"subcategoryChips_hot"_s)->isVisible());
        ui.press(u"subcategoryChips_hot"_s);
        QTRY_COMPARE(counter.catalogue().selectedSubcategory(), u"hot"_s);

        QQuickItem *search = ui.item(u"posSearch"_s);
        search->setProperty("text", u"ja"_s); // as typed: the debounce runs
        QTRY_COMPARE(counter.catalogue().searchQuery(), u"ja"_s);
        QCOMPARE(counter.catalogue().selectedCategory(), QString());
        QCOMPARE(counter.catalogue().selectedSubcategory(), QString());
        QTRY_COMPARE(ui.shownProducts(), QStringList{u"jam"_s});
        QVERIFY(!ui.item(u"subcategoryChips"_s)->isVisible());
        QVERIFY(findQuickItem(ui.item(u"categoryChips"_s), u"categoryChips_all"_s)->property("selected").toBool());

        ui.press(u"categoryChips_food"_s);
        QTRY_COMPARE(ui.shownProducts(), (QStringList{u"beans"_s, u"jam"_s, u"salt"_s}));
        QCOMPARE(counter.catalogue().searchQuery(), QString());
        QCOMPARE(search->property("text").toString(), QString());
        // Food has no children: no second row. Tapping it again shows everything.
        QVERIFY(!ui.item(u"subcategoryChips"_s)->isVisible());
        ui.press(u"categoryChips_food"_s);
        QTRY_COMPARE(counter.catalogue().selectedCategory(), QString());
        QTRY_COMPARE(ui.shownProducts().size(), 6);
    }

    // A read shows the shimmer only once it has taken longer than a glance, so a quick
    // search draws no frames beside its query; a slow one shows it until its rows come.
    void theShimmerWaitsForAGlance()
    {
        Counter counter;
        Screen ui(counter, u"en"_s, QSize(1280, 800));
        QQuickItem *shimmer = ui.item(u"productsLoading"_s);
        QSemaphore held;
        counter.db.post([&held](db::Connection &) { held.acquire(); }, nullptr, {});
        counter.catalogue().products()->reload();
        QVERIFY(counter.catalogue().products()->loading());
        QVERIFY(!shimmer->isVisible());
        QVERIFY(!ui.item(u"productGrid"_s)->isVisible());
        QVERIFY(!ui.item(u"productsEmpty"_s)->isVisible());
        QTRY_VERIFY(shimmer->isVisible());
        held.release();
        QTRY_COMPARE(ui.shownProducts().size(), 6);
        QVERIFY(!shimmer->isVisible());
    }

    // The scan button opens the scanner in pos mode; back returns to the sale, unchanged.
    void theScannerPage_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("mode");
        QTest::newRow("stock take") << u"?mode=stockTake"_s << int(ScanMode::stockTake);
        QTest::newRow("product search") << u"?mode=productSearch"_s << int(ScanMode::productSearch);
        QTest::newRow("no mode") << QString() << int(ScanMode::pos);
        QTest::newRow("another text") << u"?mode=camera"_s << int(ScanMode::pos);
    }

    void theScannerPage()
    {
        QFETCH(QString, query);
        QFETCH(int, mode);
        Counter counter;
        Screen ui(counter, u"ar"_s, QSize(390, 844));
        Router &router = counter.test.scope().router();
        ui.press(u"posScanButton"_s);
        QTRY_COMPARE(router.routeName(), u"scanner"_s);
        QCOMPARE(router.location(), u"/scanner?mode=pos"_s);
        QTRY_VERIFY(ui.item(u"scannerScreen"_s));
        QCOMPARE(ui.item(u"scannerScreen"_s)->property("mode").toInt(), int(ScanMode::pos));
        QCOMPARE(textOf(findQuickItem(ui.item(u"scannerScreen"_s), u"appBarTitle"_s)), u"ماسح الباركود"_s);
        LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
        ui.press(findQuickItem(ui.item(u"scannerScreen"_s), u"appBarBack"_s));
        QTRY_COMPARE(router.routeName(), u"pos"_s);
        QVERIFY(counter.cart().state().isEmpty());

        // Whatever its mode, the page looks the same.
        QVERIFY(router.push(u"/scanner"_s + query));
        QTRY_VERIFY(ui.item(u"scannerScreen"_s));
        QCOMPARE(ui.item(u"scannerScreen"_s)->property("mode").toInt(), mode);
        QTRY_VERIFY(ui.item(u"scannerUnsupported"_s)->isVisible());
        QCOMPARE(textOf(ui.item(u"scannerUnsupported"_s)), u"Camera scanner is not supported on this platform"_s);
    }

    // Codes typed as a scanner types them (13 keys within a few milliseconds, then Enter),
    // into the focused search field and with no field focused, land in the cart: one per
    // code, one more for the same code again, the search emptied; an unknown code is said
    // under the field and a product out of stock or deactivated is refused with its reason,
    // the cart left as it was. A person typing slowly with no field focused scans nothing.
    void scannerCodesLandInTheCart_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<QString>("unknown");
        QTest::addColumn<QString>("refusedSalt");
        QTest::addColumn<QString>("refusedOld");
        QTest::newRow("en focused") << u"en"_s << true << u"No product with code 999999999"_s << u"Salt: Out of Stock"_s
                                    << u"Old: Inactive"_s;
        QTest::newRow("en unfocused") << u"en"_s << false << u"No product with code 999999999"_s
                                      << u"Salt: Out of Stock"_s << u"Old: Inactive"_s;
        QTest::newRow("ar focused") << u"ar"_s << true << u"لا يوجد منتج بالرمز 999999999"_s << u"Salt: غير متوفر"_s
                                    << u"قديم: غير نشط"_s;
        QTest::newRow("ar unfocused") << u"ar"_s << false << u"لا يوجد منتج بالرمز 999999999"_s << u"Salt: غير متوفر"_s
                                      << u"قديم: غير نشط"_s;
    }

    void scannerCodesLandInTheCart()
    {
        QFETCH(QString, language);
        QFETCH(bool, focused);
        QFETCH(QString, unknown);
        QFETCH(QString, refusedSalt);
        QFETCH(QString, refusedOld);
        Counter counter;
        counter.labelsTheShelf();
        Screen ui(counter, language, QSize(1280, 800));
        QQuickItem *search = ui.item(u"posSearch"_s);
        QQuickItem *message = ui.item(u"posCodeMessage"_s);
        const auto focus = [&] {
            if (focused)
                search->forceActiveFocus();
            else
                ui.window()->contentItem()->forceActiveFocus();
            QTRY_COMPARE(search->hasActiveFocus(), focused);
        };
        focus();
        Keyboard keys(ui.window());

        keys.type(u"6291041500213"_s, 1);
        QTRY_COMPARE(counter.inCart(), (QMap<QString, double>{{u"beans"_s, 1}}));
        QTRY_COMPARE(search->property("text").toString(), QString());
        keys.type(u"6291041500213"_s, 1);
        keys.type(u"4006381333931"_s, 2);
        QTRY_COMPARE(counter.inCart(), (QMap<QString, double>{{u"beans"_s, 2}, {u"tea"_s, 1}}));
        QVERIFY(!message->isVisible());

        keys.type(u"999999999"_s, 1);
        QTRY_VERIFY(message->isVisible());
        QCOMPARE(textOf(message), unknown);
        focus();
        keys.type(u"96385074"_s, 1);
        QTRY_COMPARE(textOf(message), refusedSalt);
        focus();
        keys.type(u"11112222"_s, 1);
        QTRY_COMPARE(textOf(message), refusedOld);
        QCOMPARE(counter.inCart(), (QMap<QString, double>{{u"beans"_s, 2}, {u"tea"_s, 1}}));

        // A code that lands clears what was said.
        focus();
        keys.type(u"4006381333931"_s, 1);
        QTRY_COMPARE(counter.inCart(), (QMap<QString, double>{{u"beans"_s, 2}, {u"tea"_s, 2}}));
        QTRY_VERIFY(!message->isVisible());

        if (!focused) {
            // A person's keys, 200 ms apart, with no field focused, are no part of the scan
            // that follows them.
            keys.type(u"4006381333931"_s, 200, false);
            keys.type(u"6291041500213"_s, 1);
            QTRY_COMPARE(counter.inCart(), (QMap<QString, double>{{u"beans"_s, 3}, {u"tea"_s, 2}}));
            QVERIFY(!message->isVisible());
        }
    }

    // The scan button opens the scanner page, whose camera (the one chosen in the settings)
    // reads the code in the pictures it plays: the page closes after its flash and the code
    // puts its product in the cart. A camera whose access is refused shows the page's text.
    void theCameraReadsIntoTheCart()
    {
        Counter counter;
        counter.labelsTheShelf();
        PlayedImagesCamera &camera = counter.test.camera();
        QImage empty(1280, 720, QImage::Format_RGB32);
        empty.fill(Qt::darkGray);
        camera.play({empty});
        // The settings' choice: the first camera, or one by name; given only the camera and
        // the preferences it stores the choice in.
        CameraSetting choice(&camera, counter.test.scope().preferences());
        QCOMPARE(choice.choices(), (QStringList{u"First Camera"_s, u"Played Images"_s}));
        QCOMPARE(choice.currentIndex(), 0);
        choice.choose(1);
        QCOMPARE(choice.currentIndex(), 1);
        QCOMPARE(counter.test.scope().preferences().text(ScannerPageController::cameraKey), u"played"_s);
        Screen ui(counter, u"en"_s, QSize(390, 844));
        Router &router = counter.test.scope().router();
        ui.press(u"posScanButton"_s);
        QTRY_COMPARE(router.routeName(), u"scanner"_s);
        QTRY_VERIFY(ui.shown(u"scannerCamera"_s));
        QVERIFY(!ui.shown(u"scannerUnsupported"_s));
        QCOMPARE(camera.startedWith(), u"played"_s);
        QTRY_VERIFY(camera.framesSent() > 2);
        QCOMPARE(router.routeName(), u"scanner"_s);
        camera.play(
            {empty,
             cameraScene({{writtenBarcode(ZXing::BarcodeFormat::EAN13, u"6291041500213"_s), QPointF(640, 360)}})});
        QTRY_COMPARE(router.routeName(), u"pos"_s);
        QVERIFY(!camera.running());
        QTRY_COMPARE(counter.inCart(), (QMap<QString, double>{{u"beans"_s, 1}}));

        camera.refuseAccess();
        ui.press(u"posScanButton"_s);
        QTRY_COMPARE(router.routeName(), u"scanner"_s);
        QTRY_VERIFY(ui.shown(u"scannerUnsupported"_s));
        QVERIFY(!ui.shown(u"scannerCamera"_s));
        ui.press(findQuickItem(ui.item(u"scannerScreen"_s), u"appBarBack"_s));
        QTRY_COMPARE(router.routeName(), u"pos"_s);
        QCOMPARE(counter.inCart(), (QMap<QString, double>{{u"beans"_s, 1}}));
    }

    void screenshots_data() { addScreenRows(); }

    void screenshots()
    {
        LEDROVA_SCREENSHOT_ROW(name, u"pos"_s);
        Counter counter;
        Screen ui(counter, language, size);
        // The first two cards, in view at every width.
        ui.press(u"posProduct_beans"_s);
        ui.press(u"posProduct_jam"_s);
        QTRY_COMPARE(counter.cart().state().items.size(), 2);
        QTRY_VERIFY(ui.snackText().isEmpty());
        ui.saveScreenshot(name + u".png"_s);
        if (size.width() < 600) {
            ui.click(u"posCartButton"_s);
            QTRY_VERIFY(ui.item(u"cartPanel"_s));
            ui.saveScreenshot(name + u"-cart.png"_s, 300);
            return;
        }
        ui.press(u"posScanButton"_s);
        QTRY_VERIFY(ui.item(u"scannerScreen"_s));
        ui.saveScreenshot(name + u"-scanner.png"_s);
    }
};

LEDROVA_TEST_MAIN(TestPosScreen)
#include "tst_pos_screen.moc"
