// The cart panel and the checkout sheet on their own over the root window, offscreen, in
// both languages at phone and desktop widths: their texts and accessible names, the unit
// list with its badges and the box's price, the edit dialog's refusals, the discount clamp,
// the customer picker and its one walk-in choice, the received amount refused short, the
// cash change in cents and in sight, a sale placed and everything reset, and the busy flag
// holding Place Order while a sale runs (also past a dismissed sheet).

#include "core/l10n/locale_notifier.h"
#include "core/theme/font_loader.h"
#include "features/orders/data/order_number.h"
#include "features/pos/pos_module.h"
#include "features/pos/providers/cart_notifier.h"
#include "features/pos/providers/checkout_state.h"
#include "sale_fixture.h"
#include "shared/widgets/snack_bar_host.h"
#include "support/accessibility_audit.h"
#include "support/quick_items.h"
#include "support/root_window.h"
#include "support/test_environment.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

struct Texts
{
    QString cart, items, empty, baseUnit, walkIn, change, box, notANumber, short_, held;
};

Texts textsIn(const QString &language)
{
    if (language == u"ar")
        return {u"السلة"_s,
                u" منتجات"_s,
                u"السلة فارغة"_s,
                u"الوحدة الأساسية"_s,
                u"عميل عابر"_s,
                u"الباقي"_s,
                u"علبة"_s,
                u"أدخل رقماً"_s,
                u"المبلغ المدفوع أقل من الإجمالي"_s,
                u"المتوفر 1.66 فقط"_s};
    return {u"Cart"_s,
            u" items"_s,
            u"Cart is empty"_s,
            u"Base Unit"_s,
            u"Walk-in Customer"_s,
            u"Change Due"_s,
            u"Box"_s,
            u"Enter a number"_s,
            u"Received amount is less than the total"_s,
            u"Only 1.66 in stock"_s};
}

// The shop of SaleFixture, its tea sold by the piece and the box of 12, with the cart
// panel filling the screen of the root window.
class PanelFixture : public SaleFixture
{
public:
    // `timeScale` scales the HTTP time-outs (1: as in use).
    explicit PanelFixture(const QString &language = u"en"_s, QSize size = QSize(1280, 800), double timeScale = 0.01) :
        SaleFixture(timeScale),
        texts(textsIn(language))
    {
        waitForTask(db().transaction([](db::Connection &c) {
            c.into(UnitsTable::instance()).insert(UnitsCompanion::insert({.id = u"piece"_s, .name = u"Piece"_s}));
            c.into(UnitConversionsTable::instance())
                .insert(UnitConversionsCompanion::insert(
                    {.fromUnitId = u"piece"_s, .toUnitId = u"box"_s, .conversionFactor = 12}));
            ProductsCompanion tea;
            tea.unitId = u"piece"_s;
            tea.multiUnitEnabled = true;
            tea.nameAr = u"شاي"_s;
            c.update(ProductsTable::instance()).where(ProductsTable::instance().id.equals(u"tea"_s)).write(tea);
            UnitsCompanion box;
            box.nameAr = u"علبة"_s;
            c.update(UnitsTable::instance()).where(UnitsTable::instance().id.equals(u"box"_s)).write(box);
            ContactsCompanion noura;
            noura.nameAr = u"نورة"_s;
            c.update(ContactsTable::instance()).where(ContactsTable::instance().id.equals(newCustomer)).write(noura);
        }));
        ui.open(scope(), language, size, u"/more"_s, u"moreScreen"_s);
        QQmlComponent component(qmlEngine(ui.screen()),
                                QUrl(u"qrc:/qt/qml/Ledrova/features/pos/ui/widgets/CartPanel.qml"_s));
        panel.reset(qobject_cast<QQuickItem *>(
            component.createWithInitialProperties({{u"parent"_s, QVariant::fromValue(ui.window()->contentItem())},
                                                   {u"width"_s, size.width()},
                                                   {u"height"_s, size.height()}},
                                                  qmlContext(ui.screen()))));
        QVERIFY2(panel, qPrintable(component.errorString()));
    }
    ~PanelFixture()
    {
        panel.reset();
        ui.close();
    }

