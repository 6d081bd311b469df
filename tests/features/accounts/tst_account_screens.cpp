// The chart of accounts, the account form, the account detail and the account statement in
// the root window offscreen, over the accounts fixture. With LEDROVA_SCREENSHOT_DIR set,
// screenshots() writes the four screens in English and Arabic at both widths there.

#include "accounts_fixture.h"
#include "core/providers/searched_list.h"
#include "core/providers/statement_range.h"
#include "core/theme/font_loader.h"
#include "features/accounts/accounts_module.h"
#include "features/accounts/data/account_repository.h"
#include "features/accounts/providers/account_form_controller.h"
#include "features/accounts/providers/account_lists.h"
#include "support/accessibility_audit.h"
#include "support/bare_database.h"
#include "support/quick_items.h"
#include "support/root_window.h"
#include "support/test_environment.h"

#include <QSignalSpy>

namespace {

const QString chartScreen = QStringLiteral("accountListScreen");
const QString formScreen = QStringLiteral("accountFormScreen");
const QString detailScreen = QStringLiteral("accountDetailScreen");
const QString statementScreen = QStringLiteral("accountStatementScreen");

// For comparing which rows are shown without depending on the order in which the items are found.
// The order is that of text, so "12" comes before "2".
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// The root window at an account screen over the accounts fixture.
class Screen : public RootWindow
{
public:
    // The window runs on the fixture's own scope, so it reads the same database that the test
    // writes and checks. The fixture must outlive the window, so tests declare it first.
    Screen(AccountsFixture &f, const QString &location, const QString &screenName,
           const QString &language = QStringLiteral("en"), QSize size = QSize(1280, 844))
    {
        open(f.http.scope(), language, size, location, screenName);
    }
    ~Screen() { close(); }

    // Gives only what follows the prefix, so "accountRow_11" is reported as "11". Hidden items are
    // left out.
    QStringList rows(const char *prefix) const { return visibleNamed(screen(), QLatin1StringView(prefix)); }
    // The shown rows as they stand, top to bottom.
    QStringList rowsTopToBottom(const char *prefix) const
    {
        // Items are not necessarily found in the order they are drawn in, so the names are sorted
        // by each item's y position in the scene. A wrong order on the screen then shows up even
        // when the set of rows is right.
        QStringList names = rows(prefix);
        const auto top = [this, prefix](const QString &name) {
            return item(QLatin1StringView(prefix) + name)->mapToScene(QPointF()).y();
        };
        std::sort(names.begin(), names.end(), [&top](const QString &a, const QString &b) { return top(a) < top(b); });
        return names;
    }
    // A choice of one of the form's drop-downs, as the user's pick reports it.
    void choose(const QString &box, int index)
    {
        // Emits the combo box's activated signal by name, which runs the form's handler without
        // opening the popup. A failed check here leaves only this helper, not the test that called
        // it.
        QQuickItem *combo = item(box + QStringLiteral("Combo"));
        QVERIFY(combo);
        QMetaObject::invokeMethod(combo, "activated", Q_ARG(int, index));
    }
};

// The chart screens' own lists, shared for the run, put back as each test starts.
AccountLists &freshLists(AccountsFixture &f)
{
    // A filter or search left over from elsewhere would make the first load show fewer rows than a
    // test expects, so this is called before the window opens. The reference returned lets a test
    // set the search itself.
    AccountLists &lists = f.http.scope().module<AccountsModule>().lists();
    lists.setTypeFilter(QString());
    lists.searched()->setSearch(QString());
    return lists;
}

// Two approved vouchers on Main Cash (a2) against Bank (a3): 100 in, then 30 out.
void addCashVouchers(AccountsFixture &f)
{
    // Both vouchers and their lines are written in one transaction, so a reader can't meet a
    // voucher with only one of its sides.
    waitForTask(f.db.transaction([](db::Connection &c) {
        // The sign of cashIn decides the sides. With 100, Main Cash is debited 100 and Bank
        // credited 100. With -30, Main Cash is credited 30 and Bank debited 30. Each voucher
        // therefore balances.
        const auto voucher = [&c](const char *id, int day, double cashIn) {
            const QString voucherId = QLatin1StringView(id);
            c.into(VouchersTable::instance())
                .insert(VouchersCompanion::insert({.id = voucherId,
                                                   .voucherNumber = voucherId,
                                                   .type = QStringLiteral("RV"),
                                                   .status = QStringLiteral("approved"),
                                                   .description = QStringLiteral("Voucher ") + voucherId,
                                                   .voucherDate = QDateTime(QDate(2026, 3, day), QTime(9, 0))}));
            for (const auto &[suffix, account, debit] :
                 {std::tuple{"-cash", "a2", cashIn > 0}, std::tuple{"-bank", "a3", cashIn < 0}}) {
                VoucherItemsCompanion row = VoucherItemsCompanion::insert({.id = voucherId + QLatin1StringView(suffix),
                                                                           .voucherId = voucherId,
                                                                           .accountId = localId(account),
                                                                           .accountName = ""});
                // The amount is stored without its sign on one side and the other side is 0.0,
                // since the side alone tells the direction.
                row.debit = debit ? std::abs(cashIn) : 0.0;
                row.credit = debit ? 0.0 : std::abs(cashIn);
                c.into(VoucherItemsTable::instance()).insert(row);
            }
        };
        // The days, 2 and 5 March, fix the order of the lines and so the running balance. They
        // also lie outside the April range that the statement test uses to get an empty list.
        voucher("RV-1", 2, 100);
        voucher("PV-1", 5, -30);
    }));
}

} // namespace

