// The purchase invoice, supplier dues and supplier payment screens in the root window
// offscreen, on an offline device whose chart holds every role purchasing books to: the
// order picker's ranking and routing, the invoice preview with its entry and colours, the
// paid amount as read, the booking's outcomes and the order detail refreshed after it, the
// dues with their sign and colour, one supplier's running balance, the payment form and the
// payment list. With LEDROVA_SCREENSHOT_DIR set, screenshots() writes the screens in
// English and Arabic at both widths there.

#include "../vouchers/voucher_screen.h"
#include "app/feature_manifests.h"
#include "core/db/database.h"
#include "core/documents/document_statuses.h"
#include "core/l10n/app_localizations.h"
#include "core/router/router.h"
#include "core/theme/font_loader.h"
#include "features/purchase/data/purchase_ledger_kinds.h"
#include "features/purchase/data/purchase_order_repository.h"
#include "features/purchase/providers/purchase_invoice_controller.h"
#include "features/purchase/providers/purchase_ledger_facts.h"
#include "features/purchase/providers/purchase_order_picker.h"
#include "features/purchase/purchase_module.h"
#include "features/vouchers/data/voucher_errors.h"
#include "purchase_ledger_fixture.h"
#include "support/accessibility_audit.h"
#include "support/quick_items.h"

#include <QFont>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

using F = PurchaseLedgerFixture;

// The object names the screens are opened with. dueDetail is also the parent within() searches for
// a title, and two loops compare against invoiceList and paymentScreen to decide which extra sheet
// or form state a screen needs.
const QString invoiceScreen = u"purchaseInvoiceScreen"_s;
const QString invoiceList = u"purchaseInvoiceListScreen"_s;
const QString duesScreen = u"supplierDuesScreen"_s;
const QString dueDetail = u"supplierDueDetailScreen"_s;
const QString paymentScreen = u"supplierPaymentScreen"_s;
const QString paymentList = u"supplierPaymentListScreen"_s;
// The second supplier's id. The tests that use it insert the contact row themselves before they
// book anything to it.
const QString badrSupplier = u"supplier-b"_s;

// Adds readings by object name to the voucher screens' driver: the text or colour of a control, a
// list's rows as drawn and the current route. What is not found reads as an empty string or an
// invalid colour, so a QTRY_COMPARE can keep polling while a screen is still loading.
class LedgerScreen : public VoucherScreen
{
public:
    // Keeps a reference into the fixture's scope, so the fixture has to outlive the screen. The
    // tests see to it by declaring `F f` first, as locals are destroyed in reverse order.
    LedgerScreen(F &f, const QString &location, const QString &screenName, const QString &language = u"en"_s,
                 QSize size = QSize(1280, 844)) :
        VoucherScreen(f.scope(), location, screenName, language, size),
        m_scope(f.scope())
    {
    }
    QString text(const QString &name) const { return item(name) ? item(name)->property("text").toString() : QString(); }
    // Looks below one parent because names repeat: each info row has its own infoValue and each
    // card its own badgeLabel, so a search of the whole window could return another row's value.
    QString within(const QString &parent, const QString &name) const
    {
        QQuickItem *found = findQuickItem(item(parent), name);
        return found ? found->property("text").toString() : QString();
    }
    // A default QColor is invalid and equals no valid colour, so a missing item fails a comparison
    // with an expected colour.
    QColor colourWithin(const QString &parent, const QString &name) const
    {
        QQuickItem *found = findQuickItem(item(parent), name);
        return found ? found->property("color").value<QColor>() : QColor();
    }
    // The shown items named with `prefix`, top to bottom.
    QStringList rows(const QString &prefix) const
    {
        // visibleNamed() gives back what follows the prefix in each name, so the prefix is put
        // back in front to look the item up.
        QList<QQuickItem *> found;
        for (const QString &rest : visibleNamed(window()->contentItem(), prefix))
            found.append(item(prefix + rest));
        // Sorted by the height in the scene, since the order of items in the tree need not be the
        // order on screen. Items at the same height come out in no fixed order, so the result says
        // something only about rows stacked one below the other.
        std::sort(found.begin(), found.end(), [](QQuickItem *a, QQuickItem *b) {
            return a->mapToScene(QPointF(0, 0)).y() < b->mapToScene(QPointF(0, 0)).y();
        });
        // The prefix is cut off, so "poPick_po-sent" is returned as "po-sent" and can be compared
        // directly with the ids the test stored.
        QStringList names;
        for (QQuickItem *row : found)
            names.append(row->objectName().mid(prefix.size()));
        return names;
    }
    // The route's name, such as "purchase-invoice", not the location the screen was opened with.
    QString route() const { return m_scope.router().routeName(); }

private:
    AppScope &m_scope;
};

// An approved (or `status`) order of 2 tea at 10 with 2.00 tax, and 1 sugar at 5 without.
QString taxedOrder(F &f, const QString &status = u"approved"_s, const QString &id = u"po-local"_s)
{
    // The figures the tests count on: 2 × 10 + 1 × 5 = 25.00 before tax, 2.00 tax on the tea (2 of
    // 20, so 10%), 27.00 in all. The sugar has no tax, so its line has to come without a tax row.
    return f.addOrder(status,
                      {{.product = F::tea, .quantity = 2, .unitPrice = 10, .tax = 2},
                       {.product = F::sugar, .quantity = 1, .unitPrice = 5}},
                      {}, id);
}

// A purchase invoice's voucher: it buys on credit from `contact` (a credit on accounts
// payable), approved.
QString bought(F &f, const QString &contact, double amount, const QDateTime &date, bool approve = true)
{
    // Debit and credit carry the same amount, so the voucher balances whatever is passed in. It is
    // made directly and not from a purchase order, so a test's open orders stay open for the
    // picker.
    const QString id =
        waitForTask(f.vouchers().create(u"Purchase Invoice from PO-0001"_s,
                                        {{.accountId = F::inventory, .accountName = u"Inventory"_s, .debit = amount},
                                         {.accountId = F::payable, .accountName = u"Payable"_s, .credit = amount}},
                                        u"PV"_s, date, contact));
    // Creating leaves a draft, and approval is a step of its own. With `approve` false the voucher
    // stays a draft, which the invoice list test needs for its draft chip.
    if (approve)
        waitForTask(f.vouchers().writer().apply(id, voucherkind::approveAction));
    return id;
}

// A payment to `contact` out of the main cash, returning the voucher's id. Approved payments pass
// the cash guard and the fixture's main cash holds 100, so a test that pays more in total has to
// raise the account's balance first.
QString paid(F &f, const QString &contact, double amount, const QDateTime &date, bool approve = true)
{
    return waitForTask(
        f.payments().createPayment(contact, amount, F::cash, u"Main Cash"_s, date, std::nullopt, approve));
}

// A fixed morning in November 2026. Dates come from the argument and not from the clock, so the
// lists' newest first order is the same on each run. A day past 30 would give an invalid date.
QDateTime day(int dayOfMonth)
{
    return QDateTime(QDate(2026, 11, dayOfMonth), QTime(9, 0));
}

// The payload of the first queued row of that type, as an object. With no such row it is an empty
// object, in which no key is found.
QJsonObject payloadOf(F &f, const QString &entityType)
{
    for (const SyncQueueData &row : f.queued()) {
        if (row.entityType == entityType)
            return QJsonDocument::fromJson(row.payload.toUtf8()).object();
    }
    return {};
}

} // namespace