    PosModule &pos() { return scope().module<PosModule>(); }
    void add(const QString &productId)
    {
        const auto &products = db().products();
        pos().cart().addProduct(waitForTask(db().select(products).where(products.id.equals(productId)).getSingle()));
    }
    QQuickItem *item(const QString &name) const { return ui.item(name); }
    // A click once the panel rests and the click would reach the target: a dialog still
    // rising takes none.
    void tap(QQuickItem *target) const
    {
        ui.waitUntilPressable(target);
        ui.click(target);
    }
    void tap(const QString &name) const
    {
        QTRY_VERIFY2(item(name), qPrintable(name));
        tap(item(name));
    }
    QQuickItem *inLine(const QString &productId, const QString &name) const
    {
        return findQuickItem(item(u"cartItem_"_s + productId), name);
    }
    // Whether the line's part shows; false while the line's tile is not made yet.
    bool showsInLine(const QString &productId, const QString &name) const
    {
        QQuickItem *part = inLine(productId, name);
        return part && part->isVisible();
    }
    QString text(QQuickItem *label) const { return label ? label->property("text").toString() : u"(none)"_s; }
    QString text(const QString &name) const { return text(item(name)); }
    bool shows(const QString &name) const
    {
        QQuickItem *found = item(name);
        return found && found->isVisible();
    }
    void openCheckout()
    {
        tap(u"proceedToCheckout"_s);
        QTRY_VERIFY(shows(u"placeOrder"_s));
        ui.window()->grabWindow(); // the sheet's layout places its parts when the window is polished
    }
    // Scrolls the sheet's body until `name` shows (a short window keeps the customers below).
    void reveal(const QString &name) const
    {
        QQuickItem *target = item(name);
        QVERIFY(target);
        for (QQuickItem *parent = target->parentItem(); parent; parent = parent->parentItem()) {
            if (!parent->inherits("QQuickFlickable") || parent->inherits("QQuickItemView"))
                continue;
            auto *content = parent->property("contentItem").value<QQuickItem *>();
            const qreal y = target->mapToItem(content, QPointF(0, 0)).y();
            parent->setProperty("contentY", std::max<qreal>(0, y - 40));
            return;
        }
    }
    QStringList snacks() const { return shownSnackTexts(ui.window()->contentItem()); }
    void dismissSnack() const
    {
        qmlEngine(ui.window())
            ->singletonInstance<SnackBarHost *>(qmlTypeId("Ledrova.Layers.Shared", 1, 0, "SnackBarHost"))
            ->dismiss();
        QTRY_VERIFY(snacks().isEmpty());
    }
    // Wholly on the window and clear of Place Order, outside the body or in its shown part.
    bool inSight(QQuickItem *part) const
    {
        const auto sceneRect = [](QQuickItem *of) {
            return of->mapRectToScene(QRectF(0, 0, of->width(), of->height()));
        };
        const QRectF rect = sceneRect(part);
        QQuickItem *body = item(u"checkoutBody"_s);
        const bool inBody = body->isAncestorOf(part);
        return part->isVisible() && QRectF(QPointF(0, 0), ui.window()->size()).contains(rect)
            && (!inBody || sceneRect(body).contains(rect)) && !rect.intersects(sceneRect(item(u"placeOrder"_s)));
    }

    Texts texts;
    RootWindow ui;
    std::unique_ptr<QQuickItem> panel;
};

} // namespace

class TestCartPanelScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(FontLoader::loadBundledFonts()); }

    // A sale driven through the panel and the sheet: a unit, a quantity typed with letters,
    // a discount above the price, the customer picked, cash with change, Place Order.
    void aSaleThroughThePanel_data() { RootWindow::addScreenshotRows(); }
    void aSaleThroughThePanel()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        PanelFixture f(language, size);
        f.goOffline();
        QTRY_VERIFY(f.shows(u"cartEmpty"_s));
        QCOMPARE(f.text(u"cartTitle"_s), f.texts.cart);
        QVERIFY(!f.shows(u"clearCartButton"_s) && !f.shows(u"cartSummary"_s));
        const QString base = RootWindow::screenshotBase(u"cart-panel"_s, language, size);

        f.add(u"tea"_s);
        f.add(u"tea"_s);
        f.add(u"jam"_s);
        QTRY_VERIFY(f.shows(u"cartItem_tea"_s));
        QCOMPARE(f.text(u"cartCountBadge"_s), u"3"_s + f.texts.items);
        // The line's name in the layout's language (jam has no Arabic name).
        QTRY_COMPARE(f.text(f.inLine(u"tea"_s, u"cartItemName"_s)), language == u"ar" ? u"شاي"_s : u"tea"_s);
        QTRY_COMPARE(f.text(f.inLine(u"jam"_s, u"cartItemName"_s)), u"jam"_s);
        QTRY_VERIFY(f.showsInLine(u"tea"_s, u"cartItemUnitChip"_s));
        QTRY_VERIFY(f.inLine(u"jam"_s, u"cartItemUnitChip"_s));
        QVERIFY(!f.showsInLine(u"jam"_s, u"cartItemUnitChip"_s));
        QCOMPARE(f.text(f.inLine(u"tea"_s, u"cartItemUnitName"_s)), f.texts.baseUnit);
        LEDROVA_VERIFY_ALL_NAMED(f.ui.window()->contentItem());
        if (!base.isEmpty())
            f.ui.saveScreenshot(base + u".png"_s);

        // The unit picker: the base unit marked, the box with its factor.
        f.tap(f.inLine(u"tea"_s, u"cartItemUnitChip"_s));
        QTRY_VERIFY(f.shows(u"unitChoice1"_s));
        QCOMPARE(f.text(findQuickItem(f.item(u"unitChoice0"_s), u"unitChoiceBadge"_s)), f.texts.baseUnit);
        QCOMPARE(f.text(findQuickItem(f.item(u"unitChoice1"_s), u"unitChoiceBadge"_s)), u"x12.0"_s);
        LEDROVA_VERIFY_ALL_NAMED(f.ui.window()->contentItem());
        f.tap(u"unitChoice1"_s);
        QTRY_COMPARE(f.text(f.inLine(u"tea"_s, u"cartItemUnitName"_s)), f.texts.box);
        QCOMPARE(f.pos().cart().state().items[0].conversionFactor, 12.0);
        QTRY_VERIFY(!f.shows(u"unitChoice1"_s));
        // A box at 12 pieces' price; two boxes are more than the 20 pieces: held, and said.
        QTRY_COMPARE(f.text(f.inLine(u"tea"_s, u"cartItemPriceText"_s)), u"120.00 x 1.66"_s);
        QTRY_COMPARE(f.snacks().value(0), f.texts.held);
        f.dismissSnack(); // it lies over the summary's button

        // The edit dialog: letters in the quantity are refused under it and Save waits, by
        // button or by Enter; Enter in the field saves what it holds.
        f.tap(f.inLine(u"tea"_s, u"cartItemPriceRow"_s));
        QTRY_VERIFY(f.shows(u"editSave"_s));
        QCOMPARE(f.ui.editor(u"editQuantityField"_s)->property("text").toString(), u"1.66"_s);
        LEDROVA_VERIFY_ALL_NAMED(f.ui.window()->contentItem());
        f.ui.editor(u"editQuantityField"_s)->forceActiveFocus();
        f.ui.type(u"editQuantityField"_s, u"abc"_s);
        QTRY_COMPARE(f.ui.errorOf(u"editQuantityField"_s), f.texts.notANumber);
        QVERIFY(!f.item(u"editSave"_s)->isEnabled());
        QTest::keyClick(f.ui.window(), Qt::Key_Return);
        QVERIFY(f.shows(u"editSave"_s));
        f.ui.type(u"editQuantityField"_s, u"1"_s);
        QCOMPARE(f.ui.editor(u"editTotalField"_s)->property("text").toString(), u"120.00"_s);
        QVERIFY(f.ui.editor(u"editQuantityField"_s)->hasActiveFocus());
        QTest::keyClick(f.ui.window(), Qt::Key_Return);
        QTRY_COMPARE(f.text(f.inLine(u"tea"_s, u"cartItemQuantity"_s)), u"1"_s);
        QTRY_VERIFY(!f.shows(u"editSave"_s));

        // The discount dialog holds a discount above the price at the price (the piece's 1.00
        // is 12.00 a box).
        f.tap(f.inLine(u"tea"_s, u"cartItemDiscount"_s));
        QTRY_VERIFY(f.shows(u"discountSave"_s));
        QCOMPARE(f.ui.editor(u"discountField"_s)->property("text").toString(), u"12.00"_s);
        // What is no plain number is refused under the field; the dialog stays, nothing changes.
        f.ui.type(u"discountField"_s, u"1e2"_s);
        f.tap(u"discountSave"_s);
        QTRY_COMPARE(f.ui.errorOf(u"discountField"_s), f.texts.notANumber);
        QVERIFY(f.shows(u"discountSave"_s));
        QCOMPARE(f.pos().cart().state().items[0].discount, 12.0);
        f.ui.type(u"discountField"_s, u"250"_s);
        f.tap(u"discountSave"_s);
        QTRY_COMPARE(f.pos().cart().state().items[0].discount, 120.0);
        QTRY_VERIFY(!f.shows(u"discountSave"_s));
        QTRY_VERIFY(f.showsInLine(u"tea"_s, u"cartItemDiscount"_s));

        // The checkout: the shop's cash customer is the one walk-in choice, then Noura picked.
        f.openCheckout();
        QTRY_COMPARE(f.pos().checkout().selectedCustomerId(), std::optional(u"cash"_s));
        QCOMPARE(f.text(u"chosenCustomer"_s), f.texts.walkIn);
        QVERIFY(!f.shows(u"clearCustomer"_s));
        f.reveal(u"customerPickerHeader"_s);
        f.tap(u"customerPickerHeader"_s);
        QTRY_VERIFY(f.shows(u"walkInCustomer"_s));
        QCOMPARE(f.item(u"walkInCustomer"_s)->property("selected").toBool(), true);
        QTRY_VERIFY(f.item(u"customer_"_s + SaleFixture::newCustomer));
        QVERIFY(!f.item(u"customer_cash"_s));
        f.ui.type(u"customerSearchField"_s, u"Nou"_s);
        QTRY_VERIFY(f.shows(u"customer_"_s + SaleFixture::newCustomer));
        LEDROVA_VERIFY_ALL_NAMED(f.ui.window()->contentItem());
        f.reveal(u"customer_"_s + SaleFixture::newCustomer);
        f.tap(u"customer_"_s + SaleFixture::newCustomer);
        const QString noura = language == u"ar" ? u"نورة"_s : u"Noura"_s;
        QTRY_COMPARE(f.text(u"chosenCustomer"_s), noura);
        // The chosen customer follows a change of language.
        switchLanguage(f.scope(), language == u"ar" ? u"en"_s : u"ar"_s);
        QTRY_COMPARE(f.text(u"chosenCustomer"_s), language == u"ar" ? u"Noura"_s : u"نورة"_s);
        switchLanguage(f.scope(), language);
        QTRY_COMPARE(f.text(u"chosenCustomer"_s), noura);
        // Its cross goes back to walking in: the cash customer.
        f.reveal(u"clearCustomer"_s);
        f.tap(u"clearCustomer"_s);
        QTRY_COMPARE(f.text(u"chosenCustomer"_s), f.texts.walkIn);
        QCOMPARE(f.pos().checkout().selectedCustomerId(), std::optional(u"cash"_s));
        f.reveal(u"customerPickerHeader"_s);
        f.tap(u"customerPickerHeader"_s);
        QTRY_VERIFY(f.shows(u"customer_"_s + SaleFixture::newCustomer));
        f.reveal(u"customer_"_s + SaleFixture::newCustomer);
        f.tap(u"customer_"_s + SaleFixture::newCustomer);
        QTRY_COMPARE(f.text(u"chosenCustomer"_s), noura);

        // (120 - 120) x 1 + 4 = 4.00: 3 received is refused under the field, 10 gives 6.00 back.
        f.ui.type(u"receivedField"_s, u"3"_s);
        f.tap(u"placeOrder"_s);
        QTRY_COMPARE(f.ui.errorOf(u"receivedField"_s), f.texts.short_);
        QVERIFY(f.orderRows().isEmpty());
        f.ui.type(u"receivedField"_s, u"10"_s);
        QTRY_COMPARE(f.text(u"changeDue"_s), u"6.00"_s);
        QCOMPARE(f.ui.errorOf(u"receivedField"_s), QString());
        if (!base.isEmpty())
            f.ui.saveScreenshot(base + u"-checkout.png"_s);
        // Enter in the received field places the order, as Place Order does.
        f.ui.editor(u"receivedField"_s)->forceActiveFocus();
        QTest::keyClick(f.ui.window(), Qt::Key_Return);
        QTRY_VERIFY(!f.shows(u"placeOrder"_s));
        QTRY_VERIFY(f.shows(u"cartEmpty"_s));
        const QString orderId = f.orderRows().value(0).id;
        QCOMPARE(orderId.size(), 36);
        // The snack bar shows the number the receipt and the contact's orders show.
        QTRY_COMPARE(f.snacks().value(0).right(8), orderNumberOf(orderId));
        QCOMPARE(f.orderRows()[0].customerId, std::optional(SaleFixture::newCustomer));
        QCOMPARE(f.stock("tea"), 8.0); // one box of 12 out of 20
        const QList<OrderItem> lines = f.itemRows();
        const auto box =
            std::find_if(lines.begin(), lines.end(), [](const OrderItem &l) { return l.productId == u"tea"; });
        QVERIFY(box != lines.end());
        QCOMPARE(box->price, 120.0);
        QCOMPARE(box->conversionFactor, std::optional(12.0));
        QCOMPARE(f.pos().checkout().selectedCustomerName(), std::optional(u"Cash Customer"_s));
        QCOMPARE(f.pos().checkout().receivedAmount(), std::nullopt);
    }

    // The change is counted in cents and never below 0; only cash asks for the amount.
    void theCashChangeIsCountedInCents_data()
    {
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("change");
        QTest::newRow("one cent over") << "20.01"
                                       << "0.01";
        QTest::newRow("a note") << "100"
                                << "80.00";
        QTest::newRow("short") << "19.99"
                               << "0.00";
        QTest::newRow("letters") << "abc"
                                 << "0.00";
    }
    void theCashChangeIsCountedInCents()
    {
        QFETCH(QString, received);
        QFETCH(QString, change);
        PanelFixture f(u"ar"_s, QSize(390, 844));
        f.add(u"jam"_s);
        f.pos().cart().updateQuantity(u"jam"_s, 5); // 20.00
        f.openCheckout();
        f.ui.type(u"receivedField"_s, received);
        QTRY_COMPARE(f.text(u"changeDue"_s), change);
        f.tap(u"payCard"_s);
        QTRY_VERIFY(!f.shows(u"receivedSection"_s));
        QCOMPARE(f.pos().checkout().paymentMethod(), PaymentMethod::Card);
        f.tap(u"payCash"_s);
        QTRY_VERIFY(f.shows(u"receivedSection"_s));
    }

    // The sheet opens with the keyboard where the cashier types first, in sight: the amount
    // received for cash; for a card, whose sheet asks for no amount, the coupon.
    void theKeyboardStartsInTheFieldTypedFirst_data()
    {
        QTest::addColumn<PaymentMethod>("method");
        QTest::addColumn<QString>("typedInto");
        QTest::addColumn<QString>("untouched");
        QTest::newRow("cash") << PaymentMethod::Cash << "receivedField"
                              << "couponField";
        QTest::newRow("card") << PaymentMethod::Card << "couponField"
                              << "receivedField";
    }
    void theKeyboardStartsInTheFieldTypedFirst()
    {
        QFETCH(PaymentMethod, method);
        QFETCH(QString, typedInto);
        QFETCH(QString, untouched);
        PanelFixture f(u"en"_s, QSize(1280, 720)); // a short window: the received amount lies below
        f.add(u"jam"_s);
        f.pos().checkout().setPaymentMethod(method);
        f.openCheckout();
        QQuickItem *editor = f.ui.editor(typedInto);
        QTRY_VERIFY(editor->hasActiveFocus());
        // In sight, the sheet's body scrolled where need be.
        QTRY_VERIFY(f.inSight(editor));
        for (const char key : {'2', '5'})
            QTest::keyClick(f.ui.window(), key);
        QCOMPARE(f.ui.editor(typedInto)->property("text").toString(), u"25"_s);
        QCOMPARE(f.ui.editor(untouched)->property("text").toString(), QString());
    }

    // By keyboard alone: Tab from a line's remove button reaches its price row, whose Enter
    // opens the edit dialog for a typed quantity, and its unit chip, whose Enter opens the
    // unit picker, where Tab and Enter choose the box.
    void aLineIsEditedByKeyboard()
    {
        PanelFixture f(u"en"_s, QSize(1280, 800));
        f.add(u"tea"_s);
        QTRY_VERIFY(f.showsInLine(u"tea"_s, u"cartItemUnitChip"_s));
        const auto tabTo = [&f](const QString &name) {
            QQuickItem *target = f.inLine(u"tea"_s, name);
            for (int press = 0; press < 8 && !target->hasActiveFocus(); ++press)
                QTest::keyClick(f.ui.window(), Qt::Key_Tab);
            return target->hasActiveFocus();
        };
        f.inLine(u"tea"_s, u"cartItemRemove"_s)->forceActiveFocus();
        QVERIFY(tabTo(u"cartItemPriceRow"_s));
        QTest::keyClick(f.ui.window(), Qt::Key_Return);
        QTRY_VERIFY(f.shows(u"editSave"_s));
        QTRY_VERIFY(f.ui.editor(u"editQuantityField"_s)->hasActiveFocus());
        QTest::keyClick(f.ui.window(), Qt::Key_A, Qt::ControlModifier);
        for (const char key : {'3'})
            QTest::keyClick(f.ui.window(), key);
        f.tap(u"editSave"_s);
        QTRY_COMPARE(f.pos().cart().state().items[0].quantity, 3.0);
        QTRY_VERIFY(!f.shows(u"editSave"_s));

        f.inLine(u"tea"_s, u"cartItemRemove"_s)->forceActiveFocus();
        QVERIFY(tabTo(u"cartItemUnitChip"_s));
        QVERIFY(f.inLine(u"tea"_s, u"cartItemUnitChip"_s)->property("visualFocus").toBool());
        QTest::keyClick(f.ui.window(), Qt::Key_Return);
        QTRY_VERIFY(f.shows(u"unitChoice1"_s));
        QQuickItem *box = f.item(u"unitChoice1"_s);
        for (int press = 0; press < 4 && !box->hasActiveFocus(); ++press)
            QTest::keyClick(f.ui.window(), Qt::Key_Tab);
        QVERIFY(box->hasActiveFocus());
        QTest::keyClick(f.ui.window(), Qt::Key_Return);
        QTRY_COMPARE(f.pos().cart().state().items[0].conversionFactor, 12.0);
        QCOMPARE(f.pos().cart().state().items[0].price, 120.0);
    }

    // The amount received and the change are in sight as the sheet opens, the body not
    // scrolled, on a phone and on a desktop (a long cart and the customers open above them).
    void theChangeIsInSight_data() { RootWindow::addScreenshotRows(); }
    void theChangeIsInSight()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        PanelFixture f(language, size);
        f.add(u"tea"_s);
        f.add(u"jam"_s);
        f.pos().checkout().setCouponCode(u"SAVE"_s);
        f.openCheckout();
        f.tap(u"customerPickerHeader"_s);
        QTRY_VERIFY(f.shows(u"walkInCustomer"_s));
        f.ui.type(u"receivedField"_s, u"1,000"_s);
        QTRY_COMPARE(f.text(u"changeDue"_s), u"985.65"_s); // 1,000 read as the app writes it, less 14.35
        QCOMPARE(f.item(u"checkoutBody"_s)
                     ->property("contentItem")
                     .value<QQuickItem *>()
                     ->parentItem()
                     ->property("contentY")
                     .toReal(),
                 0.0);
        QVERIFY(f.inSight(f.item(u"changeBox"_s)));
        QVERIFY(f.inSight(f.ui.editor(u"receivedField"_s)));
        const QString base = RootWindow::screenshotBase(u"checkout-change"_s, language, size);
        if (!base.isEmpty())
            f.ui.saveScreenshot(base + u".png"_s);
    }

    // What the received amount refuses under its field; a new opening starts with nothing
    // received and no change, whatever an earlier one had.
    void theReceivedAmountStartsAfresh_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("change");
        QTest::newRow("letters") << "abc"
                                 << "Enter a number"
                                 << "0.00";
        QTest::newRow("negative") << "-50"
                                  << "Must be 0 or more"
                                  << "0.00";
        QTest::newRow("absurd") << "10000000000000"
                                << "Too large: at most 1,000,000,000,000"
                                << "0.00";
        QTest::newRow("an exponent") << "1e9"
                                     << "Enter a number"
                                     << "0.00";
        QTest::newRow("a comma as the point") << "1,5"
                                              << "Enter a number"
                                              << "0.00";
        QTest::newRow("Arabic-Indic 500") << "٥٠٠" << QString() << "489.65";
        QTest::newRow("Eastern Arabic-Indic 500") << "۵۰۰" << QString() << "489.65";
        QTest::newRow("Arabic decimal separator") << "١٠٠٫٥" << QString() << "90.15";
        QTest::newRow("an earlier 100") << "100" << QString() << "89.65";
    }
    void theReceivedAmountStartsAfresh()
    {
        QFETCH(QString, typed);
        QFETCH(QString, error);
        QFETCH(QString, change);
        PanelFixture f(u"en"_s, QSize(1280, 800));
        f.add(u"tea"_s);
        f.openCheckout();
        f.ui.type(u"receivedField"_s, typed);
        QTRY_COMPARE(f.ui.errorOf(u"receivedField"_s), error);
        QCOMPARE(f.text(u"changeDue"_s), change);
        if (!error.isEmpty()) {
            f.tap(u"placeOrder"_s);
            QVERIFY(!f.pos().checkout().isPlacingOrder());
            QCOMPARE(f.ui.errorOf(u"receivedField"_s), error);
        }
        f.tap(u"checkoutClose"_s);
        QTRY_VERIFY(!f.shows(u"placeOrder"_s));
        f.openCheckout();
        QCOMPARE(f.ui.errorOf(u"receivedField"_s), QString());
        QCOMPARE(f.ui.editor(u"receivedField"_s)->property("text").toString(), QString());
        QCOMPARE(f.text(u"changeDue"_s), u"0.00"_s);
        QCOMPARE(f.pos().checkout().receivedAmount(), std::nullopt);
        QVERIFY(f.orderRows().isEmpty());
    }

    // While a sale runs Place Order shows its spinner and takes no press; a sheet dismissed
    // meanwhile still sees the sale stored, the cart emptied and the flag cleared.
    void theBusyFlagHoldsPlaceOrder()
    {
        PanelFixture f(u"en"_s, QSize(390, 844), 1.0);
        FakeReply slow = FakeReply::json(201, {{"id", 7}});
        slow.delay = 400ms;
        f.server.route("POST", OrderService::endpoint, slow);
        f.add(u"jam"_s);
        f.openCheckout();
        f.tap(u"placeOrder"_s);
        QTRY_VERIFY(f.pos().checkout().isPlacingOrder());
        QVERIFY(f.item(u"placeOrder"_s)->property("isLoading").toBool());
        QVERIFY(!f.item(u"placeOrder"_s)->isEnabled());
        // Pressed while the order is being placed: no wait for the busy button to rest.
        f.ui.click(u"placeOrder"_s);
        f.ui.click(u"checkoutClose"_s);
        QTRY_VERIFY(!f.shows(u"placeOrder"_s));
        QTRY_VERIFY(!f.pos().checkout().isPlacingOrder());
        QTRY_COMPARE(f.server.requestsTo(OrderService::endpoint).size(), 1);
        QCOMPARE(f.orderRows().size(), 1);
        QVERIFY(f.orderRows()[0].synced);
        QVERIFY(f.pos().cart().state().isEmpty());
        QVERIFY(f.snacks().isEmpty());
        f.add(u"jam"_s);
        f.openCheckout();
        QVERIFY(f.item(u"placeOrder"_s)->isEnabled());
    }
};

LEDROVA_TEST_MAIN(TestCartPanelScreen)
#include "tst_cart_panel_screen.moc"