// Each test builds the fixture, then a window on it, acts through named items and checks the
// screen or the repository. Loading and saving finish later than the call that starts them, so a
// change that should come is polled with QTRY. A change that must not come can't be polled for, so
// those places wait a short fixed time before they check.
class TestAccountScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs none of the tests when this check fails, so the layout and the screenshots
    // don't fall back on whatever fonts the machine has.
    void initTestCase() { QVERIFY(FontLoader::loadBundledFonts()); }

    // The tree shows the roots only; a row opens one level, a heading without children
    // toggles (its arrow shows) and a leaf opens its detail.
    void theChartOpensOneLevelAtATime()
    {
        AccountsFixture f;
        freshLists(f);
        Screen ui(f, QStringLiteral("/accounts"), chartScreen);
        // By code, whatever the type.
        QTRY_COMPARE(ui.rowsTopToBottom("accountRow_"), (QStringList{"1", "2", "3", "4"}));
        // The badge counts active children only: Assets has Main Cash and Bank, and the inactive
        // Old Bank is not counted. The text is in the badge's first child item.
        QTRY_COMPARE(textOf(findQuickItem(ui.item(QStringLiteral("accountTile_1")), QStringLiteral("childCount"))
                                ->childItems()
                                .constFirst()),
                     QStringLiteral("2"));
        // Equity is a heading with nothing below it, so its badge is hidden instead of showing 0.
        QVERIFY(!findQuickItem(ui.item(QStringLiteral("accountTile_3")), QStringLiteral("childCount"))->isVisible());
        ui.press(QStringLiteral("accountRow_1"));
        // Opening Assets adds 11 and 12 to the four roots. The second press on the same row takes
        // them away again.
        QTRY_COMPARE(sorted(ui.rows("accountRow_")), (QStringList{"1", "11", "12", "2", "3", "4"}));
        ui.press(QStringLiteral("accountRow_1"));
        QTRY_COMPARE(ui.rows("accountRow_").size(), 4);

        QVERIFY(findQuickItem(ui.item(QStringLiteral("accountTile_3")), QStringLiteral("treeArrow"))->isVisible());
        ui.press(QStringLiteral("accountRow_3"));
        // Pressing Equity must not leave the chart. The pause gives a wrong navigation time to
        // happen, as the check right after the press would pass either way.
        QTest::qWait(200);
        QVERIFY(ui.item(chartScreen)->isVisible());

        ui.press(QStringLiteral("accountRow_2"));
        // VAT is below Liabilities, so its row exists only once that heading is open.
        QTRY_VERIFY(ui.item(QStringLiteral("accountRow_21")));
        // The system account: a lock, no edit or delete.
        QVERIFY(findQuickItem(ui.item(QStringLiteral("accountTile_21")), QStringLiteral("systemLock"))->isVisible());
        // The buttons are there for a system account but hidden, so the test asks for their
        // visibility and not for their absence.
        QVERIFY(!ui.item(QStringLiteral("editAccount_21"))->isVisible());
        QVERIFY(!ui.item(QStringLiteral("deleteAccount_21"))->isVisible());
        // Only the roots carry the type badge.
        QCOMPARE(visibleNamed(ui.item(QStringLiteral("accountTile_2")), QStringLiteral("typeBadgeText")).size(), 1);

        // Assets was closed above and has to be opened again before its leaf 11 can be pressed.
        ui.press(QStringLiteral("accountRow_1"));
        ui.press(QStringLiteral("accountRow_11"));
        // The detail screen doesn't exist until the navigation has happened, so the item is tested
        // for null before its visibility is read.
        QTRY_VERIFY(ui.item(detailScreen) && ui.item(detailScreen)->isVisible());
    }

    // Scrolled to its end, the chart leaves the last row's balance clear of the add button.
    void theAddButtonLeavesTheLastRowClear_data() { RootWindow::addScreenshotRows(); }
    void theAddButtonLeavesTheLastRowClear()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        AccountsFixture f;
        freshLists(f);
        // A seed holds only pointers to its texts, so this list owns the bytes and must stay alive
        // and unchanged until the accounts are inserted.
        QList<QByteArray> codes;
        // Thirty more roots, 60 to 89, make the chart longer than the window. They sort after the
        // fixture's own codes, which makes 89 the last row.
        for (int code = 60; code < 90; ++code)
            codes.append(QByteArray::number(code));
        QList<AccountsFixture::Seed> seeds;
        for (const QByteArray &code : codes)
            seeds.append({.id = code.constData(), .code = code.constData(), .name = "Cost", .type = "expense"});
        f.addAccounts(seeds);
        Screen ui(f, QStringLiteral("/accounts"), chartScreen, language, size);
        // The scrolling is part of the polled condition. The rows arrive after the window opens,
        // and a single early call would scroll to the end of a list that is still short or empty.
        QTRY_VERIFY(QMetaObject::invokeMethod(ui.item(QStringLiteral("accountList")), "positionViewAtEnd")
                    && ui.item(QStringLiteral("accountTile_89"))
                    && ui.item(QStringLiteral("accountTile_89"))->isVisible());
        // The balance and the button have different parents, so both rectangles are brought into
        // scene coordinates before they are compared.
        const auto sceneRect = [](QQuickItem *item) { return QRectF(item->mapToScene(QPointF()), item->size()); };
        QQuickItem *balance =
            findQuickItem(ui.item(QStringLiteral("accountTile_89")), QStringLiteral("accountBalance"));
        QTRY_VERIFY(!sceneRect(balance).intersects(sceneRect(ui.item(QStringLiteral("addAccountButton")))));
    }

    // The chips filter the tree and the flat search; a search text, spaces included, turns
    // the body into the flat list of matching active accounts.
    void chipsAndSearch_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("search");
        // The prefix tells which body must be showing: accountRow_ for the tree, accountFlat_ for
        // the search result.
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("all, the tree") << ""
                                       << ""
                                       << "accountRow_" << QStringList{"1", "2", "3", "4"};
        QTest::newRow("liabilities, the tree") << "liability"
                                               << ""
                                               << "accountRow_" << QStringList{"2"};
        QTest::newRow("a name; the inactive one stays out") << ""
                                                            << "Bank"
                                                            << "accountFlat_" << QStringList{"12"};
        // Codes 1, 11 and 12 contain a 1. So does 13, but Old Bank is inactive, and 21 is a
        // liability.
        QTest::newRow("assets holding 1") << "asset"
                                          << "1"
                                          << "accountFlat_" << QStringList{"1", "11", "12"};
        // The search text is not trimmed. Main Cash is the only active name with a space in it, as
        // Old Bank is inactive.
        QTest::newRow("a space is a search") << ""
                                             << " "
                                             << "accountFlat_" << QStringList{"11"};
        QTest::newRow("revenue holding Cash") << "revenue"
                                              << "Cash"
                                              << "accountFlat_" << QStringList{};
    }
    void chipsAndSearch()
    {
        QFETCH(QString, type);
        QFETCH(QString, search);
        QFETCH(QString, prefix);
        QFETCH(QStringList, expected);
        AccountsFixture f;
        AccountLists &lists = freshLists(f);
        Screen ui(f, QStringLiteral("/accounts"), chartScreen);
        // The unfiltered tree must be there before the chip is pressed. Otherwise a later result
        // could be confused with the first load.
        QTRY_COMPARE(ui.rows("accountRow_").size(), 4);
        ui.press(QStringLiteral("typeChip_") + (type.isEmpty() ? QStringLiteral("all") : type));
        QTRY_COMPARE(lists.typeFilter(), type);
        // The text is set on the shared list rather than typed, so the test covers how the screen
        // follows the list and not the search field.
        lists.searched()->setSearch(search);
        // An empty list of rows would match at once, even before the search has run. The empty
        // state with its title is the sign that the result is really in.
        if (expected.isEmpty()) {
            QTRY_VERIFY(ui.item(QStringLiteral("accountsEmpty"))->isVisible());
            QCOMPARE(textOf(findQuickItem(ui.item(QStringLiteral("accountsEmpty")), QStringLiteral("emptyTitle"))),
                     QStringLiteral("No accounts found"));
        } else {
            QTRY_COMPARE(sorted(visibleNamed(ui.screen(), prefix)), expected);
        }
        QCOMPARE(ui.item(QStringLiteral("typeChip_") + (type.isEmpty() ? QStringLiteral("all") : type))
                     ->property("checked")
                     .toBool(),
                 true);
    }

    // Each refusal and the deletion, in the words the user sees.
    void deleting_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("opensParent");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("gone");
        // The user is asked first here as well, and the refusal comes only after accepting. The
        // row stays on the chart.
        QTest::newRow("with sub-accounts")
            << "1" << false << "Cannot delete an account that has sub-accounts. Please delete the sub-accounts first."
            << false;
        QTest::newRow("a heading without any") << "4" << false << "Delete" << true;
        QTest::newRow("a leaf") << "12" << true << "Delete" << true;
    }
    void deleting()
    {
        QFETCH(QString, code);
        QFETCH(bool, opensParent);
        QFETCH(QString, message);
        QFETCH(bool, gone);
        AccountsFixture f;
        freshLists(f);
        Screen ui(f, QStringLiteral("/accounts"), chartScreen);
        QTRY_COMPARE(ui.rows("accountRow_").size(), 4);
        // Bank has no row until Assets is open, so its delete button can't be pressed before that.
        if (opensParent)
            ui.press(QStringLiteral("accountRow_1"));
        ui.press(QStringLiteral("deleteAccount_") + code);
        QTRY_COMPARE(textOf(ui.item(QStringLiteral("confirmMessage"))),
                     QStringLiteral("Are you sure you want to delete this account?"));
        ui.press(QStringLiteral("confirmAccept"));
        QTRY_VERIFY(ui.snacks().contains(message));
        // The row goes away only when the list has reloaded, so this is polled. For the refused
        // account it checks that the row is still there after the message.
        QTRY_COMPARE(ui.rows("accountRow_").contains(code), !gone);
    }

    // A system account is refused before any question.
    void aSystemAccountIsNeverAsked()
    {
        AccountsFixture f;
        freshLists(f);
        Screen ui(f, QStringLiteral("/accounts"), chartScreen);
        QTRY_VERIFY(ui.item(QStringLiteral("accountRow_2")));
        // The delete button of a system account is hidden, so no press can get this far. The test
        // finds the deleter object by name and calls it directly to reach the refusal behind the
        // button.
        QObject *action = ui.screen()->findChild<QObject *>(QStringLiteral("accountDeleter"));
        QVERIFY(action);
        QMetaObject::invokeMethod(action, "deleteAccount", Q_ARG(QQuickItem *, ui.screen()),
                                  Q_ARG(QString, localId("s1")), Q_ARG(bool, true));
        QTRY_VERIFY(ui.snacks().contains(QStringLiteral("Cannot delete a system account.")));
        // The question's item may not exist yet or may exist hidden, and either one means that
        // nothing was asked.
        QVERIFY(!ui.item(QStringLiteral("confirmMessage")) || !ui.item(QStringLiteral("confirmMessage"))->isVisible());
        QVERIFY(f.account(localId("s1"))->active);
    }

    // Both texts are required; the code is stored trimmed; a balance that is not a plain
    // number is refused under its field and saves nothing, Arabic digits are numbers; a type
    // sets its nature; a code taken by an active account is refused.
    void theFormCreates()
    {
        AccountsFixture f;
        Screen ui(f, QStringLiteral("/accounts/add"), formScreen);
        ui.press(QStringLiteral("formSaveTop"));
        // The first error is waited for. Both fields are checked by the same save, so the second
        // error can be read without waiting.
        QTRY_COMPARE(ui.errorOf(QStringLiteral("accountCodeField")), QStringLiteral("Account code is required"));
        QCOMPARE(ui.errorOf(QStringLiteral("accountNameField")), QStringLiteral("Account name is required"));

        ui.type(QStringLiteral("accountCodeField"), QStringLiteral("11"));
        ui.type(QStringLiteral("accountNameField"), QStringLiteral("Sales"));
        ui.press(QStringLiteral("formSaveTop"));
        // Code 11 belongs to the active Main Cash. With both texts filled in the form gets past
        // its field checks, and the refusal comes as a snack instead of an error under a field.
        QTRY_VERIFY(ui.snacks().contains(QStringLiteral("An account with this code already exists")));

        ui.choose(QStringLiteral("typeChoice"), 3);
        // Choice 3 is revenue, as the stored account shows below, and it moves the nature to
        // choice 1, credit, without the user touching that box.
        QTRY_COMPARE(ui.item(QStringLiteral("natureChoiceCombo"))->property("currentIndex").toInt(), 1);
        ui.type(QStringLiteral("accountCodeField"), QStringLiteral("  41 "));
        ui.type(QStringLiteral("openingBalanceField"), QStringLiteral("abc"));
        ui.press(QStringLiteral("formSaveTop"));
        QTRY_COMPARE(ui.errorOf(QStringLiteral("openingBalanceField")), QStringLiteral("Enter a number"));
        // Leaves time for a save that should not have started, so that the account's absence below
        // means something.
        QTest::qWait(50);
        QVERIFY(!waitForTask(f.accounts.getByCode(QStringLiteral("41"))));
        // The code and the name are still in the form from the attempts before, so only the
        // balance needs correcting.
        ui.type(QStringLiteral("openingBalanceField"), QStringLiteral("۲۵۰"));
        ui.press(QStringLiteral("formSaveTop"));
        // Looking up 41 without spaces proves the trimming, since "  41 " was typed.
        QTRY_VERIFY(waitForTask(f.accounts.getByCode(QStringLiteral("41"))));
        const Account sales = *waitForTask(f.accounts.getByCode(QStringLiteral("41")));
        QCOMPARE(sales.type, QStringLiteral("revenue"));
        QCOMPARE(sales.nature, QStringLiteral("credit"));
        QCOMPARE(sales.openingBalance, 250.0);
        // The Arabic name and the parent were left empty and must be stored as absent values, not
        // as empty texts.
        QVERIFY(!sales.nameAr && !sales.parentId);
    }

    // A stored type outside the five shows no choice: the save says the type is required and
    // writes nothing until one is chosen.
    void theFormRequiresAType()
    {
        AccountsFixture f;
        // The fixture writes to the table directly, which is how an account gets a type that the
        // form doesn't offer.
        f.addAccounts({{.id = "m1", .code = "70", .name = "Memo", .type = "memo"}});
        Screen ui(f, QStringLiteral("/accounts/edit/") + localId("m1"), formScreen);
        // The stored values must have arrived before anything is typed, so that the load can't
        // come after the new name.
        QTRY_COMPARE(ui.editor(QStringLiteral("accountCodeField"))->property("text").toString(), QStringLiteral("70"));
        QQuickItem *typeError = ui.item(QStringLiteral("typeChoiceError"));
        // The missing type is not reported on opening, only once a save is tried.
        QVERIFY(!typeError->isVisible());
        ui.type(QStringLiteral("accountNameField"), QStringLiteral("Memo 2"));
        ui.press(QStringLiteral("formSaveTop"));
        QTRY_VERIFY(typeError->isVisible());
        QCOMPARE(typeError->property("text").toString(), QStringLiteral("Account type is required"));
        QTest::qWait(200);
        // The changed name must not be stored either: a refused save writes no part of the form.
        QCOMPARE(f.account(localId("m1"))->name, QStringLiteral("Memo"));

        ui.choose(QStringLiteral("typeChoice"), 4);
        // Choosing a type removes the error at once, before the next save. Choice 4 is expense, as
        // the stored type shows afterwards.
        QTRY_VERIFY(!typeError->isVisible());
        ui.press(QStringLiteral("formSaveTop"));
        QTRY_COMPARE(f.account(localId("m1"))->name, QStringLiteral("Memo 2"));
        QCOMPARE(f.account(localId("m1"))->type, QStringLiteral("expense"));
    }

    // The parents offered: the heading accounts of the type, never the account itself nor
    // one below it; a change of type empties the parent.
    void theFormOffersParents_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QStringList>("expected");
        // The first choice stands for no parent, and the others are labelled with code and name.
        // Main Cash has the right type but is not a heading, so it is missing.
        QTest::newRow("a leaf under Assets") << "a3" << QStringList{"None (Root Account)", "1 - Assets", "14 - Stores"};
        // Assets can't be offered to itself, and Stores lies below it, so choosing either would
        // make a cycle. Only the root choice remains.
        QTest::newRow("Assets itself") << "a1" << QStringList{"None (Root Account)"};
        QTest::newRow("Stores, below Assets") << "h1" << QStringList{"None (Root Account)", "1 - Assets"};
    }
    void theFormOffersParents()
    {
        QFETCH(QString, account);
        QFETCH(QStringList, expected);
        AccountsFixture f;
        // Stores is added as a second asset heading below Assets. Without it no row would tell
        // "the account itself" apart from "an account below it".
        f.addAccounts(
            {{.id = "h1", .code = "14", .name = "Stores", .type = "asset", .parent = "a1", .isParent = true}});
        Screen ui(f, QStringLiteral("/accounts/edit/") + localId(account.toLatin1().constData()), formScreen);
        // The save button becomes usable when the account is loaded, and until then the choices
        // are not those of this account.
        QTRY_VERIFY(ui.item(QStringLiteral("formSaveTop"))->isEnabled());
        QQuickItem *parents = ui.item(QStringLiteral("parentChoiceCombo"));
        const auto shown = [parents] {
            QStringList labels;
            for (const QVariant &option : parents->property("model").toList())
                labels << option.toMap().value(QStringLiteral("label")).toString();
            return labels;
        };
        QTRY_COMPARE(shown(), expected);
        // Choice 1 is another type than asset, so the parents on offer change and the stored
        // parent a1 no longer fits. The box must fall back to entry 0, the root choice.
        ui.choose(QStringLiteral("typeChoice"), 1);
        QTRY_COMPARE(parents->property("currentIndex").toInt(), 0);
    }

    // Built with its repository and language alone: the parents are named in the screen's
    // language, a code taken already is refused and writes nothing, and a new account is
    // stored under its parent with its queue row.
    void theFormAlone()
    {
        BareDatabase bare;
        // The one heading is inserted with plain SQL, so it leaves nothing in the sync queue and
        // the later counts start at zero.
        bare.sql(QStringLiteral("INSERT INTO accounts (id, code, name, name_ar, type, nature, is_parent) "
                                "VALUES ('assets', '1', 'Assets', 'الأصول', 'asset', 'debit', 1)"));
        BareLanguage arabic(QStringLiteral("ar"));
        AccountRepository accounts(bare.db, bare.queue, bare.clock);
        AccountFormController form(accounts, arabic.locale, nullptr);
        // Two choices are expected, the root and Assets. The list is loaded after the controller
        // is built, so the test waits for it before choosing a parent.
        QTRY_COMPARE(form.parentChoices().size(), 2);
        QCOMPARE(form.parentChoices().last().toMap().value(QStringLiteral("label")).toString(),
                 QStringLiteral("1 - الأصول"));
        form.setParentId(QStringLiteral("assets"));
        // The spy is attached before the first save, so the single signal counted below also shows
        // that the refused save didn't report success.
        QSignalSpy saved(&form, &AccountFormController::savedAccount);
        // The arguments are code, name, Arabic name and opening balance, all as text. Code 1 is
        // already that of Assets.
        waitForTask(form.saveTask(QStringLiteral("1"), QStringLiteral("Cash"), QString(), QStringLiteral("0")));
        QCOMPARE(form.failure(), QStringLiteral("An account with this code already exists"));
        QVERIFY(bare.queued().isEmpty());
        // The same controller can be used again after a failure and keeps the parent set earlier.
        // The spaces around 11 are trimmed, so the lookup by "11" finds the account.
        waitForTask(form.saveTask(QStringLiteral(" 11 "), QStringLiteral("Cash"), QString(), QStringLiteral("50")));
        QCOMPARE(saved.size(), 1);
        const std::optional<Account> cash = waitForTask(accounts.getByCode(QStringLiteral("11")));
        QVERIFY(cash);
        QCOMPARE(cash->parentId, QStringLiteral("assets"));
        QCOMPARE(cash->openingBalance, 50.0);
        QCOMPARE(bare.queued().size(), 1);
    }

    // The edit shows the stored values; a system account shows its banner and cannot save.
    void theFormEdits()
    {
        // The first window is in a block of its own, so it is closed before the second one opens
        // on the same scope.
        AccountsFixture f;
        {
            Screen ui(f, QStringLiteral("/accounts/edit/") + localId("a2"), formScreen);
            QTRY_COMPARE(ui.editor(QStringLiteral("accountCodeField"))->property("text").toString(),
                         QStringLiteral("11"));
            QCOMPARE(ui.editor(QStringLiteral("openingBalanceField"))->property("text").toString(),
                     QStringLiteral("0.0"));
            QVERIFY(!ui.item(QStringLiteral("systemBanner"))->isVisible());
            ui.type(QStringLiteral("accountNameField"), QStringLiteral("Cash Box"));
            ui.press(QStringLiteral("formSaveTop"));
            QTRY_COMPARE(f.account(localId("a2"))->name, QStringLiteral("Cash Box"));
            // Updating an account overwrites the fields it is not given with null. The form shows
            // only some change of name here, so it has to hand the stored role and parent back, or
            // saving would take both from Main Cash.
            QCOMPARE(f.account(localId("a2"))->defaultFor, std::optional<QString>(QStringLiteral("main_cash")));
            QCOMPARE(f.account(localId("a2"))->parentId, std::optional<QString>(localId("a1")));
        }
        Screen ui(f, QStringLiteral("/accounts/edit/") + localId("s1"), formScreen);
        QTRY_VERIFY(ui.item(QStringLiteral("systemBanner"))->isVisible());
        // The form of a system account opens for reading, and both save buttons have to be off,
        // the one at the top and the one at the bottom.
        QVERIFY(!ui.item(QStringLiteral("formSaveTop"))->isEnabled());
        QVERIFY(!ui.item(QStringLiteral("formSaveBottom"))->isEnabled());
    }

    // What the detail shows of each kind of account.
    void theDetail_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QStringList>("indicators");
        QTest::addColumn<QString>("roleText");
        QTest::addColumn<bool>("editable");
        QTest::newRow("main cash") << "a2"
                                   << "main_cash" << QStringList{"Kind", "Role"} << "Default For: Main Cash" << true;
        // A role without a label of its own is shown by its stored key, so the user still sees
        // that there is one.
        QTest::newRow("a role outside the eight")
            << "a3"
            << "vat_input" << QStringList{"Kind", "Role"} << "Default For: vat_input" << true;
        // A role stored as empty text counts as none, so the role indicator must not appear with
        // nothing after it.
        QTest::newRow("an empty role") << "a3"
                                       << "" << QStringList{"Kind"} << "" << true;
        QTest::newRow("a system account") << "s1"
                                          << "" << QStringList{"Kind", "System"} << "" << false;
    }
    void theDetail()
    {
        QFETCH(QString, account);
        QFETCH(QString, role);
        QFETCH(QStringList, indicators);
        QFETCH(QString, roleText);
        QFETCH(bool, editable);
        AccountsFixture f;
        const QString id = localId(account.toLatin1().constData());
        // The role is written to the table before the window opens, which lets a row use values
        // that the form might not offer. It also replaces the role main_cash that a2 has from the
        // fixture.
        waitForTask(f.db.transaction([id, role](db::Connection &c) {
            AccountsCompanion row;
            row.defaultFor = role;
            c.updateRowById(AccountsTable::instance(), id, row);
        }));
        Screen ui(f, QStringLiteral("/accounts/detail/") + id, detailScreen);
        QTRY_VERIFY(ui.item(QStringLiteral("accountInfoCard"))
                    && ui.item(QStringLiteral("accountInfoCard"))->isVisible());
        // The indicators are compared as a list, so their order counts along with their number.
        QCOMPARE(visibleNamed(ui.item(QStringLiteral("accountIndicators")), QStringLiteral("indicator")), indicators);
        if (!roleText.isEmpty())
            QCOMPARE(textOf(ui.item(QStringLiteral("roleText"))), roleText);
        QCOMPARE(ui.item(QStringLiteral("accountEditButton"))->isVisible(), editable);
        // The fixture stores every account with the nature debit, including the liability s1, so
        // this text is the same for each row. No vouchers are added here, so the balance is 0.00.
        QCOMPARE(textOf(ui.item(QStringLiteral("natureText"))), QStringLiteral("Debit"));
        QCOMPARE(textOf(ui.item(QStringLiteral("currentBalance"))), QStringLiteral("0.00"));
    }

    // The statement: the route's title (else "Statement"), the four figures of the local
    // lines, one row per line; a range without lines and without a server shows none.
    void theStatement()
    {
        AccountsFixture f;
        addCashVouchers(f);
        StatementRange &range = f.http.scope().module<AccountsModule>().statementRange();
        // The range lives in the module and not in the screen, so it is cleared before the window
        // opens. A range left in it would hide the March lines.
        range.clear();
        {
            Screen ui(f, QStringLiteral("/accounts/") + localId("a2") + QStringLiteral("/statement"), statementScreen);
            // The closing figure is 0 + 100 - 30 = 70. It is polled, and the other three figures
            // are read once it is right.
            QTRY_COMPARE(textOf(ui.item(QStringLiteral("closingTotal"))), QStringLiteral("70.00"));
            QCOMPARE(textOf(ui.item(QStringLiteral("openingTotal"))), QStringLiteral("0.00"));
            QCOMPARE(textOf(ui.item(QStringLiteral("debitTotal"))), QStringLiteral("100.00"));
            QCOMPARE(textOf(ui.item(QStringLiteral("creditTotal"))), QStringLiteral("30.00"));
            QCOMPARE(sorted(ui.rows("statementEntry_")), (QStringList{"0", "1"}));
            // Each line shows its one side ("-" where hidden) and the balance after it.
            QStringList lines;
            for (const QString &row : sorted(ui.rows("statementEntry_"))) {
                QQuickItem *card = ui.item(QStringLiteral("statementEntry_") + row);
                // A label on the unused side is still there but hidden, and its text would look
                // like a real amount. Turning it into "-" lets one string check both the amounts
                // and which side is shown.
                const auto shown = [card](const QString &name) {
                    QQuickItem *label = findQuickItem(card, name);
                    return label->isVisible() ? textOf(label) : QStringLiteral("-");
                };
                lines << shown(QStringLiteral("entryDebit")) + u'/' + shown(QStringLiteral("entryCredit")) + u' '
                        + shown(QStringLiteral("entryBalance"));
            }
            // The balance runs from line to line: 0 + 100 = 100, then 100 - 30 = 70, which is also
            // the closing figure.
            QCOMPARE(lines, (QStringList{"100.00/- Balance: 100.00", "-/30.00 Balance: 70.00"}));
            QCOMPARE(ui.window()->property("title").isValid(), true);
            QVERIFY(!ui.item(QStringLiteral("rangeClearButton"))->isVisible());
            // Setting the range on the shared object makes the open screen reload. No voucher
            // falls on these two April days, so the list is replaced by the empty state.
            range.setRange(QDate(2026, 4, 1), QDate(2026, 4, 2));
            QTRY_VERIFY(ui.item(QStringLiteral("statementEmpty"))->isVisible());
            QVERIFY(ui.item(QStringLiteral("rangeClearButton"))->isVisible());
            QCOMPARE(textOf(ui.item(QStringLiteral("rangeButton"))),
                     StatementRange::textOf(QDate(2026, 4, 1), QDate(2026, 4, 2)));
            ui.press(QStringLiteral("rangeClearButton"));
            // Clearing the range brings both lines back without the screen being opened again.
            QTRY_COMPARE(sorted(ui.rows("statementEntry_")), (QStringList{"0", "1"}));
            // Either order gives the same range; a pair missing a day leaves it as it was.
            range.setRange(QDate(2026, 4, 2), QDate(2026, 4, 1));
            QCOMPARE(range.range(), LocalDayRange::of(QDate(2026, 4, 1), QDate(2026, 4, 2)));
            // An invalid day is ignored together with its partner, so 3 April doesn't become the
            // new end of the range.
            range.setRange(QDate(), QDate(2026, 4, 3));
            QCOMPARE(range.range(), LocalDayRange::of(QDate(2026, 4, 1), QDate(2026, 4, 2)));
            range.clear();
            QVERIFY(!range.hasRange());
        }
    }

    // From the detail, "View Transactions" opens the statement under the account's name.
    void theDetailOpensTheStatement()
    {
        AccountsFixture f;
        Screen ui(f, QStringLiteral("/accounts/detail/") + localId("a2"), detailScreen);
        ui.press(QStringLiteral("viewTransactionsButton"));
        // The statement screen is created by the navigation, so its item may still be null while
        // this polls.
        QTRY_VERIFY(ui.item(statementScreen) && ui.item(statementScreen)->isVisible());
        QCOMPARE(ui.item(statementScreen)->property("title").toString(), QStringLiteral("Main Cash"));
    }

    // A change of an account the server refused for good shows on its row of the chart and on
    // its detail, in the screen's language; withdrawn from the detail (asked first), a refused
    // creation takes the account off the device, an update or a deletion leaves it as the
    // server holds it; nothing of it stays in the queue.
    void aRefusedChangeShowsOnTheChartAndTheDetail_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("refusal");
        // A creation needs a code that is not on the chart, so it uses 5. The other two rows act
        // on Revenue, which has the code 4.
        QTest::newRow("created") << "create"
                                 << "5"
                                 << "en" << QSize(1280, 844) << "Refused by the server: Code taken";
        // The sentence around it is translated, but the server's own reason is shown as it came.
        QTest::newRow("updated") << "update"
                                 << "4"
                                 << "ar" << QSize(390, 844) << "رفضه الخادم: Code taken";
        QTest::newRow("deleted") << "delete"
                                 << "4"
                                 << "en" << QSize(390, 844) << "Deletion refused by the server: Code taken";
    }
    void aRefusedChangeShowsOnTheChartAndTheDetail()
    {
        QFETCH(QString, operation);
        QFETCH(QString, code);
        QFETCH(QString, language);
        QFETCH(QSize, size);
        QFETCH(QString, refusal);
        AccountsFixture f;
        freshLists(f);
        // Serves both the creation and the update. It carries the row's code, so the tile is found
        // under that code afterwards, whichever of the two ran.
        const AccountInput heading{.code = code,
                                   .name = QStringLiteral("Sales"),
                                   .type = QStringLiteral("revenue"),
                                   .nature = QStringLiteral("credit"),
                                   .isParent = true};
        // Stays Revenue for an update or a deletion, and a creation replaces it with the id of the
        // new account.
        QString id = localId("r1");
        if (operation == QStringLiteral("create"))
            id = waitForTask(f.accounts.create(heading));
        else if (operation == QStringLiteral("update"))
            waitForTask(f.accounts.update(id, heading));
        else
            waitForTask(f.accounts.deleteAccount(id));
        // Plays the part of a push that failed for good: the queued change is marked failed with
        // the server's reason and its retry count is set to the maximum. No request to a server is
        // needed.
        waitForTask(f.db.transaction([](db::Connection &c) {
            for (const SyncQueueData &row : c.select(SyncQueueTable::instance()).get())
                SyncQueueDao::writeOutcome(c, row.id, SyncQueueDao::failed, QStringLiteral("Code taken"),
                                           int(SyncQueueDao::maxRetryCount));
        }));
        {
            Screen ui(f, QStringLiteral("/accounts"), chartScreen, language, size);
            const QString tile = QStringLiteral("accountTile_") + code;
            // For the deletion this also checks that the account still has its tile, although the
            // delete was written on the device. Without the tile the user would have no place on
            // the chart to see the refusal.
            QTRY_VERIFY(ui.within(tile, QStringLiteral("recordRefusal"))
                        && ui.within(tile, QStringLiteral("recordRefusal"))->isVisible());
            QCOMPARE(textOf(ui.within(tile, QStringLiteral("recordRefusal"))), refusal);
        }
        Screen ui(f, QStringLiteral("/accounts/detail/") + id, detailScreen, language, size);
        QTRY_VERIFY(ui.within(detailScreen, QStringLiteral("recordWithdraw"))
                    && ui.within(detailScreen, QStringLiteral("recordWithdraw"))->isVisible());
        QCOMPARE(textOf(ui.within(detailScreen, QStringLiteral("recordRefusal"))), refusal);
        // The button is looked up inside the detail screen, so one with the same name elsewhere in
        // the window can't be pressed by mistake.
        ui.press(ui.within(detailScreen, QStringLiteral("recordWithdraw")));
        QTRY_VERIFY(ui.item(QStringLiteral("confirmAccept")));
        ui.press(QStringLiteral("confirmAccept"));
        // Withdrawing runs after the confirmation and finishes later. An empty queue is the sign
        // that it is done, so the account is read only after this.
        QTRY_VERIFY(f.queued().isEmpty());
        const std::optional<Account> kept = waitForTask(f.accounts.getById(id));
        QCOMPARE(kept.has_value(), operation != QStringLiteral("create"));
        if (kept) {
            // With the refused change gone nothing is left to send, so the account counts as
            // synced again. A withdrawn creation has no account to check, which is why this
            // depends on one being found.
            QVERIFY(kept->synced);
            QTRY_VERIFY(!ui.within(detailScreen, QStringLiteral("recordRefusal"))->isVisible());
        }
    }

    // Supplies the language and size columns that the test fetches, so the names are checked in
    // each combination and not just in the default window.
    void everyControlIsNamed_data() { RootWindow::addScreenshotRows(); }

    void everyControlIsNamed()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        AccountsFixture f;
        freshLists(f);
        addCashVouchers(f);
        for (const auto &[location, screen, ready] : screens()) {
            Screen ui(f, location, screen, language, size);
            // The audit walks the items that exist at that moment. Waiting for the ready item
            // keeps it from passing on a screen whose content hasn't arrived.
            QTRY_VERIFY(ui.item(ready) && ui.item(ready)->isVisible());
            // Starts from the window's root item, so controls around the screen are covered along
            // with those inside it.
            LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
        }
    }

    void screenshots_data() { RootWindow::addScreenshotRows(); }

    void screenshots()
    {
        // The macro also provides the name, language and size used below, so there is no QFETCH
        // for them.
        LEDROVA_SCREENSHOT_ROW(name, QStringLiteral("accounts"));
        AccountsFixture f;
        freshLists(f);
        addCashVouchers(f);
        // The names are matched to the screens by position alone. A change to the order or number
        // of entries in screens() has to be made here too, or a picture is saved under the wrong
        // name.
        const QStringList files{"-chart.png", "-form.png", "-detail.png", "-statement.png"};
        qsizetype i = 0;
        for (const auto &[location, screen, ready] : screens()) {
            Screen ui(f, location, screen, language, size);
            QTRY_VERIFY(ui.item(ready) && ui.item(ready)->isVisible());
            // Opens Assets so that the picture shows a second level of the tree and not just the
            // roots.
            if (screen == chartScreen)
                ui.press(QStringLiteral("accountRow_1"));
            ui.saveScreenshot(name + files.at(i++), 300);
        }
    }

private:
    // Each screen's route and the item that shows once it has what it needs.
    static QList<std::tuple<QString, QString, QString>> screens()
    {
        // Main Cash is used for the last three because it has a parent, a role and, once the
        // vouchers are added, lines in its statement. Each ready item belongs to its screen's
        // content, so seeing it means more than that the screen was opened.
        return {{QStringLiteral("/accounts"), chartScreen, QStringLiteral("accountRow_1")},
                {QStringLiteral("/accounts/edit/") + localId("a2"), formScreen, QStringLiteral("formSaveBottom")},
                {QStringLiteral("/accounts/detail/") + localId("a2"), detailScreen, QStringLiteral("accountInfoCard")},
                {QStringLiteral("/accounts/") + localId("a2") + QStringLiteral("/statement"), statementScreen,
                 QStringLiteral("statementTotals")}};
    }
};

LEDROVA_TEST_MAIN(TestAccountScreens)
#include "tst_account_screens.moc"