// Qt Test runs each slot as a test, and a slot ending in _data fills the table for its namesake,
// which then runs once per row. Tests that need stored data build their own, so none depends on
// what another left behind. Loading and booking are asynchronous: what a press sets off is polled
// for with the QTRY macros, and what must already hold is compared at once.
class TestPurchaseLedgerScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the other slots. If the fonts cannot be loaded, Qt Test runs none of the
    // tests, so no text is drawn or measured in a fallback font.
    void initTestCase() { QVERIFY(FontLoader::loadBundledFonts()); }

    // The paid amount as booked: a text that is not a number is 0.
    void thePaidAmountParse_data()
    {
        // The parser by itself, which is wider than the field on the screen: "1,250.75" is read
        // here with its grouping, while bookingFromTheOrderDetail shows the field refusing "1,5"
        // before it gets this far.
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("amount");
        QTest::newRow("the starting 0") << u"0"_s << 0.0;
        QTest::newRow("empty") << QString() << 0.0;
        QTest::newRow("letters") << u"abc"_s << 0.0;
        // The whole text has to be a number; the leading 12 is not picked out of it.
        QTest::newRow("a number with letters after it") << u"12abc"_s << 0.0;
        QTest::newRow("decimals") << u"12.5"_s << 12.5;
        QTest::newRow("spaces around") << u" 7 "_s << 7.0;
        QTest::newRow("grouped") << u"1,250.75"_s << 1250.75;
        QTest::newRow("negative: read, then left out of the request") << u"-3"_s << -3.0;
        QTest::newRow("an exponent is no number") << u"1e9"_s << 0.0;
        // The separator here is the Arabic decimal separator, not a comma or a full stop, so both
        // it and the digits have to be mapped before the text is read.
        QTest::newRow("Arabic-Indic digits") << u"١٢٫٥"_s << 12.5;
        // These digits have other code points than those of the row above, although some look
        // alike, and need their own mapping.
        QTest::newRow("Eastern Arabic-Indic digits") << u"۱۲"_s << 12.0;
    }
    void thePaidAmountParse()
    {
        QFETCH(QString, text);
        QTEST(PurchaseInvoiceController::paidAmountOf(text), "amount");
    }

    // A line's second row: the rate to at most two decimals, the amount in cents; none without a rate.
    void theLineTaxText_data()
    {
        // The rate drops its trailing zeros (10%, 12.5%) and the amount keeps two decimals (2.00,
        // 2.50), so the two cannot share one format.
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole rate") << 10.0 << 2.0 << u"Tax: 10% = 2.00"_s;
        QTest::newRow("a third") << 100.0 / 3 << 1.0 << u"Tax: 33.33% = 1.00"_s;
        // A rate worked out from amounts, 1.50 on 17.00 = 8.8235…%, is cut to the two decimals
        // shown.
        QTest::newRow("a rate from the amounts") << 8.823529411764707 << 1.5 << u"Tax: 8.82% = 1.50"_s;
        QTest::newRow("one decimal") << 12.5 << 2.5 << u"Tax: 12.5% = 2.50"_s;
        QTest::newRow("no rate") << 0.0 << 0.0 << QString();
        // No row for a rate below zero either, even with an amount beside it; the test for a rate
        // is "above 0", not "other than 0".
        QTest::newRow("a negative rate") << -5.0 << -1.0 << QString();
    }
    void theLineTaxText()
    {
        QFETCH(double, rate);
        QFETCH(double, amount);
        QTEST(PurchaseInvoiceController::taxText({.taxRate = rate, .taxAmount = amount}), "text");
    }

    // The picker drops cancelled orders and those invoiced already, and ranks those that
    // open their invoice (approved, received without an invoice), then drafts, then the rest,
    // keeping the newest first within a rank; any other opens its detail. It needs only the
    // database it follows.
    void thePickersRankingAndRouting()
    {
        // Declared before the database, so the folder is removed only after the connection to the
        // file inside it has been closed.
        QTemporaryDir folder;
        AppDatabase database(openConnection(folder.path()), featureManifests());
        QStringList rows;
        // Counted down once per row, from 28 to 20, so the table below lists the orders newest
        // first and the expected order can be checked against it by eye.
        int day = 28;
        // Each tuple is id, status and invoice status. The two received orders differ only in the
        // last: the one marked invoiced must go and the other must rank first. The id is filled in
        // by an arg() call of its own, which replaces both places of %1.
        for (const auto &[id, status, invoiced] :
             {std::tuple{"sent-new", "sent", "no"}, std::tuple{"draft-new", "draft", "no"},
              std::tuple{"received", "received", "no"}, std::tuple{"approved-new", "approved", "no"},
              std::tuple{"cancelled", "cancelled", "no"}, std::tuple{"invoiced", "received", "invoiced"},
              std::tuple{"partial", "partial", "no"}, std::tuple{"draft-old", "draft", "no"},
              std::tuple{"approved-old", "approved", "no"}})
            rows.append(u"('%1', 'PO-%1', 'gulf', '%2', '%3', %4)"_s.arg(QLatin1StringView(id))
                            .arg(QLatin1StringView(status), QLatin1StringView(invoiced))
                            .arg(QDateTime(QDate(2026, 11, day--), QTime(9, 0)).toSecsSinceEpoch()));
        // The supplier id 'gulf' has no contact behind it, which the check on the name at the end
        // relies on.
        const QString insert =
            u"INSERT INTO purchase_orders (id, po_number, supplier_id, status, invoice_status, date) "
            "VALUES "_s
            + rows.join(u", "_s);
        // Waited for before the picker is made, so its first read already finds all nine orders.
        waitForTask(database.run([insert](db::Connection &connection) { connection.execute(insert, {}); }));
        PurchaseOrderPicker picker(database, nullptr);
        QTRY_VERIFY(picker.loaded());
        QStringList ranked;
        QStringList routes;
        for (const QVariant &row : picker.rows()) {
            ranked.append(row.toMap().value(u"id"_s).toString());
            routes.append(row.toMap().value(u"route"_s).toString());
        }
        // Of nine orders seven remain. The first rank by date is received (26th), approved-new
        // (25th) and approved-old (20th), then the drafts of the 27th and 21st, then sent-new
        // (28th) and partial (22nd). The newest order of all comes sixth, so rank goes before
        // date.
        QCOMPARE(ranked,
                 (QStringList{u"received"_s, u"approved-new"_s, u"approved-old"_s, u"draft-new"_s, u"draft-old"_s,
                              u"sent-new"_s, u"partial"_s}));
        // In step with the list above: the first three, which make up the first rank, open the
        // invoice, and the drafts and the rest open the order's detail.
        QCOMPARE(routes,
                 (QStringList{u"purchase-invoice"_s, u"purchase-invoice"_s, u"purchase-invoice"_s,
                              u"purchase-order-detail"_s, u"purchase-order-detail"_s, u"purchase-order-detail"_s,
                              u"purchase-order-detail"_s}));
        // The supplier is not stored: its name shows as a dash.
        QCOMPARE(picker.rows().first().toMap().value(u"supplierName"_s).toString(), u"\u2014"_s);
    }

    // A supplier's state by its balance: beyond a cent either way it owes or was overpaid.
    void theDuesSignAndColour_data()
    {
        // The balance is what is owed to the supplier, so a positive one is a debt and a negative
        // one an overpayment.
        QTest::addColumn<double>("balance");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QColor>("colour");
        // QColor ignores the top byte of a number like these and makes the colour opaque, so they
        // compare equal to an opaque colour from the code.
        const QColor red(0xEF4444), green(0x22C55E), blue(0x3B82F6);
        QTest::newRow("owes") << 60.0 << u"Owes"_s << red;
        QTest::newRow("two cents") << 0.02 << u"Owes"_s << red;
        // The cent itself still counts as settled and two cents do not. The bound is exclusive on
        // both sides, which absorbs what is left over from rounding.
        QTest::newRow("one cent") << 0.01 << u"Settled"_s << green;
        QTest::newRow("nothing") << 0.0 << u"Settled"_s << green;
        QTest::newRow("one cent over") << -0.01 << u"Settled"_s << green;
        QTest::newRow("overpaid") << -10.0 << u"Overpaid"_s << blue;
    }
    void theDuesSignAndColour()
    {
        QFETCH(double, balance);
        const QVariantMap state = PurchaseLedgerFacts::dueState(balance);
        QTEST(state.value(u"tag"_s).toString(), "tag");
        QTEST(state.value(u"colour"_s).value<QColor>(), "colour");
    }

    // The invoice list's pill and the payment list's card by the voucher's status: the pill
    // in the dark shade of its colour on a 15 % tint of it, whatever the theme; the card's
    // tile takes the voucher's colour and its badge the payment's own (draft slate, approved
    // blue, reversed red, any other amber).
    void theStatusColours_data()
    {
        // One status has up to three colours, depending on what shows it: the invoice's pill, the
        // voucher's own colour on a payment card, and that card's badge. Each has its own column,
        // so that a change to one cannot slip by as a change to all.
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("pill");
        QTest::addColumn<QColor>("pillColour");
        QTest::addColumn<QColor>("pillText");
        QTest::addColumn<QColor>("cardColour");
        QTest::addColumn<QColor>("badgeColour");
        const QColor amber(0xF59E0B), green(0x22C55E), slate(0x64748B), blue(0x3B82F6), red(0xEF4444);
        QTest::newRow("draft") << u"draft"_s << u"Draft"_s << amber << QColor(0xB45309) << amber << slate;
        QTest::newRow("approved") << u"approved"_s << u"Approved"_s << green << QColor(0x15803D) << green << blue;
        // The pill and the badge turn red here while the voucher's own colour is slate, so the
        // card's tile stays muted beside a red badge.
        QTest::newRow("reversed") << u"reversed"_s << u"Reversed"_s << red << QColor(0xB91C1C) << slate << red;
        // A status with no entry of its own is shown by its stored word. The fallback colour
        // differs as well: slate for the invoice and the voucher, amber for the payment.
        QTest::newRow("other") << u"void"_s << u"void"_s << slate << QColor(0x334155) << slate << amber;
    }
    void theStatusColours()
    {
        // The alpha in the top byte of an ARGB value: 15% of 255 is 38.25, so 38, which is 0x26.
        constexpr QRgb fifteenPercent = 0x26000000;
        QFETCH(QString, status);
        QFETCH(QColor, pillColour);
        F f;
        const DocumentStatuses statuses(f.scope().documents());
        // Both themes are held to the same expected values, so a pill that followed the theme
        // would fail in one of the two rounds.
        for (const bool dark : {false, true}) {
            const QVariantMap pill =
                statuses.badge(PurchaseInvoiceService::entityType, status, &lookupAppLocalizations(u"en"_s), dark);
            QTEST(pill.value(u"label"_s).toString(), "pill");
            QCOMPARE(pill.value(u"colour"_s).value<QColor>(), pillColour);
            // rgb() fills the top byte with 0xFF, so it is masked off before the tint's alpha goes
            // in: amber 0xFFF59E0B becomes 0x00F59E0B and then 0x26F59E0B.
            QCOMPARE(pill.value(u"background"_s).value<QColor>().rgba(),
                     (pillColour.rgb() & 0xFFFFFF) | fifteenPercent);
            QTEST(pill.value(u"foreground"_s).value<QColor>(), "pillText");
        }
        // The same status asked for under two type names: a draft is amber as a voucher and slate
        // as a payment.
        QTEST(statuses.colour(u"voucher"_s, status), "cardColour");
        QTEST(statuses.colour(purchaseledgerkinds::paymentName, status), "badgeColour");
    }

    // The card's texts as fixed formats: a minute before midnight still belongs to its own day,
    // and amounts have two decimals, no grouping of thousands and the half cent rounded up.
    void theInvoiceCardsFigures()
    {
        QCOMPARE(PurchaseLedgerFacts::invoiceDateText(QDateTime(QDate(2025, 3, 7), QTime(23, 59))), u"2025-03-07"_s);
        QCOMPARE(PurchaseLedgerFacts::invoiceAmountText(1234567.005), u"1234567.01"_s);
        QCOMPARE(PurchaseLedgerFacts::invoiceAmountText(0), u"0.00"_s);
    }

    // What a failed booking says: the refusals their own words, the cash guard its text,
    // anything else "Error: " and its text.
    void theBookingFailureTexts()
    {
        F f; // the active language
        const ScopeOf scope(f.scope());
        QCOMPARE(
            PurchaseInvoiceController::failureText(PurchaseInvoiceException(u"Purchase Order has no items"_s), scope),
            u"Purchase Order has no items"_s);
        // This exception carries a reason and no text, so the words have to come from the active
        // language.
        QCOMPARE(PurchaseInvoiceController::failureText(
                     VoucherValidationException(VoucherValidationException::Reason::TotalNotPositive), scope),
                 u"Voucher total amount must be > 0"_s);
        // The account's code and the figures in the exception do not appear in the message.
        QCOMPARE(
            PurchaseInvoiceController::failureText(CashNegativeBalanceException(u"Cash"_s, u"1111"_s, 5, -10), scope),
            u"Cash account balance cannot go negative"_s);
        // An exception of no known type falls through to the general form, with the text of its
        // what() after the prefix.
        QCOMPARE(PurchaseInvoiceController::failureText(std::runtime_error("disk full"), scope), u"Error: disk full"_s);
    }

    // The preview: the order, the lines with their tax rows, the totals and the entry by
    // role; without tax no VAT row, no tax rows and a tax total that is not amber.
    void theInvoicePreview_data()
    {
        // The entry has to balance in both rows: with tax 25.00 to inventory and 2.00 to VAT
        // against 27.00 payable, without tax 25.00 against 25.00. The lists hold the entry rows by
        // role, top to bottom.
        QTest::addColumn<bool>("taxed");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("taxRows");
        QTest::addColumn<QString>("taxTotal");
        QTest::addColumn<QString>("grandTotal");
        QTest::newRow("with tax") << true
                                  << QStringList{u"inventory"_s, u"vatInput"_s, u"accountsPayable"_s, u"total"_s}
                                  << QStringList{u"Tax: 10% = 2.00"_s} << u"2.00"_s << u"27.00"_s;
        QTest::newRow("without tax") << false << QStringList{u"inventory"_s, u"accountsPayable"_s, u"total"_s}
                                     << QStringList{} << u"0.00"_s << u"25.00"_s;
    }
    void theInvoicePreview()
    {
        QFETCH(bool, taxed);
        QFETCH(QStringList, entries);
        QFETCH(QString, grandTotal);
        F f;
        const QString id = taxed ? taxedOrder(f)
                                 : f.addOrder(u"approved"_s,
                                              {{.product = F::tea, .quantity = 2, .unitPrice = 10},
                                               {.product = F::sugar, .quantity = 1, .unitPrice = 5}});
        LedgerScreen ui(f, u"/purchase-orders/%1/invoice"_s.arg(id), invoiceScreen);
        // The order is read asynchronously, so this waits for the first card; the checks after it
        // compare at once.
        QTRY_VERIFY(ui.shown(u"orderDetailsCard"_s));
        QCOMPARE(ui.within(u"infoNumber"_s, u"infoValue"_s), u"PO-0007"_s);
        QCOMPARE(ui.within(u"infoSupplier"_s, u"infoValue"_s), u"Gulf Foods"_s);
        // The number of lines, not of units, which would be 3.
        QCOMPARE(ui.within(u"infoItems"_s, u"infoValue"_s), u"2"_s);
        QCOMPARE(ui.within(u"invoiceLine_0"_s, u"productCell"_s), u"Tea"_s);
        QCOMPARE(ui.within(u"invoiceLine_0"_s, u"quantityCell"_s), u"2.0"_s);
        // A line's total includes its tax: 2 × 10 + 2 = 22.00. The subtotal further down leaves it
        // out.
        QCOMPARE(ui.within(u"invoiceLine_0"_s, u"totalCell"_s), taxed ? u"22.00"_s : u"20.00"_s);
        QStringList taxRows;
        for (const QString &line : {u"invoiceLine_0"_s, u"invoiceLine_1"_s}) {
            // The tax item exists on each line and is hidden where there is no tax, so finding it
            // proves nothing and its visibility has to be asked for.
            QQuickItem *tax = findQuickItem(ui.item(line), u"lineTax"_s);
            if (tax->isVisible())
                taxRows.append(tax->property("text").toString());
        }
        QTEST(taxRows, "taxRows");
        QCOMPARE(ui.within(u"summarySubtotal"_s, u"summaryValue"_s), u"25.00"_s);
        QTEST(ui.within(u"summaryTax"_s, u"summaryValue"_s), "taxTotal");
        // One check for both rows of the table: the total is amber exactly when there is tax.
        QCOMPARE(ui.colourWithin(u"summaryTax"_s, u"summaryValue"_s) == QColor(0xF59E0B), taxed);
        QCOMPARE(ui.within(u"summaryGrandTotal"_s, u"summaryValue"_s), grandTotal);
        QCOMPARE(ui.text(u"bottomGrandTotal"_s), grandTotal);
        QCOMPARE(ui.rows(u"entry_"_s), entries);
        const QColor green(0x22C55E), red(0xEF4444);
        // Inventory takes the goods without their tax, 25.00 in both rows of the table, because
        // the tax has an entry row of its own. The side an account does not use shows a dash and
        // not 0.00.
        QCOMPARE(ui.within(u"entry_inventory"_s, u"debitCell"_s), u"25.00"_s);
        QCOMPARE(ui.colourWithin(u"entry_inventory"_s, u"debitCell"_s), green);
        QCOMPARE(ui.within(u"entry_inventory"_s, u"creditCell"_s), u"-"_s);
        QCOMPARE(ui.within(u"entry_accountsPayable"_s, u"creditCell"_s), grandTotal);
        QCOMPARE(ui.colourWithin(u"entry_accountsPayable"_s, u"creditCell"_s), red);
        QCOMPARE(ui.within(u"entry_total"_s, u"debitCell"_s), grandTotal);
        // The payable's credit is red but the total's credit is green, so the colour goes by the
        // row as well as by the column.
        QCOMPARE(ui.colourWithin(u"entry_total"_s, u"creditCell"_s), green);
        QCOMPARE(ui.text(u"paidAmountField"_s), u"0"_s);
    }

    // An order without lines shows the refusal with Retry; once it has lines, Retry shows it.
    void theInvoiceScreensErrorAndRetry()
    {
        F f;
        // An order without lines can be opened but has nothing to invoice. The screen has to say
        // so itself, before any booking is tried.
        const QString id = f.addOrder(u"approved"_s, {});
        LedgerScreen ui(f, u"/purchase-orders/%1/invoice"_s.arg(id), invoiceScreen);
        QTRY_VERIFY(ui.shown(u"invoiceError"_s));
        QCOMPARE(ui.within(u"invoiceError"_s, u"emptySubtitle"_s), u"Purchase Order has no items"_s);
        // Written with SQL behind the screen's back, one unit at 4, and then read by the press on
        // Retry.
        f.sql(u"INSERT INTO purchase_order_items (id, purchase_order_id, product_id, quantity, unit_price, total) "
              "VALUES ('l1', ?, ?, 1, 4, 4)"_s,
              {id, F::tea});
        ui.press(u"emptyAction"_s);
        QTRY_VERIFY(ui.shown(u"orderDetailsCard"_s));
        QCOMPARE(ui.text(u"bottomGrandTotal"_s), u"4.00"_s);
    }

    // Booked from the order's detail: the paid amount (as read) goes into the invoice request
    // and is paid out of the main cash with it, the invoice screen closes with the voucher,
    // and the detail shows the order received, without buttons. Declined, nothing is written.
    void bookingFromTheOrderDetail_data()
    {
        // An invalid QVariant stands for "no payment is made", which differs from a payment of 0:
        // the test then expects one voucher and not two.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("paidAmount");
        QTest::newRow("part paid") << u"12.5"_s << QVariant(12.5);
        QTest::newRow("emptied") << QString() << QVariant();
        QTest::newRow("Arabic-Indic digits") << u"١٢٫٥"_s << QVariant(12.5);
    }
    void bookingFromTheOrderDetail()
    {
        QFETCH(QString, typed);
        QFETCH(QVariant, paidAmount);
        F f;
        const QString id = taxedOrder(f);
        // Opened at the order's detail and not at the invoice, so that the invoice screen has
        // something to close onto and the refreshed detail can be checked.
        LedgerScreen ui(f, u"/purchase-orders/"_s + id, u"purchaseOrderDetailScreen"_s);
        ui.press(u"action_invoice"_s);
        QTRY_COMPARE(ui.route(), u"purchase-invoice"_s);
        QTRY_VERIFY(ui.shown(u"createInvoiceButton"_s));
        // Taken before anything is typed. It is compared after the refused amounts and again after
        // the declined question, which both have to leave the stored data as it was.
        const QString before = f.fileState();
        // A paid amount that is no plain number is refused under its field and asks nothing.
        for (const QString &junk : {u"abc"_s, u"1e9"_s, u"1,5"_s}) {
            ui.type(u"paidAmountField"_s, junk);
            QTRY_COMPARE(ui.errorOf(u"paidAmountField"_s), u"Enter a number"_s);
            ui.press(u"createInvoiceButton"_s);
            // A fixed wait, because a QTRY on something that must not appear would pass at once.
            // It gives a question opened by mistake the time to show.
            QTest::qWait(50);
            QVERIFY(!ui.shown(u"confirmMessage"_s));
        }
        QCOMPARE(f.fileState(), before);
        ui.type(u"paidAmountField"_s, typed);
        // The error has to go for the emptied field as well: no text is a valid way to pay
        // nothing.
        QTRY_COMPARE(ui.errorOf(u"paidAmountField"_s), QString());
        ui.press(u"createInvoiceButton"_s);
        QTRY_VERIFY(ui.shown(u"confirmMessage"_s));
        QCOMPARE(ui.text(u"confirmMessage"_s),
                 u"Are you sure you want to create this purchase invoice? This will increase stock quantities and "
                 "create accounting entries."_s);
        ui.press(u"confirmCancel"_s);
        QTRY_VERIFY(!ui.shown(u"confirmMessage"_s));
        // Declining has to end the button's loading state, or the second press below would do
        // nothing.
        QVERIFY(!ui.item(u"createInvoiceButton"_s)->property("isLoading").toBool());
        QCOMPARE(f.fileState(), before);

        // The same screen and the same typed amount as before the declined question, so this also
        // shows that declining lost nothing.
        ui.press(u"createInvoiceButton"_s);
        ui.press(u"confirmAccept"_s);
        QTRY_COMPARE(ui.route(), u"purchase-order-detail"_s);
        // The whole list is compared, so a second message, or one left over from the refused
        // amounts, would fail here.
        QTRY_COMPARE(ui.snacks(), QStringList{u"Purchase invoice created successfully"_s});
        // The detail was open under the invoice screen all the time. Its buttons going away
        // without it being reopened shows that it follows the order.
        QTRY_COMPARE(visibleNamed(ui.item(u"poActions"_s), u"action_"_s), QStringList{});
        QCOMPARE(f.value(u"SELECT status AS v FROM purchase_orders"_s).toString(), u"received"_s);
        // The 2 tea of the order have been added to stock; the count is 7 with them.
        QCOMPARE(f.stock(F::tea), 7.0);
        const QJsonObject invoice = payloadOf(f, PurchaseInvoiceService::entityType);
        // The payment made with the invoice has a voucher of its own, which alone carries it.
        QVERIFY(!invoice.contains(u"paid_amount"_s));
        // Also shows that the invoice's row really was in the queue: an empty payload would pass
        // the check above but has no payment method.
        QCOMPARE(invoice.value(u"payment_method"_s).toString(), u"cash"_s);
        // With 12.5 paid the cash falls from 100 to 87.50 and 14.50 of the 27.00 stays owed. With
        // nothing paid the cash stays at 100 and the whole 27.00 is owed.
        const double paid = paidAmount.isValid() ? paidAmount.toDouble() : 0.0;
        // One voucher for the invoice, and a second for the payment only when there is one.
        QCOMPARE(f.number(u"SELECT count(*) AS v FROM vouchers"_s), paidAmount.isValid() ? 2.0 : 1.0);
        QCOMPARE(f.balance(F::cash), 100.0 - paid);
        QCOMPARE(waitForTask(f.payments().getSupplierBalance(F::supplier)).toDouble(), 27.0 - paid);
    }

    // A refused booking shows its message on the error colour and leaves the screen open
    // with the typed amount; nothing is written.
    void bookingFailureSnackBars_data()
    {
        // Each row breaks one condition and names the message for it. The amounts are a cent from
        // the limits: the order comes to 27.00 and the main cash is set to 26.99.
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("droppedRole");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("snack");
        // "invoiced" is not a stored status but a mark for this test: it becomes a received order
        // whose invoice status is set, which is why the message speaks of "received".
        QTest::newRow("invoiced already")
            << u"invoiced"_s << QString() << u"5"_s
            << u"Only approved/sent Purchase Orders can be invoiced. Current status: received"_s;
        QTest::newRow("no inventory account")
            << u"approved"_s << u"inventory"_s << u"5"_s
            << u"Default inventory account not found. Please configure account defaults."_s;
        // A sent order can be invoiced like an approved one, so it gets past the status check and
        // fails on the account. The account is needed because the order has tax.
        QTest::newRow("no VAT input account")
            << u"sent"_s << u"vat_input"_s << u"5"_s
            << u"VAT Input account not found. Please configure vat_input default or account code 16."_s;
        // Checked before booking, as the server would refuse it.
        QTest::newRow("paid above the total")
            << u"approved"_s << QString() << u"27.01"_s << u"Paid amount cannot be more than the invoice's total"_s;
        // 27 is exactly the total, so it passes the check against it and fails on the cash, short
        // by a cent. The 27.01 above exceeds both, and its message shows that the total is checked
        // first.
        QTest::newRow("paid above the cash")
            << u"approved"_s << QString() << u"27"_s << u"Cash account balance cannot go negative"_s;
    }
    void bookingFailureSnackBars()
    {
        QFETCH(QString, status);
        QFETCH(QString, droppedRole);
        QFETCH(QString, typed);
        QFETCH(QString, snack);
        F f;
        // Done before the screen is opened, so the booking already meets the chart without that
        // account.
        if (!droppedRole.isEmpty())
            f.dropRole(droppedRole);
        f.sql(u"UPDATE accounts SET current_balance = 26.99 WHERE id = ?"_s, {F::cash});
        // The test's own mark is turned into the status that is stored; the other rows pass theirs
        // through.
        const QString id = taxedOrder(f, status == u"invoiced" ? u"received"_s : status);
        if (status == u"invoiced")
            f.sql(u"UPDATE purchase_orders SET invoice_status = 'invoiced'"_s);
        LedgerScreen ui(f, u"/purchase-orders/%1/invoice"_s.arg(id), invoiceScreen);
        QTRY_VERIFY(ui.shown(u"createInvoiceButton"_s));
        ui.type(u"paidAmountField"_s, typed);
        // Taken after the setup and the typing, so any difference at the end comes from the
        // refused booking.
        const QString before = f.fileState();
        ui.press(u"createInvoiceButton"_s);
        ui.press(u"confirmAccept"_s);
        QTRY_COMPARE(ui.snacks(), QStringList{snack});
        QCOMPARE(ui.route(), u"purchase-invoice"_s);
        // Together with the route above and the button below: the user can correct the amount and
        // try again without typing it anew.
        QCOMPARE(ui.editor(u"paidAmountField"_s)->property("text").toString(), typed);
        QTRY_VERIFY(ui.item(u"createInvoiceButton"_s)->isEnabled());
        QCOMPARE(f.fileState(), before);
    }

    // The invoices alone are listed (a payment and a reversal are not), narrowed by the
    // chips; an empty filter shows the way to a new invoice; a card opens the voucher.
    void theInvoiceList()
    {
        F f;
        // Dated in 2025, so the draft of November 2026 stands above it in the list.
        const QString invoice = bought(f, F::supplier, 27, QDateTime(QDate(2025, 3, 7), QTime(9, 0)));
        const QString draft = bought(f, F::supplier, 5, day(2), false);
        // Leaves two vouchers that must not be listed, the payment and its reversal.
        waitForTask(f.vouchers().reverseVoucher(paid(f, F::supplier, 5, day(3))));
        LedgerScreen ui(f, u"/purchase-invoices"_s, invoiceList);
        QTRY_COMPARE(ui.rows(u"invoiceCard_"_s), (QStringList{draft, invoice}));
        QCOMPARE(ui.within(u"invoiceCard_"_s + invoice, u"badgeLabel"_s), u"Approved"_s);
        // The pill as drawn: 11 px semi-bold dark green on a 15 % tint of green.
        QCOMPARE(ui.colourWithin(u"invoiceCard_"_s + invoice, u"badgeLabel"_s), QColor(0x15803D));
        // The green 0x22C55E with the alpha byte 0x26 in front, the same tint that
        // theStatusColours works out.
        QCOMPARE(ui.colourWithin(u"invoiceCard_"_s + invoice, u"badgeBackground"_s).rgba(), QRgb(0x2622C55E));
        const QFont pillFont =
            findQuickItem(ui.item(u"invoiceCard_"_s + invoice), u"badgeLabel"_s)->property("font").value<QFont>();
        QCOMPARE(pillFont.pixelSize(), 11);
        QCOMPARE(pillFont.weight(), QFont::DemiBold);
        QCOMPARE(ui.within(u"invoiceCard_"_s + invoice, u"invoiceDate"_s), u"2025-03-07"_s);
        QCOMPARE(ui.within(u"invoiceCard_"_s + invoice, u"invoiceTotal"_s), u"27.00"_s);
        ui.press(u"invoiceChip_draft"_s);
        QTRY_COMPARE(ui.rows(u"invoiceCard_"_s), QStringList{draft});
        // Approved while the draft chip is on: the only match drops out of the filter and the list
        // turns empty without being reloaded.
        waitForTask(f.vouchers().writer().apply(draft, voucherkind::approveAction));
        QTRY_VERIFY(ui.shown(u"invoicesEmpty"_s));
        QVERIFY(ui.shown(u"emptyCreateInvoice"_s));
        ui.press(u"invoiceChip_all"_s);
        // The empty state came from the filter and not from missing data, so the chip for all
        // brings both invoices back.
        QTRY_COMPARE(ui.rows(u"invoiceCard_"_s).size(), 2);
        ui.press(u"invoiceCard_"_s + invoice);
        QTRY_COMPARE(ui.route(), u"voucher-detail"_s);
    }

    // An invoice the server refused says so on its card, with the server's message, and is
    // withdrawn from there.
    void aRefusedInvoiceInTheList()
    {
        F f;
        // Booked from an order and not with bought(), because the test needs the purchase_invoice
        // row this puts in the sync queue.
        const QString invoice = waitForTask(f.invoices().createFromPurchaseOrder(taxedOrder(f), 0));
        const QString other = bought(f, F::supplier, 5, day(2));
        // A failed row that has used up its retries, with the server's message on it, is what the
        // list shows as refused. The other invoice has no row of that type and stays untouched.
        f.sql(u"UPDATE sync_queue SET status = 'failed', retry_count = ?, error_message = ? "
              "WHERE entity_type = 'purchase_invoice'"_s,
              {SyncQueueDao::maxRetryCount, u"This purchase order has been invoiced already"_s});
        LedgerScreen ui(f, u"/purchase-invoices"_s, invoiceList);
        QTRY_COMPARE(ui.rows(u"invoiceCard_"_s).size(), 2);
        QTRY_COMPARE(ui.within(u"invoiceCard_"_s + invoice, u"invoiceRefused"_s),
                     u"Refused by the server: This purchase order has been invoiced already"_s);
        // The notice exists on this card too but is hidden, so it is the visibility that is
        // checked.
        QVERIFY(!findQuickItem(ui.item(u"invoiceCard_"_s + other), u"invoiceRefused"_s)->isVisible());
        // Withdrawn from its card once asked: it leaves the list, the other stays.
        ui.press(findQuickItem(ui.item(u"invoiceCard_"_s + invoice), u"recordWithdraw"_s));
        // The question is created on demand, so the item is checked for being there before its
        // visibility is asked for.
        QTRY_VERIFY(ui.item(u"confirmAccept"_s) && ui.item(u"confirmAccept"_s)->isVisible());
        ui.press(u"confirmAccept"_s);
        QTRY_COMPARE(ui.rows(u"invoiceCard_"_s), QStringList{other});
    }

    // The payments alone are listed (an invoice and a reversal are not), each with its
    // status's label.
    void thePaymentList()
    {
        F f;
        bought(f, F::supplier, 27, day(1));
        // Approved and then reversed. The reversal is a voucher of its own, so the list has to
        // leave it out and show only the payment with its new status.
        const QString reversed = paid(f, F::supplier, 5, day(2));
        waitForTask(f.vouchers().reverseVoucher(reversed));
        const QString draft = paid(f, F::supplier, 3, day(3), false);
        LedgerScreen ui(f, u"/supplier-payments"_s, paymentList);
        QTRY_COMPARE(ui.rows(u"paymentCard_"_s), (QStringList{draft, reversed}));
        QCOMPARE(ui.within(u"paymentCard_"_s + draft, u"badgeLabel"_s), u"Draft"_s);
        QCOMPARE(ui.within(u"paymentCard_"_s + reversed, u"badgeLabel"_s), u"Reversed"_s);
    }

    // The picker in its sheet: open orders ranked, a supplier that is gone as "—"; an
    // approved order opens the invoice, a sent one the order's detail. An order invoiced
    // meanwhile is no longer offered; one received without an invoice is, once.
    void thePickerSheet()
    {
        F f;
        // Five orders alike but for their status and id. The cancelled one must not be offered at
        // all.
        taxedOrder(f, u"sent"_s, u"po-sent"_s);
        taxedOrder(f, u"draft"_s, u"po-draft"_s);
        taxedOrder(f, u"approved"_s, u"po-approved"_s);
        taxedOrder(f, u"received"_s, u"po-received"_s);
        taxedOrder(f, u"cancelled"_s, u"po-cancelled"_s);
        // Points the order at a contact that does not exist, as if the supplier had been removed
        // after the order was made.
        f.sql(u"UPDATE purchase_orders SET supplier_id = 'gone' WHERE id = 'po-sent'"_s);
        LedgerScreen ui(f, u"/purchase-invoices"_s, invoiceList);
        ui.press(u"emptyCreateInvoice"_s);
        QTRY_COMPARE(ui.rows(u"poPick_"_s),
                     (QStringList{u"po-received"_s, u"po-approved"_s, u"po-draft"_s, u"po-sent"_s}));
        QCOMPARE(ui.within(u"poPick_po-sent"_s, u"pickSupplier"_s), u"\u2014"_s);
        QCOMPARE(ui.within(u"poPick_po-draft"_s, u"pickSupplier"_s), u"Gulf Foods"_s);
        // The order's lines come to 27.00, so this figure is not summed from the lines.
        QCOMPARE(ui.within(u"poPick_po-approved"_s, u"pickTotal"_s), u"0.00"_s);
        // The status by its label in the screen's language, never the stored word.
        QCOMPARE(ui.within(u"poPick_po-approved"_s, u"pickStatus"_s), u"Approved"_s);
        ui.press(u"poPick_po-sent"_s);
        QTRY_COMPARE(ui.route(), u"purchase-order-detail"_s);
        QVERIFY(f.scope().router().pop());
        QTRY_COMPARE(ui.route(), u"purchase-invoice-list"_s);
        // Both orders are invoiced while the list is open. They have to leave the picker, and the
        // list is no longer empty, so the next press goes to the add button and not to the one of
        // the empty state.
        waitForTask(f.invoices().createFromPurchaseOrder(u"po-approved"_s, 0));
        waitForTask(f.invoices().createFromPurchaseOrder(u"po-received"_s, 0));
        QTRY_VERIFY(ui.shown(u"addInvoiceButton"_s));
        ui.press(u"addInvoiceButton"_s);
        QTRY_COMPARE(ui.rows(u"poPick_"_s), (QStringList{u"po-draft"_s, u"po-sent"_s}));
        waitForTask(f.scope().module<PurchaseModule>().purchaseOrders().approve(u"po-draft"_s));
        // The order of the rows is the same before and after the approval: the draft already
        // ranked above the sent order and moves up a rank without passing anything. The rows alone
        // therefore cannot show that the picker has read the change; the status label below can.
        QTRY_COMPARE(ui.rows(u"poPick_"_s), (QStringList{u"po-draft"_s, u"po-sent"_s}));
        // Pressed once the picker has read the approval: a draft opens its order instead.
        QTRY_COMPARE(ui.within(u"poPick_po-draft"_s, u"pickStatus"_s), u"Approved"_s);
        // The same row that would have opened the order's detail as a draft now opens the invoice.
        ui.press(u"poPick_po-draft"_s);
        QTRY_COMPARE(ui.route(), u"purchase-invoice"_s);
    }

    // The summary card sums the balances (overpayments lower it) and counts the suppliers
    // owed; red while above a cent, else green.
    void theDuesSummary_data()
    {
        // The first supplier owes 60 in each row; only the second one's balance changes.
        QTest::addColumn<double>("badrBalance");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("badrTag");
        QTest::newRow("one owes 60, one overpaid by 10")
            << -10.0 << u"50.00"_s << QColor(0xEF4444) << u"1 supplier with dues"_s << u"Overpaid"_s;
        // 60 - 80 = -20. The card shows the sum without its sign and in green, although one
        // supplier is still owed.
        QTest::newRow("one owes 60, one overpaid by 80")
            << -80.0 << u"20.00"_s << QColor(0x22C55E) << u"1 supplier with dues"_s << u"Overpaid"_s;
        QTest::newRow("both owe") << 15.0 << u"75.00"_s << QColor(0xEF4444) << u"2 suppliers with dues"_s << u"Owes"_s;
        // The cent goes into the sum, 60.01, but its supplier counts as settled and is left out of
        // the number of suppliers owed.
        QTest::newRow("one owes 60, one settled within a cent")
            << 0.01 << u"60.01"_s << QColor(0xEF4444) << u"1 supplier with dues"_s << u"Settled"_s;
    }
    void theDuesSummary()
    {
        QFETCH(double, badrBalance);
        QFETCH(QString, badrTag);
        F f;
        // The payments come to as much as 40 + 90 + 15 = 145, more than the 100 the fixture's cash
        // holds, and the cash guard would refuse them.
        f.sql(u"UPDATE accounts SET current_balance = 1000 WHERE id = ?"_s, {F::cash});
        f.sql(u"INSERT INTO contacts (id, name, is_supplier) VALUES (?, 'badrSupplier trading', 1)"_s, {badrSupplier});
        bought(f, F::supplier, 100, day(1));
        paid(f, F::supplier, 40, day(2));
        // A balance owed is bought as it is. Any other is reached by buying 10 and paying the
        // difference: for -80 that is 10 bought and 90 paid.
        if (badrBalance > 0) {
            bought(f, badrSupplier, badrBalance, day(3));
        } else {
            bought(f, badrSupplier, 10, day(3));
            paid(f, badrSupplier, 10 - badrBalance, day(4));
        }
        LedgerScreen ui(f, u"/supplier-dues"_s, duesScreen);
        QTRY_VERIFY(ui.shown(u"duesSummary"_s));
        QTEST(ui.text(u"duesTotal"_s), "total");
        QTEST(ui.item(u"duesTotal"_s)->property("color").value<QColor>(), "colour");
        QTEST(ui.text(u"duesCount"_s), "count");
        QCOMPARE(ui.within(u"dueCard_"_s + F::supplier, u"dueBalance"_s), u"60.00"_s);
        QCOMPARE(ui.within(u"dueCard_"_s + F::supplier, u"dueTag"_s), u"Owes"_s);
        QCOMPARE(ui.within(u"dueCard_"_s + badrSupplier, u"dueTag"_s), badrTag);
        // An overpaid balance is shown without a minus, so the tag alone tells it from a debt.
        QVERIFY(!ui.within(u"dueCard_"_s + badrSupplier, u"dueBalance"_s).startsWith(u'-'));
        QCOMPARE(ui.within(u"dueCard_"_s + badrSupplier, u"dueName"_s), u"badrSupplier trading"_s);
        // A payment booked while the list is shown shows at once.
        paid(f, F::supplier, 15, day(5));
        QTRY_COMPARE(ui.within(u"dueCard_"_s + F::supplier, u"dueBalance"_s), u"45.00"_s);
        ui.press(u"dueCard_"_s + F::supplier);
        QTRY_COMPARE(ui.route(), u"supplier-due-detail"_s);
        // Read within the detail screen, because the list it was opened from may still be there
        // with a title of the same name.
        QTRY_COMPARE(ui.within(dueDetail, u"appBarTitle"_s), u"Gulf Foods"_s);
    }

    // The purchase is booked, but without the accounts payable role there is no account to read
    // the dues from. The screen has to show its empty state then, not an error and not the
    // supplier.
    void theDuesEmptyState()
    {
        F f;
        bought(f, F::supplier, 100, day(1));
        f.dropRole(u"accounts_payable"_s);
        LedgerScreen ui(f, u"/supplier-dues"_s, duesScreen);
        QTRY_VERIFY(ui.shown(u"duesEmpty"_s));
        QCOMPARE(ui.within(u"duesEmpty"_s, u"emptyTitle"_s), u"No supplier dues found"_s);
    }

    // A credit of 100 (oldest), a debit of 40 and a credit of 25: newest first with running
    // balances 85, 60 and 100; the header agrees with the top row. A pull reads again.
    void theRunningBalance()
    {
        F f;
        // The payments below come to 40 + 85 = 125, more than the fixture's 100.
        f.sql(u"UPDATE accounts SET current_balance = 1000 WHERE id = ?"_s, {F::cash});
        bought(f, F::supplier, 100, day(1));
        paid(f, F::supplier, 40, day(2));
        bought(f, F::supplier, 25, day(3));
        LedgerScreen ui(f, u"/supplier-dues/"_s + F::supplier, dueDetail);
        QTRY_COMPARE(ui.rows(u"transaction_"_s), (QStringList{u"0"_s, u"1"_s, u"2"_s}));
        QStringList balances;
        QStringList debits;
        QStringList credits;
        for (const QString &row : {u"transaction_0"_s, u"transaction_1"_s, u"transaction_2"_s}) {
            balances.append(ui.within(row, u"balanceCell"_s));
            debits.append(ui.within(row, u"debitCell"_s));
            credits.append(ui.within(row, u"creditCell"_s));
        }
        // Worked out from the oldest up: 100, less the 40 paid is 60, plus the 25 bought is 85.
        // The rows list them the other way round.
        QCOMPARE(balances, (QStringList{u"85.00"_s, u"60.00"_s, u"100.00"_s}));
        QCOMPARE(debits, (QStringList{u"-"_s, u"40.00"_s, u"-"_s}));
        QCOMPARE(credits, (QStringList{u"25.00"_s, u"-"_s, u"100.00"_s}));
        // A debit is a payment and lowers the debt, so it is green; the tag of a purchase is red.
        QCOMPARE(ui.colourWithin(u"transaction_1"_s, u"debitCell"_s), QColor(0x22C55E));
        QCOMPARE(ui.colourWithin(u"transaction_0"_s, u"typeTag"_s), QColor(0xEF4444));
        QTRY_COMPARE(ui.text(u"headerBalance"_s), u"85.00"_s);
        QCOMPARE(ui.text(u"headerTag"_s), u"Owes"_s);
        // Opened by its location the screen has the general title. Opened from a card it has the
        // supplier's name, as theDuesSummary checks.
        QCOMPARE(ui.text(u"appBarTitle"_s), u"Supplier Dues Report"_s);
        // A payment booked meanwhile shows at once.
        paid(f, F::supplier, 85, day(4));
        QTRY_COMPARE(ui.text(u"headerBalance"_s), u"0.00"_s);
        // Sets off the pane's signal directly, in place of the pull gesture.
        QMetaObject::invokeMethod(ui.item(u"transactionsPane"_s), "refreshRequested");
        // Compared at once and not polled, so the tag has to hold while the pull reads again.
        QCOMPARE(ui.text(u"headerTag"_s), u"Settled"_s);
        // The payment of 85 is now the top row and brings the running balance to 0.00, in step
        // with the header.
        QTRY_COMPARE(ui.within(u"transaction_0"_s, u"balanceCell"_s), u"0.00"_s);
        QCOMPARE(ui.colourWithin(u"transaction_0"_s, u"balanceCell"_s), QColor(0x22C55E));
        // A new payment from here is the supplier's.
        ui.press(u"newPaymentButton"_s);
        QTRY_COMPARE(ui.route(), u"supplier-payment"_s);
        QTRY_COMPARE(ui.text(u"contactText"_s), u"Gulf Foods"_s);
    }

    // The form: main cash chosen at once; Save waits for a supplier and an amount above 0;
    // the balance card shows the chosen supplier's balance and goes with it.
    void thePaymentFormsChecks()
    {
        F f;
        bought(f, F::supplier, 30, day(1));
        LedgerScreen ui(f, u"/supplier-payment"_s, paymentScreen);
        // The cash accounts are read after the form opens, so first the chip and then its being
        // checked are waited for.
        QTRY_VERIFY(ui.shown(u"cashChip_main_cash"_s));
        QTRY_VERIFY(ui.item(u"cashChip_main_cash"_s)->property("checked").toBool());
        QCOMPARE(ui.text(u"cashAccountLine"_s), u"1111 - Main Cash"_s);
        QVERIFY(!ui.shown(u"balanceCard"_s));
        // Kept for the whole test, as the form stays open throughout.
        QQuickItem *save = ui.item(u"paymentSave"_s);
        QVERIFY(!save->isEnabled());
        ui.press(u"supplierSelector"_s);
        ui.press(u"contactPick_Gulf Foods"_s);
        QTRY_COMPARE(ui.text(u"contactText"_s), u"Gulf Foods"_s);
        QTRY_COMPARE(ui.text(u"balanceAmount"_s), u"30.00"_s);
        QCOMPARE(ui.text(u"balanceTag"_s), u"Owes"_s);
        // With a supplier and a cash account chosen, only the amount is left to keep Save off.
        for (const QString &amount : {QString(), u"0"_s, u"0.00"_s}) {
            ui.item(u"amountEditor"_s)->setProperty("text", amount);
            // textEdited is sent when a user types, not when the property is set, so the test
            // sends it itself. Without it the form would not take in the new amount.
            QMetaObject::invokeMethod(ui.item(u"amountEditor"_s), "textEdited");
            QVERIFY(!save->isEnabled());
        }
        // What is no plain number stays as typed, is refused under the field with the reason and
        // keeps Save off; Arabic digits count as their values.
        const QList<std::pair<QString, QString>> typed{{u"12.345x"_s, u"Enter a number"_s},
                                                       {u"1,5"_s, u"Enter a number"_s},
                                                       {u"1e9"_s, u"Enter a number"_s},
                                                       {u"-5"_s, u"Must be 0 or more"_s},
                                                       {u"١٢٫٥"_s, QString()}};
        for (const auto &[amount, error] : typed) {
            ui.item(u"amountEditor"_s)->setProperty("text", amount);
            QMetaObject::invokeMethod(ui.item(u"amountEditor"_s), "textEdited");
            QCOMPARE(ui.item(u"amountEditor"_s)->property("text").toString(), amount);
            // The error item counts only while it is shown; a hidden one is read as no error.
            QTRY_COMPARE(ui.shown(u"amountError"_s) ? ui.text(u"amountError"_s) : QString(), error);
            QTRY_COMPARE(save->isEnabled(), error.isEmpty());
        }
        // The last amount typed was valid and had turned Save on, so it is the missing supplier
        // alone that turns it off.
        ui.press(u"clearSupplier"_s);
        QTRY_VERIFY(!ui.shown(u"balanceCard"_s));
        QVERIFY(!save->isEnabled());
    }

    // The balance card's tag: owed is "Owes" in red, nothing or overpaid "Paid" in green.
    void thePaymentFormsBalanceCard_data()
    {
        // This card has two tags only, unlike the dues list, which tells settled from overpaid. A
        // purchase of 30 with 40 paid shows 10.00 without a sign and "Paid".
        QTest::addColumn<double>("payment");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("tag");
        QTest::newRow("owes") << 0.0 << u"30.00"_s << u"Owes"_s;
        QTest::newRow("paid in full") << 30.0 << u"0.00"_s << u"Paid"_s;
        QTest::newRow("overpaid") << 40.0 << u"10.00"_s << u"Paid"_s;
    }
    void thePaymentFormsBalanceCard()
    {
        QFETCH(double, payment);
        F f;
        bought(f, F::supplier, 30, day(1));
        if (payment > 0)
            f.sql(u"UPDATE accounts SET current_balance = 1000 WHERE id = ?"_s, {F::cash});
        if (payment > 0)
            paid(f, F::supplier, payment, day(2));
        LedgerScreen ui(f, u"/supplier-payment"_s, paymentScreen);
        ui.press(u"supplierSelector"_s);
        ui.press(u"contactPick_Gulf Foods"_s);
        QTRY_VERIFY(ui.shown(u"balanceAmount"_s));
        QTEST(ui.text(u"balanceAmount"_s), "amount");
        QTEST(ui.text(u"balanceTag"_s), "tag");
    }

    // Saved: the voucher's detail takes the form's place and the payment lowers the dues
    // once approved. Refused by the cash guard: the red snack bar, the form as filled.
    void savingAPayment_data()
    {
        // The starting point is 30 owed and 100 in cash. 20 approved leaves 10, a draft of 20
        // leaves the 30 as they are, and 150 is more than the cash holds.
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("approve");
        QTest::addColumn<QString>("snack");
        QTest::addColumn<QString>("route");
        QTest::addColumn<double>("owed");
        QTest::newRow("approved at once")
            << u"20"_s << true << u"Supplier payment saved successfully"_s << u"voucher-detail"_s << 10.0;
        QTest::newRow("left a draft") << u"20"_s << false << u"Supplier payment saved successfully"_s
                                      << u"voucher-detail"_s << 30.0;
        QTest::newRow("more than the cash holds")
            << u"150"_s << true << u"Cash account balance cannot go negative"_s << u"supplier-payment"_s << 30.0;
    }
    void savingAPayment()
    {
        QFETCH(QString, amount);
        QFETCH(bool, approve);
        QFETCH(QString, snack);
        QFETCH(QString, route);
        F f;
        bought(f, F::supplier, 30, day(1));
        // Opened at the list and not at the form, so that going back from the voucher ends on the
        // list. The voucher's detail has replaced the form and has not been put on top of it.
        LedgerScreen ui(f, u"/supplier-payments"_s, paymentList);
        ui.press(u"newPaymentButton"_s);
        QTRY_VERIFY(ui.shown(u"supplierSelector"_s));
        ui.press(u"supplierSelector"_s);
        ui.press(u"contactPick_Gulf Foods"_s);
        QTRY_VERIFY(ui.shown(u"balanceAmount"_s));
        ui.item(u"amountEditor"_s)->setProperty("text", amount);
        QMetaObject::invokeMethod(ui.item(u"amountEditor"_s), "textEdited");
        // The switch is off when the form opens, so leaving it alone saves a draft.
        if (approve)
            ui.press(u"approveSwitch"_s);
        ui.press(u"paymentSave"_s);
        QTRY_COMPARE(ui.snacks(), QStringList{snack});
        QTRY_COMPARE(ui.route(), route);
        QTEST(waitForTask(f.payments().getSupplierBalance(F::supplier)).toDouble(), "owed");
        // Only the refused row ends here: the form has to be as it was filled and ready for
        // another try. The rows that were saved go on to the list.
        if (route == u"supplier-payment") {
            QCOMPARE(ui.item(u"amountEditor"_s)->property("text").toString(), amount);
            QCOMPARE(ui.text(u"contactText"_s), u"Gulf Foods"_s);
            QTRY_VERIFY(ui.item(u"paymentSave"_s)->isEnabled());
            return;
        }
        // Back on the list (of payments: the invoice is not one), the new payment.
        QVERIFY(f.scope().router().pop());
        QTRY_COMPARE(ui.route(), u"supplier-payment-list"_s);
        // One card only: the purchase voucher is left out and the payment was saved once.
        QTRY_COMPARE(ui.rows(u"paymentCard_"_s).size(), 1);
        const QString newest = ui.rows(u"paymentCard_"_s).constFirst();
        QCOMPARE(ui.within(u"paymentCard_"_s + newest, u"paymentTotal"_s), u"20.00"_s);
        QCOMPARE(ui.colourWithin(u"paymentCard_"_s + newest, u"paymentTotal"_s), QColor(0xEF4444));
    }

    // The whole road: an approved order invoiced with part paid up front, the supplier owes
    // the rest; paid in part and then the rest, the dues reach 0; the last payment reversed,
    // they rise by that payment alone.
    void invoiceThenPayDownThenReverse()
    {
        F f;
        f.sql(u"UPDATE accounts SET current_balance = 1000 WHERE id = ?"_s, {F::cash});
        const QString order = taxedOrder(f);
        {
            // A block of its own, so this window is closed before the dues screen is opened on the
            // same fixture.
            LedgerScreen ui(f, u"/purchase-orders/%1/invoice"_s.arg(order), invoiceScreen);
            QTRY_VERIFY(ui.shown(u"createInvoiceButton"_s));
            ui.type(u"paidAmountField"_s, u"7"_s);
            ui.press(u"createInvoiceButton"_s);
            ui.press(u"confirmAccept"_s);
            QTRY_COMPARE(f.value(u"SELECT status AS v FROM purchase_orders"_s).toString(), u"received"_s);
        }
        QVERIFY(!payloadOf(f, PurchaseInvoiceService::entityType).contains(u"paid_amount"_s));
        // Opens the dues anew each time, so the figure comes from what is stored and not from a
        // screen that followed along. The wait sits in an inner lambda because on failure
        // QTRY_VERIFY returns without a value, which a function returning a QString does not
        // allow.
        const auto owed = [&f] {
            LedgerScreen ui(f, u"/supplier-dues"_s, duesScreen);
            [&] { QTRY_VERIFY(ui.shown(u"dueCard_"_s + F::supplier)); }();
            return ui.within(u"dueCard_"_s + F::supplier, u"dueBalance"_s);
        };
        // 27.00 invoiced less the 7.00 paid with it.
        QCOMPARE(owed(), u"20.00"_s);
        QString last;
        // 13 and then 7 settle the 20.00. The amounts differ so that the 7.00 owed after the
        // reversal can be traced to the second payment alone.
        for (const QString &amount : {u"13"_s, u"7"_s}) {
            LedgerScreen ui(f, u"/supplier-payment"_s, paymentScreen);
            ui.press(u"supplierSelector"_s);
            ui.press(u"contactPick_Gulf Foods"_s);
            QTRY_VERIFY(ui.shown(u"balanceAmount"_s));
            ui.item(u"amountEditor"_s)->setProperty("text", amount);
            QMetaObject::invokeMethod(ui.item(u"amountEditor"_s), "textEdited");
            ui.press(u"approveSwitch"_s);
            ui.press(u"paymentSave"_s);
            QTRY_COMPARE(ui.route(), u"voucher-detail"_s);
            // The row inserted last is the payment just saved, so after the loop this is the one
            // to reverse.
            last = f.value(u"SELECT id AS v FROM vouchers ORDER BY rowid DESC LIMIT 1"_s).toString();
        }
        QCOMPARE(owed(), u"0.00"_s);
        waitForTask(f.vouchers().reverseVoucher(last));
        QCOMPARE(owed(), u"7.00"_s);
        // The invoice, the payment made with it, the two payments after it and the reversal: a
        // reversal adds a voucher of the same type and removes none.
        QCOMPARE(f.number(u"SELECT count(*) AS v FROM vouchers WHERE type = 'PV'"_s), 5.0);
    }

    // Every control named in both languages at both widths, the sheets included.
    void everyControlIsNamed_data() { RootWindow::addScreenshotRows(); }
    void everyControlIsNamed()
    {
        // The rows of the screenshots serve here too; they bring the language and the window size.
        QFETCH(QString, language);
        QFETCH(QSize, size);
        F f;
        const QString order = taxedOrder(f);
        // Booked without reference to the order, so that the order stays open and can be waited
        // for in the picker sheet.
        const QString invoice = bought(f, F::supplier, 27, day(1));
        const QString payment = paid(f, F::supplier, 5, day(2));
        // Each screen with the item that tells it has loaded. Auditing earlier would only cover
        // the controls there before the data came.
        for (const auto &[location, screen, ready] :
             {std::tuple{u"/purchase-orders/%1/invoice"_s.arg(order), invoiceScreen, u"createInvoiceButton"_s},
              std::tuple{u"/purchase-invoices"_s, invoiceList, u"invoiceCard_"_s + invoice},
              std::tuple{u"/supplier-dues"_s, duesScreen, u"dueCard_"_s + F::supplier},
              std::tuple{u"/supplier-dues/"_s + F::supplier, dueDetail, u"transaction_1"_s},
              std::tuple{u"/supplier-payments"_s, paymentList, u"paymentCard_"_s + payment},
              std::tuple{u"/supplier-payment"_s, paymentScreen, u"cashChip_main_cash"_s}}) {
            LedgerScreen ui(f, location, screen, language, size);
            QTRY_VERIFY(ui.shown(ready));
            LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
            // The sheets are opened after the screen's own audit, since their controls are not
            // there before, and the whole window is then audited once more.
            if (screen == invoiceList) {
                ui.press(u"addInvoiceButton"_s);
                QTRY_VERIFY(ui.shown(u"poPick_"_s + order));
                LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
            } else if (screen == paymentScreen) {
                ui.press(u"supplierSelector"_s);
                QTRY_VERIFY(ui.shown(u"contactPick_Gulf Foods"_s));
                LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
            }
        }
    }

    // The keyboard reaches each screen's actions: Tab to the button, Enter acts.
    void theKeyboardReachesTheActions_data()
    {
        // `opens` is an item that shows only after the action has worked, so Enter on a control
        // that merely has the focus is not enough.
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("opens");
        QTest::newRow("invoice: create asks") << u"/purchase-orders/po-local/invoice"_s << invoiceScreen
                                              << u"createInvoiceButton"_s << u"confirmMessage"_s;
        QTest::newRow("invoice list: a card")
            << u"/purchase-invoices"_s << invoiceList << u"invoiceCard_"_s << u"voucherDetailScreen"_s;
        QTest::newRow("invoice list: the picker")
            << u"/purchase-invoices"_s << invoiceList << u"addInvoiceButton"_s << u"poPick_po-local"_s;
        QTest::newRow("dues: a supplier")
            << u"/supplier-dues"_s << duesScreen << u"dueCard_"_s << u"supplierDueDetailScreen"_s;
        QTest::newRow("dues detail: a transaction")
            << u"/supplier-dues/supplier-local"_s << dueDetail << u"transaction_0"_s << u"voucherDetailScreen"_s;
        QTest::newRow("dues detail: new payment")
            << u"/supplier-dues/supplier-local"_s << dueDetail << u"newPaymentButton"_s << u"supplierPaymentScreen"_s;
        QTest::newRow("payment: the supplier picker")
            << u"/supplier-payment"_s << paymentScreen << u"supplierSelector"_s << u"contactPick_Gulf Foods"_s;
        QTest::newRow("payments: a card")
            << u"/supplier-payments"_s << paymentList << u"paymentCard_"_s << u"voucherDetailScreen"_s;
    }
    void theKeyboardReachesTheActions()
    {
        QFETCH(QString, location);
        QFETCH(QString, screen);
        QFETCH(QString, target);
        QFETCH(QString, opens);
        F f;
        taxedOrder(f);
        const QString invoice = bought(f, F::supplier, 27, day(1));
        const QString payment = paid(f, F::supplier, 5, day(2));
        // A target ending in an underscore is a card whose id is known only once the voucher is
        // booked, or that comes from the fixture, so it is completed here.
        if (target.endsWith(u'_'))
            target += target == u"dueCard_" ? F::supplier : target == u"paymentCard_" ? payment : invoice;
        LedgerScreen ui(f, location, screen);
        QTRY_VERIFY(ui.shown(target));
        // Moves the focus with Tab and not by setting it, so a control left out of the tab order
        // fails.
        ui.tabTo(target);
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_VERIFY(ui.shown(opens));
    }

    void screenshots_data() { RootWindow::addScreenshotRows(); }
    void screenshots()
    {
        // Brings in the name, language and size used further down.
        LEDROVA_SCREENSHOT_ROW(name, u"purchase-ledger"_s);
        F f;
        const QString order = taxedOrder(f);
        // The data gives the dues screen both states: the first supplier is owed 100 - 40 + 25 =
        // 85 and the second is overpaid, 10 - 20 = -10. The 60 paid stay within the fixture's 100
        // in cash.
        f.sql(u"INSERT INTO contacts (id, name, is_supplier) VALUES (?, 'Badr Trading', 1)"_s, {badrSupplier});
        const QString invoice = bought(f, F::supplier, 100, day(1));
        const QString payment = paid(f, F::supplier, 40, day(2));
        bought(f, F::supplier, 25, day(3));
        bought(f, badrSupplier, 10, day(3));
        paid(f, badrSupplier, 20, day(4));
        // The due detail waits for transaction_2, the last of its three rows, so the picture has
        // the full list.
        for (const auto &[location, screen, ready, file] :
             {std::tuple{u"/purchase-orders/%1/invoice"_s.arg(order), invoiceScreen, u"createInvoiceButton"_s,
                         "-invoice.png"},
              std::tuple{u"/purchase-invoices"_s, invoiceList, u"invoiceCard_"_s + invoice, "-invoice-list.png"},
              std::tuple{u"/supplier-dues"_s, duesScreen, u"dueCard_"_s + F::supplier, "-dues.png"},
              std::tuple{u"/supplier-dues/"_s + F::supplier, dueDetail, u"transaction_2"_s, "-due-detail.png"},
              std::tuple{u"/supplier-payments"_s, paymentList, u"paymentCard_"_s + payment, "-payments.png"},
              std::tuple{u"/supplier-payment"_s, paymentScreen, u"cashChip_main_cash"_s, "-payment.png"}}) {
            LedgerScreen ui(f, location, screen, language, size);
            QTRY_VERIFY(ui.shown(ready));
            // The form is filled before its picture is taken, so that the balance card is in it.
            if (screen == paymentScreen) {
                ui.press(u"supplierSelector"_s);
                ui.press(u"contactPick_Gulf Foods"_s);
                QTRY_VERIFY(ui.shown(u"balanceAmount"_s));
            }
            ui.saveScreenshot(name + QLatin1StringView(file), 300);
            // Taken second, because the sheet would cover the list in the list's own picture.
            if (screen == invoiceList) {
                ui.press(u"addInvoiceButton"_s);
                QTRY_VERIFY(ui.shown(u"poPick_"_s + order));
                ui.saveScreenshot(name + u"-po-picker.png"_s, 300);
            }
        }
    }
};

// Supplies main(). The class with Q_OBJECT is declared in this source file and not in a header, so
// what moc generates for it has to be included below, after the class.
LEDROVA_TEST_MAIN(TestPurchaseLedgerScreens)
#include "tst_purchase_ledger_screens.moc"
