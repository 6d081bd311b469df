// The voucher list and the voucher detail in the root window offscreen, over the vouchers
// fixture (offline: every action stays on the device). With LEDROVA_SCREENSHOT_DIR set,
// screenshots() writes the list, its new-voucher sheet and a draft's detail in English and
// Arabic at both widths there.

#include "core/documents/document_kinds.h"
#include "core/documents/document_writer.h"
#include "core/router/router.h"
#include "core/theme/font_loader.h"
#include "features/vouchers/data/voucher_kind.h"
#include "features/vouchers/providers/voucher_list_state.h"
#include "support/accessibility_audit.h"
#include "support/quick_items.h"
#include "support/test_environment.h"
#include "support/zone_for_test.h"
#include "voucher_rows.h"
#include "voucher_screen.h"
#include "vouchers_fixture.h"

#include <QColor>

using namespace Qt::StringLiterals;
using F = VouchersFixture;
using Line = VoucherRow::Line;

Q_DECLARE_METATYPE(VoucherRow::Line)

namespace {

const QString listScreen = u"voucherListScreen"_s;
const QString detailScreen = u"voucherDetailScreen"_s;

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// The list's vouchers, newest first: two drafts, two approved (one numbered with "F3F2"),
// a reversed one and one of a type and status the screens do not know.
QList<VoucherRow> listVouchers()
{
    const QList<Line> balanced{{F::rent, u"Rent"_s, 40, 0}, {F::bank, u"Bank"_s, 0, 40}};
    return {
        {.id = u"rv-draft"_s, .number = u"DRAFT-3F2A9C1B"_s, .type = u"RV"_s, .createdAfter = 6, .lines = balanced},
        {.id = u"pv-draft"_s, .number = u"DRAFT-AB12CD34"_s, .type = u"PV"_s, .createdAfter = 5, .lines = balanced},
        {.id = u"pv-approved"_s,
         .number = u"DRAFT-EF56AB78"_s,
         .type = u"PV"_s,
         .status = u"approved"_s,
         .createdAfter = 4,
         .description = u"Shop rent for March"_s,
         .lines = balanced},
        {.id = u"jv-reversed"_s,
         .number = u"DRAFT-99887766"_s,
         .status = u"reversed"_s,
         .createdAfter = 3,
         .lines = balanced},
        {.id = u"cv-approved"_s,
         .number = u"DRAFT-00F3F2AA"_s,
         .type = u"CV"_s,
         .status = u"approved"_s,
         .createdAfter = 2,
         .lines = balanced},
        {.id = u"dn-posted"_s,
         .number = u"DRAFT-11111111"_s,
         .type = u"DN"_s,
         .status = u"posted"_s,
         .createdAfter = 1,
         .lines = balanced},
    };
}

// The fixture offline, with `vouchers` stored.
struct Vouchers
{
    F f;

    explicit Vouchers(const QList<VoucherRow> &vouchers = listVouchers())
    {
        f.goOffline();
        waitForTask(insertVouchers(f.db, vouchers));
    }
    VoucherListState &state() { return f.scope.module<VouchersModule>().listState(); }
    std::optional<Voucher> stored(const QString &id) { return waitForTask(f.vouchers.getById(id)); }
};

class Screen : public VoucherScreen
{
public:
    Screen(Vouchers &v, const QString &location, const QString &screenName, const QString &language = u"en"_s,
           QSize size = QSize(1280, 844)) :
        VoucherScreen(v.f.scope, location, screenName, language, size)
    {
    }

    QStringList cards() const { return sorted(visibleNamed(screen(), u"voucherCard_"_s)); }
    QString snackColour() const
    {
        for (QQuickItem *background : findQuickItems(window()->contentItem(), u"snackBackground"_s)) {
            if (background->isVisible() && background->opacity() > 0)
                return background->property("color").value<QColor>().name();
        }
        return {};
    }
    QStringList actions() const { return sorted(visibleNamed(item(u"voucherActions"_s), u""_s).filter(u"Button"_s)); }
    // Types into the title bar's search, which applies once its 300 ms have passed.
    void search(const QString &text)
    {
        if (!shown(u"voucherSearch"_s))
            press(u"voucherSearchToggle"_s);
        item(u"voucherSearch"_s)->setProperty("text", text);
    }
};

} // namespace

class VoucherScreensTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(FontLoader::loadBundledFonts()); }

    // The chips and the search narrow the list together; "View All" lifts its own row's
    // filter only, and a chosen chip tapped again stays chosen.
    void chipsAndSearch_data()
    {
        QTest::addColumn<QStringList>("chips");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("everything") << QStringList{} << QString()
                                    << QStringList{u"cv-approved"_s, u"dn-posted"_s, u"jv-reversed"_s,
                                                   u"pv-approved"_s, u"pv-draft"_s,  u"rv-draft"_s};
        QTest::newRow("payment drafts") << QStringList{u"typeChip_PV"_s, u"statusChip_draft"_s} << QString()
                                        << QStringList{u"pv-draft"_s};
        QTest::newRow("View All lifts the type only")
            << QStringList{u"typeChip_PV"_s, u"statusChip_draft"_s, u"typeChip_all"_s} << QString()
            << QStringList{u"pv-draft"_s, u"rv-draft"_s};
        QTest::newRow("a chosen chip tapped again") << QStringList{u"typeChip_PV"_s, u"typeChip_PV"_s} << QString()
                                                    << QStringList{u"pv-approved"_s, u"pv-draft"_s};
        QTest::newRow("3f2 in any letter case")
            << QStringList{} << u"3f2"_s << QStringList{u"cv-approved"_s, u"rv-draft"_s};
        QTest::newRow("a search under a status")
            << QStringList{u"statusChip_approved"_s} << u"3F2"_s << QStringList{u"cv-approved"_s};
    }

    void chipsAndSearch()
    {
        QFETCH(QStringList, chips);
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        Vouchers v;
        Screen ui(v, u"/vouchers"_s, listScreen);
        QTRY_COMPARE(ui.cards().size(), 6);
        for (const QString &chip : chips) {
            ui.press(chip);
            QTRY_VERIFY(ui.item(chip)->property("checked").toBool());
        }
        if (!search.isEmpty())
            ui.search(search);
        QTRY_COMPARE(ui.cards(), expected);
    }

    // Closing the search clears it; the screen opened again shows no search and the whole
    // list under the filters chosen before, shown chosen.
    void theFiltersOutliveTheScreenTheSearchDoesNot()
    {
        Vouchers v;
        {
            Screen ui(v, u"/vouchers"_s, listScreen);
            ui.press(u"typeChip_PV"_s);
            ui.search(u"EF56"_s);
            QTRY_COMPARE(ui.cards(), QStringList{u"pv-approved"_s});
            ui.press(u"voucherSearchToggle"_s);
            QTRY_COMPARE(v.state().search(), QString());
            QTRY_COMPARE(ui.cards(), (QStringList{u"pv-approved"_s, u"pv-draft"_s}));
            ui.search(u"EF56"_s);
            QTRY_COMPARE(ui.cards(), QStringList{u"pv-approved"_s});
        }
        Screen ui(v, u"/vouchers"_s, listScreen);
        QVERIFY(!ui.shown(u"voucherSearch"_s));
        QCOMPARE(v.state().search(), QString());
        QVERIFY(ui.item(u"typeChip_PV"_s)->property("checked").toBool());
        QVERIFY(!ui.item(u"typeChip_all"_s)->property("checked").toBool());
        QTRY_COMPARE(ui.cards(), (QStringList{u"pv-approved"_s, u"pv-draft"_s}));
    }

    // A card shows its number, type and status labels, date, description and total; an
    // unknown type keeps its own text on a slate icon.
    void aCard()
    {
        Vouchers v;
        Screen ui(v, u"/vouchers"_s, listScreen);
        QTRY_VERIFY(ui.shown(u"voucherCard_pv-approved"_s));
        QQuickItem *card = ui.item(u"voucherCard_pv-approved"_s);
        const auto text = [](QQuickItem *in, const QString &name) { return textOf(findQuickItem(in, name)); };
        QCOMPARE(text(card, u"voucherNumber"_s), u"DRAFT-EF56AB78"_s);
        QCOMPARE(text(findQuickItem(card, u"typeBadge"_s), u"badgeLabel"_s), u"Payment"_s);
        QCOMPARE(text(findQuickItem(card, u"statusBadge"_s), u"badgeLabel"_s), u"Approved"_s);
        QCOMPARE(text(card, u"voucherDescription"_s), u"Shop rent for March"_s);
        QCOMPARE(text(card, u"voucherTotal"_s), u"10.00"_s);
        QVERIFY(!findQuickItem(ui.item(u"voucherCard_pv-draft"_s), u"voucherDescription"_s)->isVisible());
        QQuickItem *unknown = ui.item(u"voucherCard_dn-posted"_s);
        QCOMPARE(text(findQuickItem(unknown, u"typeBadge"_s), u"badgeLabel"_s), u"DN"_s);
        QCOMPARE(text(findQuickItem(unknown, u"statusBadge"_s), u"badgeLabel"_s), u"posted"_s);
        QCOMPARE(findQuickItem(unknown, u"typeIcon"_s)->property("color").value<QColor>().name(), u"#64748b"_s);

        ui.press(u"voucherCard_pv-approved"_s);
        QTRY_COMPARE(v.f.scope.router().routeName(), u"voucher-detail"_s);
        QTRY_COMPARE(textOf(findQuickItem(ui.item(u"infoNumber"_s), u"infoValue"_s)), u"DRAFT-EF56AB78"_s);
    }

    // No vouchers: the empty state under the two chip rows, which still choose.
    void anEmptyDatabase()
    {
        Vouchers v(QList<VoucherRow>{});
        Screen ui(v, u"/vouchers"_s, listScreen);
        QTRY_VERIFY(ui.shown(u"vouchersEmpty"_s));
        QCOMPARE(textOf(findQuickItem(ui.item(u"vouchersEmpty"_s), u"emptyTitle"_s)), u"No vouchers found"_s);
        ui.press(u"statusChip_reversed"_s);
        QTRY_COMPARE(v.state().statusFilter(), u"reversed"_s);
        QTRY_VERIFY(ui.item(u"statusChip_reversed"_s)->property("checked").toBool());
        QTRY_VERIFY(ui.shown(u"vouchersEmpty"_s));
        QVERIFY(ui.shown(u"typeChip_RV"_s));
    }

    // Each entry of the new-voucher sheet closes it and opens its screen.
    void theNewVoucherSheet_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("route");
        QTest::newRow("quick receipt") << u"newQuickReceipt"_s << u"quick-receipt"_s;
        QTest::newRow("quick payment") << u"newQuickPayment"_s << u"quick-payment"_s;
        QTest::newRow("journal entry") << u"newJournalEntry"_s << u"journal-entry"_s;
    }

    void theNewVoucherSheet()
    {
        QFETCH(QString, entry);
        QFETCH(QString, route);
        Vouchers v;
        Screen ui(v, u"/vouchers"_s, listScreen);
        ui.press(u"addVoucherButton"_s);
        QTRY_VERIFY(ui.shown(entry));
        ui.press(entry);
        QTRY_COMPARE(v.f.scope.router().routeName(), route);
        QTRY_VERIFY(!ui.shown(u"newVoucherSheet"_s));
    }

    // The lines table: "-" for an amount not above 0, debits green and credits red, and the
    // totals green only while the engine takes them: a cent apart at most.
    void theLinesAndTotals_data()
    {
        QTest::addColumn<QList<Line>>("lines");
        QTest::addColumn<QStringList>("cells"); // each line's debit and credit
        QTest::addColumn<QStringList>("totals");
        QTest::addColumn<QString>("totalsColour");
        QTest::newRow("one cent against nothing")
            << QList<Line>{{F::cash, u"Main Cash"_s, 0.01, 0}} << QStringList{u"0.01"_s, u"-"_s}
            << QStringList{u"0.01"_s, u"0.00"_s} << u"#22c55e"_s;
        QTest::newRow("two cents against nothing")
            << QList<Line>{{F::cash, u"Main Cash"_s, 0.02, 0}} << QStringList{u"0.02"_s, u"-"_s}
            << QStringList{u"0.02"_s, u"0.00"_s} << u"#ef4444"_s;
        QTest::newRow("10.00 against 10.01")
            << QList<Line>{{F::rent, u"Rent"_s, 10, 0}, {F::cash, u"Main Cash"_s, 0, 10.01}}
            << QStringList{u"10.00"_s, u"-"_s, u"-"_s, u"10.01"_s} << QStringList{u"10.00"_s, u"10.01"_s}
            << u"#22c55e"_s;
        QTest::newRow("25 each side, with a description")
            << QList<Line>{{F::rent, u"Rent"_s, 25, 0, u"March"_s}, {F::cash, u"Main Cash"_s, 0, 25}}
            << QStringList{u"25.00"_s, u"-"_s, u"-"_s, u"25.00"_s} << QStringList{u"25.00"_s, u"25.00"_s}
            << u"#22c55e"_s;
    }

    void theLinesAndTotals()
    {
        QFETCH(QList<Line>, lines);
        QFETCH(QStringList, cells);
        QFETCH(QStringList, totals);
        Vouchers v({{.id = u"v1"_s, .number = u"DRAFT-0000000A"_s, .lines = lines}});
        Screen ui(v, u"/vouchers/v1"_s, detailScreen);
        QTRY_VERIFY(ui.shown(u"itemsTotals"_s));
        QCOMPARE(ui.item(u"voucherItemsCard"_s)->property("title").toString(),
                 u"Voucher Items (%1)"_s.arg(lines.size()));
        QStringList shown;
        for (int i = 0; i < lines.size(); ++i) {
            QQuickItem *line = ui.item(u"voucherLine_%1"_s.arg(i));
            for (const QString &cell : {u"debitCell"_s, u"creditCell"_s}) {
                QQuickItem *label = findQuickItem(line, cell);
                shown << textOf(label);
                if (textOf(label) != u"-"_s)
                    QCOMPARE(label->property("color").value<QColor>().name(),
                             cell == u"debitCell"_s ? u"#22c55e"_s : u"#ef4444"_s);
            }
            QCOMPARE(findQuickItem(line, u"lineDescription"_s)->isVisible(), !lines.at(i).description.isEmpty());
        }
        QCOMPARE(shown, cells);
        QQuickItem *totalsRow = ui.item(u"itemsTotals"_s);
        QCOMPARE((QStringList{textOf(findQuickItem(totalsRow, u"debitCell"_s)),
                              textOf(findQuickItem(totalsRow, u"creditCell"_s))}),
                 totals);
        for (const QString &cell : {u"debitCell"_s, u"creditCell"_s})
            QTEST(findQuickItem(totalsRow, cell)->property("color").value<QColor>().name(), "totalsColour");
    }

    // The headline, the info card and the actions follow the status; a status the screens
    // do not know is printed as it is and offers nothing. While busy nothing can be pressed.
    void theActionsFollowTheStatus_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("draft") << u"draft"_s << u"Draft"_s << QStringList{u"approveButton"_s, u"deleteButton"_s};
        QTest::newRow("approved") << u"approved"_s << u"Approved"_s << QStringList{u"reverseButton"_s};
        QTest::newRow("reversed") << u"reversed"_s << u"Reversed"_s << QStringList{};
        QTest::newRow("posted") << u"posted"_s << u"posted"_s << QStringList{};
    }

    void theActionsFollowTheStatus()
    {
        QFETCH(QString, status);
        Vouchers v({{.id = u"v1"_s,
                     .number = u"DRAFT-0000000A"_s,
                     .type = u"RV"_s,
                     .status = status,
                     .total = 1500.5,
                     .lines = {{F::cash, u"Main Cash"_s, 1500.5, 0}, {F::sales, u"Sales"_s, 0, 1500.5}}}});
        Screen ui(v, u"/vouchers/v1"_s, detailScreen);
        QTRY_VERIFY(ui.shown(u"voucherInfoCard"_s));
        QTEST(textOf(findQuickItem(ui.item(u"headlineStatus"_s), u"badgeLabel"_s)), "label");
        QTEST(textOf(findQuickItem(ui.item(u"infoStatus"_s), u"badgeLabel"_s)), "label");
        QCOMPARE(textOf(findQuickItem(ui.item(u"infoType"_s), u"badgeLabel"_s)), u"Receipt"_s);
        QCOMPARE(textOf(findQuickItem(ui.item(u"infoTotal"_s), u"infoValue"_s)), u"1,500.50"_s);
        QVERIFY(!ui.shown(u"infoDescription"_s));
        QTEST(ui.actions(), "buttons");

        // Busy: every button disabled, Approve and Reverse spin in place of their icons.
        ui.item(u"voucherActions"_s)->setProperty("busy", true);
        for (const QString &name : ui.actions()) {
            QQuickItem *button = ui.item(name);
            const bool spins = name != u"deleteButton"_s;
            QVERIFY(!button->isEnabled());
            QCOMPARE(findQuickItem(button, u"buttonSpinner"_s)->isVisible(), spins);
            QCOMPARE(findQuickItem(button, u"buttonIcon"_s)->isVisible(), !spins);
        }
    }

    // Each action asks first: a cancel, or a tap outside the dialog, does nothing; a
    // confirmed one tells its outcome in its colour and the actions follow the new status. A
    // payment that would take the cash account (balance 30) below zero stays a draft.
    void theActions_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<double>("cashCredit");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("answer"); // "confirmAccept", "confirmCancel" or "outside"
        QTest::addColumn<QString>("snack");
        QTest::addColumn<QString>("snackColour"); // "" where the kind's own colour shows
        QTest::addColumn<QString>("statusAfter");
        QTest::addColumn<QStringList>("buttonsAfter");
        // Main Cash starts at 30; the stored approved voucher never moved it, so its reversal
        // takes the payment back onto it.
        QTest::addColumn<double>("cashAfter");
        const QStringList draftButtons{u"approveButton"_s, u"deleteButton"_s};
        QTest::newRow("approve") << u"draft"_s << 20.0 << u"approveButton"_s << u"confirmAccept"_s
                                 << u"Voucher approved successfully"_s << u"#22c55e"_s << u"approved"_s
                                 << QStringList{u"reverseButton"_s} << 10.0;
        QTest::newRow("approve cancelled") << u"draft"_s << 20.0 << u"approveButton"_s << u"confirmCancel"_s
                                           << QString() << QString() << u"draft"_s << draftButtons << 30.0;
        QTest::newRow("approve, a tap outside") << u"draft"_s << 20.0 << u"approveButton"_s << u"outside"_s << QString()
                                                << QString() << u"draft"_s << draftButtons << 30.0;
        QTest::newRow("cash below zero") << u"draft"_s << 50.0 << u"approveButton"_s << u"confirmAccept"_s
                                         << u"Cash account balance cannot go negative"_s << QString() << u"draft"_s
                                         << draftButtons << 30.0;
        QTest::newRow("reverse") << u"approved"_s << 20.0 << u"reverseButton"_s << u"confirmAccept"_s
                                 << u"Voucher reversed successfully"_s << u"#f59e0b"_s << u"reversed"_s << QStringList{}
                                 << 50.0;
        QTest::newRow("reverse cancelled")
            << u"approved"_s << 20.0 << u"reverseButton"_s << u"confirmCancel"_s << QString() << QString()
            << u"approved"_s << QStringList{u"reverseButton"_s} << 30.0;
        QTest::newRow("delete cancelled") << u"draft"_s << 20.0 << u"deleteButton"_s << u"confirmCancel"_s << QString()
                                          << QString() << u"draft"_s << draftButtons << 30.0;
    }

    void theActions()
    {
        QFETCH(QString, status);
        QFETCH(double, cashCredit);
        QFETCH(QString, button);
        QFETCH(QString, answer);
        QFETCH(QString, snack);
        QFETCH(QString, snackColour);
        QFETCH(QString, statusAfter);
        QFETCH(QStringList, buttonsAfter);
        Vouchers v({{.id = u"v1"_s,
                     .number = u"DRAFT-0000000A"_s,
                     .type = u"PV"_s,
                     .status = status,
                     .total = cashCredit,
                     .lines = {{F::rent, u"Rent"_s, cashCredit, 0}, {F::cash, u"Main Cash"_s, 0, cashCredit}}}});
        Screen ui(v, u"/vouchers/v1"_s, detailScreen);
        ui.press(button);
        QTRY_VERIFY(ui.shown(u"confirmMessage"_s));
        if (answer == u"outside"_s)
            QTest::mouseClick(ui.window(), Qt::LeftButton, {}, QPoint(4, ui.window()->height() - 4));
        else
            ui.press(answer);
        QTRY_VERIFY(!ui.shown(u"confirmMessage"_s));
        if (snack.isEmpty()) {
            QTest::qWait(200);
            QVERIFY(ui.snacks().isEmpty());
        } else {
            QTRY_COMPARE(ui.snacks(), QStringList{snack});
            if (!snackColour.isEmpty())
                QCOMPARE(ui.snackColour(), snackColour);
        }
        QTRY_COMPARE(v.stored(u"v1"_s)->status, statusAfter);
        QTRY_COMPARE(ui.actions(), buttonsAfter);
        for (const QString &name : ui.actions())
            QVERIFY(ui.item(name)->isEnabled());
        QTEST(v.f.balance(F::cash), "cashAfter");
    }

    // A deleted draft is gone, the screen leaves and says so where the user lands.
    void deletingLeavesTheScreen()
    {
        Vouchers v;
        Screen ui(v, u"/vouchers"_s, listScreen);
        ui.press(u"voucherCard_pv-draft"_s);
        QTRY_VERIFY(ui.shown(u"deleteButton"_s));
        ui.press(u"deleteButton"_s);
        ui.press(u"confirmAccept"_s);
        QTRY_COMPARE(v.f.scope.router().routeName(), u"vouchers"_s);
        QTRY_COMPARE(ui.snacks(), QStringList{u"Voucher deleted successfully"_s});
        QVERIFY(!v.stored(u"pv-draft"_s));
        QTRY_VERIFY(!ui.cards().contains(u"pv-draft"_s));
    }

    // An id no voucher has, as after a deletion elsewhere.
    void aMissingVoucher()
    {
        Vouchers v;
        waitForTask(v.f.vouchers.writer().remove(u"pv-draft"_s));
        Screen ui(v, u"/vouchers/pv-draft"_s, detailScreen);
        QTRY_VERIFY(ui.shown(u"detailNotFound"_s));
        QCOMPARE(textOf(findQuickItem(ui.item(u"detailNotFound"_s), u"emptyTitle"_s)), u"No vouchers found"_s);
        QVERIFY(!ui.shown(u"voucherActions"_s));
    }

    // A refused reversal shows on the voucher it reverses and goes again from there, at once:
    // refused again (the server here has no such path), it shows again with the new answer.
    static void refuseAReversal(Vouchers &v)
    {
        waitForTask(
            v.f.scope.documents().writer(voucherkind::entityType).apply(u"pv-approved"_s, voucherkind::reverseAction));
        for (const SyncQueueData &row : waitForTask(v.f.queue.getAll())) {
            if (row.entityType != voucherkind::reversalEntityType)
                continue;
            waitForTask(v.f.queue.markStatus(row.id, u"failed"_s, u"Refused here"_s));
            for (qint64 i = 0; i < SyncQueueDao::maxRetryCount; ++i)
                waitForTask(v.f.queue.incrementRetry(row.id));
        }
    }

    void aRefusedReversalShowsOnTheVoucher()
    {
        Vouchers v;
        refuseAReversal(v);
        Screen ui(v, u"/vouchers/pv-approved"_s, detailScreen);
        QTRY_VERIFY(ui.shown(u"documentRefusal"_s));
        QCOMPARE(ui.item(u"documentRefusal"_s)->property("text").toString(), u"Refused by the server: Refused here"_s);
        ui.press(u"documentSendAgain"_s);
        QTRY_VERIFY(ui.shown(u"documentRefusal"_s)
                    && ui.item(u"documentRefusal"_s)->property("text").toString()
                        != u"Refused by the server: Refused here"_s);
        QTRY_VERIFY(!v.f.scope.syncEngine().isPushing());
        QCOMPARE(waitForTask(v.f.queue.getPending()).size(), 0);
    }

    // A draft the server holds, deleted here, whose deletion the server refused for good: the
    // voucher is back, listed and opened with why; Send Again takes it off again and leaves,
    // Withdraw (asked first) keeps it as the server holds it.
    void aRefusedDeletionBringsTheVoucherBack()
    {
        Vouchers v;
        waitForTask(v.f.db.run(
            [](db::Connection &c) { c.execute(u"UPDATE vouchers SET server_id = '88' WHERE id = 'pv-draft'"_s, {}); }));
        const auto refuse = [&v] {
            waitForTask(v.f.db.transaction([](db::Connection &c) {
                for (const db::QueryRow &row :
                     c.rawSelect(u"SELECT id FROM sync_queue WHERE operation = 'delete'"_s, {}))
                    SyncQueueDao::writeOutcome(c, row.read<qint64>(u"id"_s), SyncQueueDao::failed, u"Still in use"_s,
                                               int(SyncQueueDao::maxRetryCount));
            }));
        };
        waitForTask(v.f.vouchers.writer().remove(u"pv-draft"_s));
        QVERIFY(!v.stored(u"pv-draft"_s));
        refuse();
        QVERIFY(v.stored(u"pv-draft"_s));
        {
            Screen ui(v, u"/vouchers"_s, listScreen);
            QTRY_VERIFY(ui.cards().contains(u"pv-draft"_s));
            ui.press(u"voucherCard_pv-draft"_s);
            QTRY_VERIFY(ui.shown(u"documentRefusal"_s));
            QCOMPARE(ui.item(u"documentRefusal"_s)->property("text").toString(),
                     u"Deletion refused by the server: Still in use"_s);
            QVERIFY(ui.shown(u"documentWithdraw"_s));
            v.f.http.server.route("DELETE", u"/vouchers/88"_s,
                                  FakeReply::json(422, {{"message", "Only draft vouchers can be deleted"}}));
            ui.press(u"documentSendAgain"_s);
            QTRY_COMPARE(v.f.scope.router().routeName(), u"vouchers"_s);
            QTRY_COMPARE(ui.snacks(), QStringList{u"Deletion sent again"_s});
            // Sent at once: this server refuses it again, and the voucher is back.
            QTRY_COMPARE(v.f.http.server.requestsTo(u"/vouchers/88"_s).size(), 1);
            QTRY_VERIFY(v.stored(u"pv-draft"_s));
        }
        // Withdrawn from its detail on a phone: it stays.
        Screen ui(v, u"/vouchers/pv-draft"_s, detailScreen, u"en"_s, QSize(390, 844));
        QTRY_VERIFY(ui.shown(u"documentWithdraw"_s));
        ui.press(u"documentWithdraw"_s);
        ui.press(u"confirmAccept"_s);
        QTRY_VERIFY(!ui.shown(u"documentRefusal"_s));
        QTRY_COMPARE(ui.snacks(), QStringList{u"Deletion withdrawn: it stays as the server holds it"_s});
        QVERIFY(v.stored(u"pv-draft"_s));
        QVERIFY(ui.shown(u"detailContent"_s));
    }

    // Withdraw cannot be undone: it asks first, and Cancel leaves the refused voucher as it was.
    void withdrawAsksFirst()
    {
        Vouchers v;
        const QString id = v.f.create(u"RV"_s, {F::line(F::cash, 5, 0), F::line(F::sales, 0, 5)});
        waitForTask(v.f.db.run([id](db::Connection &c) {
            c.execute(u"UPDATE sync_queue SET status = 'failed', retry_count = ?, error_message = 'Refused here' "
                      "WHERE entity_id = ? AND operation = 'create'"_s,
                      {SyncQueueDao::maxRetryCount, id});
        }));
        Screen ui(v, u"/vouchers/"_s + id, detailScreen);
        QTRY_VERIFY(ui.shown(u"documentWithdraw"_s));
        ui.press(u"documentWithdraw"_s);
        QTRY_VERIFY(ui.shown(u"confirmMessage"_s));
        ui.press(u"confirmCancel"_s);
        QTRY_VERIFY(!ui.shown(u"confirmMessage"_s));
        QVERIFY(ui.shown(u"documentRefusal"_s));
        QVERIFY(v.stored(id));
        ui.press(u"documentWithdraw"_s);
        ui.press(u"confirmAccept"_s);
        QTRY_VERIFY(!v.stored(id));
    }

    // The voucher's date is the device's day: 09:00 UTC on 1 March is still 28 February in
    // Honolulu (UTC-10).
    void theDateIsTheDevicesDay()
    {
        const ZoneForTest inZone("Pacific/Honolulu");
        Vouchers v;
        Screen ui(v, u"/vouchers/pv-draft"_s, detailScreen);
        QTRY_COMPARE(textOf(findQuickItem(ui.item(u"infoDate"_s), u"infoValue"_s)), u"2026/02/28"_s);
    }

    // The screens in Arabic: the labels of the chips, the badges and the table.
    void inArabic()
    {
        Vouchers v;
        {
            Screen ui(v, u"/vouchers"_s, listScreen, u"ar"_s, QSize(390, 844));
            QTRY_VERIFY(ui.shown(u"voucherCard_pv-draft"_s));
            QCOMPARE(textOf(ui.item(u"appBarTitle"_s)), u"قائمة القيود"_s);
            QCOMPARE(ui.item(u"typeChip_all"_s)->property("text").toString(), u"عرض الكل"_s);
            QCOMPARE(ui.item(u"statusChip_reversed"_s)->property("text").toString(), u"معكوس"_s);
            QCOMPARE(textOf(findQuickItem(ui.item(u"voucherCard_pv-draft"_s), u"badgeLabel"_s)), u"سند صرف"_s);
        }
        Screen ui(v, u"/vouchers/pv-draft"_s, detailScreen, u"ar"_s, QSize(390, 844));
        QTRY_VERIFY(ui.shown(u"itemsTotals"_s));
        QCOMPARE(textOf(findQuickItem(ui.item(u"itemsTotals"_s), u"accountCell"_s)), u"الإجمالي"_s);
        QCOMPARE(textOf(findQuickItem(ui.item(u"itemsHeader"_s), u"debitCell"_s)), u"مدين"_s);
        QCOMPARE(findQuickItem(ui.item(u"approveButton"_s), u"buttonLabel"_s)->property("text").toString(),
                 u"اعتماد"_s);
    }

    void theLinesNameTheirAccountsInTheScreensLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("accounts");
        QTest::newRow("english") << u"en"_s << QStringList{u"Rent"_s, u"Bank"_s, u"Gone"_s};
        QTest::newRow("arabic") << u"ar"_s << QStringList{u"الإيجار"_s, u"Bank"_s, u"Gone"_s};
    }

    // A line names its account in the screen's language: the account's Arabic name on an Arabic
    // screen where it has one (blank is none), else the name the line was stored with, which
    // also stands for an account that is gone.
    void theLinesNameTheirAccountsInTheScreensLanguage()
    {
        QFETCH(QString, language);
        Vouchers v(
            {{.id = u"v1"_s,
              .number = u"DRAFT-0000000A"_s,
              .lines = {{F::rent, u"Rent"_s, 40, 0}, {F::bank, u"Bank"_s, 0, 30}, {u"gone"_s, u"Gone"_s, 0, 10}}}});
        waitForTask(v.f.db.run([](db::Connection &c) {
            c.execute(u"UPDATE accounts SET name_ar = CASE id WHEN ? THEN 'الإيجار' ELSE '  ' END"_s,
                      db::sqlValues(F::rent));
        }));
        Screen ui(v, u"/vouchers/v1"_s, detailScreen, language, QSize(390, 844));
        QTRY_VERIFY(ui.shown(u"itemsTotals"_s));
        const auto shownAccounts = [&ui] {
            QStringList names;
            for (int i = 0; i < 3; ++i)
                names << textOf(findQuickItem(ui.item(u"voucherLine_%1"_s.arg(i)), u"accountCell"_s));
            return names;
        };
        QFETCH(QStringList, accounts);
        QTRY_COMPARE(shownAccounts(), accounts);
        // A change of language names them again.
        const bool arabic = language == u"ar";
        switchLanguage(v.f.scope, arabic ? u"en"_s : u"ar"_s);
        QTRY_COMPARE(shownAccounts().first(), arabic ? u"Rent"_s : u"الإيجار"_s);
    }

    void everyControlIsNamed_data() { RootWindow::addScreenshotRows(); }

    void everyControlIsNamed()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        Vouchers v;
        for (const auto &[location, screen, ready] : screens()) {
            Screen ui(v, location, screen, language, size);
            QTRY_VERIFY(ui.shown(ready));
            LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
            if (screen == listScreen) {
                ui.press(u"voucherSearchToggle"_s);
                ui.press(u"addVoucherButton"_s);
                QTRY_VERIFY(ui.shown(u"newJournalEntry"_s));
                LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
            }
        }
    }

    void screenshots_data() { RootWindow::addScreenshotRows(); }

    void screenshots()
    {
        LEDROVA_SCREENSHOT_ROW(name, u"vouchers"_s);
        Vouchers v;
        for (const auto &[location, screen, ready] : screens()) {
            Screen ui(v, location, screen, language, size);
            QTRY_VERIFY(ui.shown(ready));
            ui.saveScreenshot(name + (screen == listScreen ? u"-list.png"_s : u"-detail.png"_s), 300);
            if (screen == listScreen) {
                ui.press(u"addVoucherButton"_s);
                QTRY_VERIFY(ui.shown(u"newJournalEntry"_s));
                ui.saveScreenshot(name + u"-new-sheet.png"_s, 400);
            }
        }
    }

private:
    // Each screen's route and the item that shows once it has what it needs.
    static QList<std::tuple<QString, QString, QString>> screens()
    {
        return {{u"/vouchers"_s, listScreen, u"voucherCard_pv-approved"_s},
                {u"/vouchers/pv-approved"_s, detailScreen, u"itemsTotals"_s}};
    }
};

LEDROVA_TEST_MAIN(VoucherScreensTest)
#include "tst_voucher_screens.moc"
