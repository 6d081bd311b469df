// The voucher entry screens (journal entry, quick receipt and quick payment) and their
// account picker in the root window offscreen, over the vouchers fixture. With
// LEDROVA_SCREENSHOT_DIR set, screenshots() writes them in English and Arabic at both widths.

#include "core/l10n/locale_notifier.h"
#include "core/router/router.h"
#include "core/theme/font_loader.h"
#include "features/accounts/accounts_module.h"
#include "features/accounts/providers/account_picker_list.h"
#include "features/accounts/providers/ledger_facts.h"
#include "features/vouchers/providers/journal_entry_controller.h"
#include "features/vouchers/providers/quick_voucher_controller.h"
#include "features/vouchers/providers/voucher_entry_facts.h"
#include "support/accessibility_audit.h"
#include "support/quick_items.h"
#include "support/test_environment.h"
#include "voucher_screen.h"
#include "vouchers_fixture.h"

#include <QAccessible>

using namespace Qt::StringLiterals;
using F = VouchersFixture;

namespace {

const QString journalScreen = u"journalEntryScreen"_s;
const QString receiptScreen = u"quickReceiptScreen"_s;
const QString paymentScreen = u"quickPaymentScreen"_s;

// The fixture's chart with what the entry screens read besides: the roles of Main Cash
// (main_cash) and Bank (bank) unless `withRoles` is false, Arabic names on Main Cash and
// Rent, the heading account "11" above the cash accounts; Amal a customer, Badr a supplier.
// Offline, so every voucher stays on the device.
struct EntryFixture : VouchersFixture
{
    static inline const QString heading = localId("head");

    explicit EntryFixture(bool withRoles = true)
    {
        goOffline();
        addAccount(heading, "11", "Cash and Banks", "debit", 0, false);
        waitForTask(db.transaction([withRoles](db::Connection &c) {
            const AccountsTable &accounts = AccountsTable::instance();
            const auto change = [&](const QString &id, AccountsCompanion row) { c.updateRowById(accounts, id, row); };
            AccountsCompanion headingRow;
            headingRow.isParent = true;
            change(heading, headingRow);
            AccountsCompanion cashRow;
            cashRow.nameAr = u"الصندوق الرئيسي"_s;
            if (withRoles)
                cashRow.defaultFor = u"main_cash"_s;
            change(cash, cashRow);
            AccountsCompanion rentRow;
            rentRow.nameAr = u"الإيجار"_s;
            change(rent, rentRow);
            if (withRoles) {
                AccountsCompanion bankRow;
                bankRow.defaultFor = u"bank"_s;
                change(bank, bankRow);
            }
            ContactsCompanion customer;
            customer.isCustomer = true;
            customer.nameAr = u"أمل"_s;
            c.updateRowById(ContactsTable::instance(), amal, customer);
            ContactsCompanion supplier;
            supplier.isSupplier = true;
            c.updateRowById(ContactsTable::instance(), badr, supplier);
        }));
    }

    QList<VoucherItem> linesOf(const QString &id) { return waitForTask(vouchers.getVoucherItems(id)); }
    Router &router() { return scope.router(); }
    // The voucher whose detail the router shows.
    QString shownVoucherId() { return router().location().mid(QStringLiteral("/vouchers/").size()); }
};

// Keystrokes into a window, one key each (Qt 6.4 has no keyClicks for one); a character
// without a Latin key (an Arabic digit) goes as the text of a key press.
void keyClicks(QWindow *window, const QString &keys)
{
    for (const QChar key : keys) {
        if (key.unicode() < 0x80)
            QTest::keyClick(window, key.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, QString(key), Qt::NoModifier);
    }
}

class EntryScreen : public VoucherScreen
{
public:
    EntryScreen(EntryFixture &f, const QString &location, const QString &screenName, const QString &language = u"en"_s,
                QSize size = QSize(1280, 800)) :
        VoucherScreen(f.scope, location, screenName, language, size)
    {
    }

    // Keystrokes into a field's editor (an LTextField's, or the item itself), as typed.
    void typeKeys(const QString &field, const QString &keys)
    {
        QQuickItem *target = item(field);
        QVERIFY(target);
        if (auto *inner = target->property("editor").value<QQuickItem *>())
            target = inner;
        target->forceActiveFocus();
        QTRY_VERIFY(target->hasActiveFocus());
        keyClicks(window(), keys);
    }
    QString fieldText(const QString &field) const
    {
        QQuickItem *target = item(field);
        if (auto *inner = target->property("editor").value<QQuickItem *>())
            target = inner;
        return target->property("text").toString();
    }
    QString textOf(const QString &name) const
    {
        return item(name) ? item(name)->property("text").toString() : QString();
    }
    bool enabled(const QString &name) const { return item(name) && item(name)->isEnabled(); }
    QStringList shown(const QString &prefix) const { return visibleNamed(window()->contentItem(), prefix); }
    // A quick form with the main cash account chosen, the amount typed and Rent picked.
    QuickVoucherController *fillQuickForm(const QString &amount)
    {
        auto *form = controller<QuickVoucherController>();
        [&] { QTRY_COMPARE(form->cashAccountId(), F::cash); }();
        typeKeys(u"amountEditor"_s, amount);
        pickAccount(u"counterAccount"_s, u"5100"_s);
        return form;
    }

    // Opens the account field's sheet and picks the account with this code.
    void pickAccount(const QString &field, const QString &code)
    {
        press(field);
        press(u"accountPick_"_s + code);
        QTRY_VERIFY(shown(u"accountPick_"_s).isEmpty());
    }
};

} // namespace

class VoucherEntryScreensTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(FontLoader::loadBundledFonts()); }

    // Typed key by key into the quick receipt's field, the text stays as typed; what is no
    // plain number is refused under the field with its reason and never becomes the amount.
    void theAmountFieldRefusesWhatIsNoNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("error");
        QTest::newRow("three decimals") << u"12.345"_s << QString();
        QTest::newRow("a letter") << u"1a2"_s << u"Enter a number"_s;
        QTest::newRow("a comma as the point") << u"1,5"_s << u"Enter a number"_s;
        QTest::newRow("an exponent") << u"1e9"_s << u"Enter a number"_s;
        QTest::newRow("a second point") << u"1.2.3"_s << u"Enter a number"_s;
        QTest::newRow("a sign") << u"-5"_s << u"Must be 0 or more"_s;
        QTest::newRow("Arabic-Indic digits") << u"٥٠٠"_s << QString();
        QTest::newRow("Eastern Arabic-Indic digits") << u"۵۰۰"_s << QString();
    }
    void theAmountFieldRefusesWhatIsNoNumber()
    {
        QFETCH(QString, typed);
        QFETCH(QString, error);
        EntryFixture f;
        EntryScreen ui(f, u"/vouchers/quick-receipt"_s, receiptScreen);
        QTRY_VERIFY(ui.item(u"amountEditor"_s)->hasActiveFocus()); // autofocus
        keyClicks(ui.window(), typed);
        QCOMPARE(ui.fieldText(u"amountEditor"_s), typed);
        auto *form = ui.controller<QuickVoucherController>();
        QCOMPARE(form->amountText(), typed);
        QCOMPARE(form->amountError(), error);
        QCOMPARE(VoucherEntryFacts::amountOf(typed) > 0, error.isEmpty());
    }

    // A row of the account picker: the name in the layout's language, the code cut to three
    // for the avatar, "code - type" and the type's colour.
    void pickerRows_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QVariant>("nameAr");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<QString>("displayName");
        QTest::addColumn<QString>("avatar");
        QTest::addColumn<QString>("colour");
        QTest::newRow("long code") << u"11010"_s << QVariant() << u"asset"_s << false << u"Cash"_s << u"110"_s
                                   << u"#3b82f6"_s;
        QTest::newRow("three characters")
            << u"111"_s << QVariant(u"نقد"_s) << u"liability"_s << false << u"Cash"_s << u"111"_s << u"#ef4444"_s;
        QTest::newRow("Arabic name right to left")
            << u"1101"_s << QVariant(u"نقد"_s) << u"revenue"_s << true << u"نقد"_s << u"110"_s << u"#22c55e"_s;
        QTest::newRow("no Arabic name right to left")
            << u"4"_s << QVariant() << u"expense"_s << true << u"Cash"_s << u"4"_s << u"#f59e0b"_s;
        QTest::newRow("blank Arabic name")
            << u"5"_s << QVariant(u" "_s) << u"equity"_s << true << u"Cash"_s << u"5"_s << u"#8b5cf6"_s;
        QTest::newRow("another type") << u"6"_s << QVariant() << u"memo"_s << false << u"Cash"_s << u"6"_s
                                      << u"#64748b"_s;
    }
    void pickerRows()
    {
        QFETCH(QString, code);
        QFETCH(QVariant, nameAr);
        QFETCH(QString, type);
        QFETCH(bool, rightToLeft);
        QFETCH(QString, displayName);
        QFETCH(QString, avatar);
        QFETCH(QString, colour);
        const QVariantMap row = AccountPickerList::rowOf(u"Cash"_s, nameAr, code, type, rightToLeft);
        QCOMPARE(row.value(u"displayName"_s).toString(), displayName);
        QCOMPARE(row.value(u"avatar"_s).toString(), avatar);
        QCOMPARE(row.value(u"subtitle"_s).toString(), code + u" - "_s + LedgerFacts::typeLabel(type));
        QCOMPARE(row.value(u"colour"_s).value<QColor>().name(), colour);
    }

    // The sheet lists the accounts that take postings (never a heading), live as the query
    // changes; the clear button brings the whole list back; nothing matching shows its text.
    void thePickerSearchesLeafAccounts()
    {
        EntryFixture f;
        EntryScreen ui(f, u"/vouchers/quick-receipt"_s, receiptScreen);
        ui.press(u"counterAccount"_s);
        const QStringList all{u"1111"_s, u"1121"_s, u"1140"_s, u"4100"_s, u"5100"_s, u"5200"_s};
        QTRY_COMPARE(ui.shown(u"accountPick_"_s), all);
        QCOMPARE(ui.textOf(u"leafAccountsNote"_s), u"Only leaf accounts can receive transactions"_s);
        ui.typeKeys(u"accountSearchBar"_s, u"11"_s);
        QTRY_COMPARE(ui.shown(u"accountPick_"_s), (QStringList{u"1111"_s, u"1121"_s, u"1140"_s}));
        ui.typeKeys(u"accountSearchBar"_s, u"x"_s);
        QTRY_VERIFY(ui.item(u"noAccountsFound"_s)->isVisible());
        QVERIFY(ui.shown(u"accountPick_"_s).isEmpty());
        ui.press(u"searchClear"_s);
        QTRY_COMPARE(ui.shown(u"accountPick_"_s), all);
        QCOMPARE(ui.textOf(u"accountAvatar"_s), u"111"_s);
        QCOMPARE(ui.textOf(u"accountPickSubtitle"_s), u"1111 - Asset"_s);
    }

    // A row shows the type in the interface's language; a pick hands on the name as shown
    // (the Arabic one right to left), an account's and a contact's, the contact's following a
    // later change of language; a dismissed sheet changes nothing.
    void aPickGivesTheShownName_data() { RootWindow::addLanguageRows(); }
    void aPickGivesTheShownName()
    {
        QFETCH(QString, language);
        EntryFixture f;
        EntryScreen ui(f, u"/vouchers/quick-receipt"_s, receiptScreen, language);
        auto *form = ui.controller<QuickVoucherController>();
        ui.press(u"counterAccount"_s);
        QTRY_VERIFY(!ui.shown(u"accountPick_"_s).isEmpty());
        // The type in the interface's language too.
        QCOMPARE(ui.textOf(u"accountPickSubtitle"_s), language == u"ar" ? u"1111 - أصول"_s : u"1111 - Asset"_s);
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        QTRY_VERIFY(ui.shown(u"accountPick_"_s).isEmpty());
        QCOMPARE(form->counterAccountId(), QString());
        QCOMPARE(ui.textOf(u"chosenAccount"_s), language == u"ar" ? u"اختر حساب"_s : u"Select Account"_s);

        ui.pickAccount(u"counterAccount"_s, u"5100"_s);
        QCOMPARE(form->counterAccountId(), F::rent);
        const QString shownName = language == u"ar" ? u"الإيجار"_s : u"Rent"_s;
        QCOMPARE(form->counterAccountName(), shownName);
        QCOMPARE(ui.textOf(u"chosenAccount"_s), shownName);

        // A customer with two names: the one of the interface's language, in the row and the field.
        const QString customerName = language == u"ar" ? u"أمل"_s : u"Amal"_s;
        ui.press(u"contactSelector"_s);
        QTRY_VERIFY(ui.item(u"contactPick_Amal"_s));
        QCOMPARE(textOf(findQuickItem(ui.item(u"contactPick_Amal"_s), u"contactPickName"_s)), customerName);
        ui.press(u"contactPick_Amal"_s);
        QTRY_COMPARE(form->contactId(), F::amal);
        QCOMPARE(ui.textOf(u"contactText"_s), customerName);
        // Chosen, it follows a change of language.
        switchLanguage(f.scope, language == u"ar" ? u"en"_s : u"ar"_s);
        QTRY_COMPARE(ui.textOf(u"contactText"_s), language == u"ar" ? u"Amal"_s : u"أمل"_s);
    }

    // By keys alone: Enter opens the account field's sheet, a typed search narrows it, Tab
    // reaches the result and Enter picks it; Escape then leaves the screen.
    void anAccountIsPickedByKeyboard()
    {
        EntryFixture f;
        EntryScreen ui(f, u"/vouchers"_s, u"voucherListScreen"_s);
        QVERIFY(f.router().pushNamed(u"quick-receipt"_s));
        QTRY_VERIFY(ui.item(u"counterAccount"_s));
        auto *form = ui.item(receiptScreen)->findChild<QuickVoucherController *>();
        QVERIFY(form);
        ui.item(u"counterAccount"_s)->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_VERIFY(!ui.shown(u"accountPick_"_s).isEmpty());
        // The sheet gives its search field the keyboard once it has risen.
        QTRY_VERIFY(ui.item(u"accountSearchBar"_s)->hasActiveFocus());
        keyClicks(ui.window(), u"rent"_s);
        QTRY_COMPARE(ui.shown(u"accountPick_"_s), QStringList{u"5100"_s});
        // The clear button, then the one row.
        QTest::keyClick(ui.window(), Qt::Key_Tab);
        QTest::keyClick(ui.window(), Qt::Key_Tab);
        QTRY_VERIFY(ui.item(u"accountPick_5100"_s)->hasActiveFocus());
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_VERIFY(ui.shown(u"accountPick_"_s).isEmpty());
        QCOMPARE(form->counterAccountId(), F::rent);

        QTest::keyClick(ui.window(), Qt::Key_Escape);
        QTRY_COMPARE(f.router().location(), u"/vouchers"_s);
    }

    // A new entry: two empty lines, zero totals, the difference in red, Save disabled.
    void aNewJournalEntryCannotSave()
    {
        EntryFixture f;
        EntryScreen ui(f, u"/vouchers/new"_s, journalScreen);
        QTRY_COMPARE(ui.shown(u"journalLine_"_s), (QStringList{u"0"_s, u"1"_s}));
        QVERIFY(!ui.enabled(u"journalSave"_s));
        // A screen reader hears it as disabled too.
        QAccessibleInterface *save = QAccessible::queryAccessibleInterface(ui.item(u"journalSave"_s));
        QVERIFY(save && save->state().disabled);
        QCOMPARE(ui.textOf(u"totalDebit"_s), u"0.00"_s);
        QCOMPARE(ui.textOf(u"totalCredit"_s), u"0.00"_s);
        QCOMPARE(ui.textOf(u"differenceBadge"_s), u"0.00"_s);
        QCOMPARE(ui.item(u"differenceBadge"_s)->property("color").value<QColor>(), QColor(0xEF4444));
        QVERIFY(ui.shown(u"removeLine_"_s).isEmpty());
        QCOMPARE(ui.textOf(u"chosenAccount"_s), u"Select Account"_s);
        auto *form = ui.controller<JournalEntryController>();
        QCOMPARE(form->firstDate(), QDate(2020, 1, 1));
        QCOMPARE(form->lastDate(), f.http.test->clock().now().date().addDays(365));
    }

    // At phone width the row of voucher types opens at its start in either language (in
    // Arabic at its right end), the chosen Journal chip wholly in sight.
    void theTypeChipsOpenAtTheirStart_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << u"en"_s;
        QTest::newRow("Arabic") << u"ar"_s;
    }
    void theTypeChipsOpenAtTheirStart()
    {
        QFETCH(QString, language);
        EntryFixture f;
        EntryScreen ui(f, u"/vouchers/new"_s, journalScreen, language, QSize(390, 844));
        QTRY_VERIFY(ui.item(u"typeChip_JV"_s) && ui.item(u"typeChip_JV"_s)->width() > 0);
        QQuickItem *chip = ui.item(u"typeChip_JV"_s);
        QQuickItem *row = ui.item(u"voucherTypeChips"_s);
        QVERIFY(row);
        const auto inSight = [&] {
            const QRectF shown = chip->mapRectToItem(row, QRectF(0, 0, chip->width(), chip->height()));
            return shown.left() >= 0 && shown.right() <= row->width();
        };
        QTRY_VERIFY(inSight());
        QVERIFY(chip->property("checked").toBool());
    }

    // Typing keeps what is typed (1 then 2 gives 12); a positive amount on one side empties
    // the other; a balanced entry saves a draft and the detail replaces the form.
    void aBalancedEntrySavesADraft()
    {
        EntryFixture f;
        EntryScreen ui(f, u"/vouchers/new"_s, journalScreen);
        auto *form = ui.controller<JournalEntryController>();
        ui.press(u"typeChip_CV"_s);
        QTRY_COMPARE(form->entry()->type(), u"CV"_s);
        ui.pickAccount(u"lineAccount_0"_s, u"5100"_s);
        ui.pickAccount(u"lineAccount_1"_s, u"1111"_s);
        ui.typeKeys(u"lineCredit_0"_s, u"50"_s);
        ui.typeKeys(u"lineDebit_0"_s, u"1"_s);
        ui.typeKeys(u"lineDebit_0"_s, u"00"_s);
        QCOMPARE(ui.fieldText(u"lineDebit_0"_s), u"100"_s);
        QCOMPARE(ui.fieldText(u"lineCredit_0"_s), QString());
        QCOMPARE(form->entry()->lines().at(0).debit, 100.0);
        QCOMPARE(form->entry()->lines().at(0).credit, 0.0);
        ui.typeKeys(u"lineCredit_1"_s, u"100"_s);
        ui.typeKeys(u"lineDescription_1"_s, u"Float"_s);
        QTRY_COMPARE(ui.textOf(u"differenceBadge"_s), u"Balanced"_s);
        QCOMPARE(ui.textOf(u"totalDebit"_s), u"100.00"_s);
        QVERIFY(ui.enabled(u"journalSave"_s));

        ui.press(u"journalSave"_s);
        QTRY_VERIFY(f.router().location().startsWith(u"/vouchers/"_s) && f.router().location() != u"/vouchers/new"_s);
        QVERIFY(!f.router().canPop()); // going back does not return to the form
        const QString id = f.shownVoucherId();
        const Voucher saved = f.voucher(id);
        QCOMPARE(saved.status, u"draft"_s);
        QCOMPARE(saved.type, u"CV"_s);
        const QList<VoucherItem> lines = f.linesOf(id);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0).accountId, F::rent);
        QCOMPARE(lines.at(0).debit, 100.0);
        QCOMPARE(lines.at(1).credit, 100.0);
        QCOMPARE(lines.at(1).description, std::optional(u"Float"_s));
        QTRY_VERIFY(ui.snacks().contains(u"Voucher saved successfully"_s));
    }

    // With three lines every card can go; removing the first, the cards show the former
    // second and third lines and the remove buttons go.
    void aRemovedLineRematchesTheCards()
    {
        EntryFixture f;
        EntryScreen ui(f, u"/vouchers/new"_s, journalScreen);
        ui.press(u"addLineBottom"_s);
        QTRY_COMPARE(ui.shown(u"removeLine_"_s), (QStringList{u"0"_s, u"1"_s, u"2"_s}));
        ui.pickAccount(u"lineAccount_1"_s, u"5100"_s);
        ui.typeKeys(u"lineDebit_1"_s, u"70"_s);
        ui.typeKeys(u"lineDescription_1"_s, u"Rent"_s);
        ui.pickAccount(u"lineAccount_2"_s, u"1111"_s);
        ui.typeKeys(u"lineCredit_2"_s, u"70.5"_s);
        ui.press(u"removeLine_0"_s);
        QTRY_COMPARE(ui.shown(u"journalLine_"_s), (QStringList{u"0"_s, u"1"_s}));
        QVERIFY(ui.shown(u"removeLine_"_s).isEmpty());
        QCOMPARE(ui.fieldText(u"lineDebit_0"_s), u"70.0"_s);
        QCOMPARE(ui.fieldText(u"lineCredit_0"_s), QString());
        QCOMPARE(ui.fieldText(u"lineDescription_0"_s), u"Rent"_s);
        QCOMPARE(ui.fieldText(u"lineDebit_1"_s), QString());
        QCOMPARE(ui.fieldText(u"lineCredit_1"_s), u"70.5"_s);
        QCOMPARE(ui.fieldText(u"lineDescription_1"_s), QString());
        QCOMPARE(findQuickItem(ui.item(u"lineAccount_0"_s), u"chosenAccount"_s)->property("text").toString(),
                 u"Rent"_s);
        QCOMPARE(findQuickItem(ui.item(u"lineAccount_1"_s), u"chosenAccount"_s)->property("text").toString(),
                 u"Main Cash"_s);
    }

    // A save refused shows its message in red and keeps the form with its input.
    void aRefusedEntryKeepsTheForm_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("thirdLine"); // Rent 100 | Cash credit 60 | no account, credit 40
        QTest::addColumn<QString>("message");
        QTest::newRow("one valid line") << u"en"_s << false << u"Voucher must have at least 2 valid line items"_s;
        QTest::newRow("unbalanced once the lines without account go")
            << u"en"_s << true << u"Voucher must be balanced (debit = credit)"_s;
        QTest::newRow("Arabic, unbalanced") << u"ar"_s << true << u"القيد يجب أن يكون متوازناً (مدين = دائن)"_s;
    }
    void aRefusedEntryKeepsTheForm()
    {
        QFETCH(QString, language);
        QFETCH(bool, thirdLine);
        QFETCH(QString, message);
        EntryFixture f;
        EntryScreen ui(f, u"/vouchers/new"_s, journalScreen, language);
        ui.pickAccount(u"lineAccount_0"_s, u"5100"_s);
        ui.typeKeys(u"lineDebit_0"_s, u"100"_s);
        if (thirdLine) {
            ui.pickAccount(u"lineAccount_1"_s, u"1111"_s);
            ui.typeKeys(u"lineCredit_1"_s, u"60"_s);
            ui.press(u"addLineTop"_s);
            QTRY_VERIFY(ui.item(u"lineCredit_2"_s));
            ui.typeKeys(u"lineCredit_2"_s, u"40"_s);
        } else {
            ui.typeKeys(u"lineCredit_1"_s, u"100"_s);
        }
        QTRY_VERIFY(ui.enabled(u"journalSave"_s));
        ui.press(u"journalSave"_s);
        QTRY_COMPARE(ui.snacks(), QStringList{message});
        QCOMPARE(f.voucherCount(), 0);
        QCOMPARE(f.router().location(), u"/vouchers/new"_s);
        QCOMPARE(ui.fieldText(u"lineDebit_0"_s), u"100"_s);
        QVERIFY(ui.enabled(u"journalSave"_s));
    }

    // A line's amount typed as no plain number is refused under its field with its reason and
    // keeps the entry from being saved, though it balances without it: what was typed is never
    // taken as 0 unsaid. Put right, the entry saves.
    void aLineAmountThatIsNoNumberIsRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("error");
        QTest::newRow("a sign") << u"-5"_s << u"Must be 0 or more"_s;
        QTest::newRow("an exponent") << u"1e9"_s << u"Enter a number"_s;
        QTest::newRow("a comma as the point") << u"1,5"_s << u"Enter a number"_s;
    }
    void aLineAmountThatIsNoNumberIsRefused()
    {
        QFETCH(QString, typed);
        QFETCH(QString, error);
        EntryFixture f;
        EntryScreen ui(f, u"/vouchers/new"_s, journalScreen);
        ui.pickAccount(u"lineAccount_0"_s, u"5100"_s);
        ui.typeKeys(u"lineDebit_0"_s, u"100"_s);
        ui.pickAccount(u"lineAccount_1"_s, u"1111"_s);
        ui.typeKeys(u"lineCredit_1"_s, u"100"_s);
        ui.press(u"addLineTop"_s);
        QTRY_VERIFY(ui.item(u"lineDebit_2"_s));
        ui.pickAccount(u"lineAccount_2"_s, u"5100"_s);
        ui.typeKeys(u"lineDebit_2"_s, typed);
        QCOMPARE(ui.fieldText(u"lineDebit_2"_s), typed);
        QTRY_COMPARE(ui.errorOf(u"lineDebit_2"_s), error);
        QTRY_VERIFY(ui.enabled(u"journalSave"_s));
        ui.press(u"journalSave"_s);
        QTRY_COMPARE(ui.snacks(), QStringList{error});
        QCOMPARE(f.voucherCount(), 0);
        QCOMPARE(ui.fieldText(u"lineDebit_2"_s), typed);

        ui.editor(u"lineDebit_2"_s)->setProperty("text", QString());
        ui.typeKeys(u"lineDebit_2"_s, u"0"_s);
        QTRY_COMPARE(ui.errorOf(u"lineDebit_2"_s), QString());
        ui.press(u"journalSave"_s);
        QTRY_COMPARE(f.voucherCount(), 1);
    }

    // An account chosen without a name shows an empty line, not the placeholder.
    void anAccountWithoutNameShowsAnEmptyLine()
    {
        EntryFixture f;
        EntryScreen ui(f, u"/vouchers/new"_s, journalScreen);
        ui.controller<JournalEntryController>()->chooseAccount(0, F::rent, QString(), u"5100"_s);
        QTRY_COMPARE(findQuickItem(ui.item(u"lineAccount_0"_s), u"chosenAccount"_s)->property("text").toString(),
                     QString());
    }

    // Each quick screen offers its cash-side roles (main cash chosen once found) and books the
    // two lines, written with the names as shown (the Arabic ones right to left).
    void aQuickVoucherBooksTwoLines_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("chips");
        QTest::addColumn<QStringList>("lineNames"); // debited, credited
        QTest::newRow("receipt") << u"/vouchers/quick-receipt"_s << receiptScreen << u"en"_s
                                 << QStringList{u"main_cash"_s, u"bank"_s} << QStringList{u"Main Cash"_s, u"Rent"_s};
        QTest::newRow("payment, Arabic") << u"/vouchers/quick-payment"_s << paymentScreen << u"ar"_s
                                         << QStringList{u"main_cash"_s, u"bank"_s}
                                         << QStringList{u"الإيجار"_s, u"الصندوق الرئيسي"_s};
    }
    void aQuickVoucherBooksTwoLines()
    {
        QFETCH(QString, location);
        QFETCH(QString, screen);
        QFETCH(QString, language);
        QFETCH(QStringList, chips);
        QFETCH(QStringList, lineNames);
        EntryFixture f;
        EntryScreen ui(f, location, screen, language);
        auto *form = ui.controller<QuickVoucherController>();
        QTRY_COMPARE(ui.shown(u"cashChip_"_s), chips);
        QTRY_VERIFY(ui.item(u"cashChip_main_cash"_s)->property("checked").toBool());
        QCOMPARE(ui.textOf(u"cashAccountLine"_s),
                 u"1111 - "_s + (language == u"ar" ? u"الصندوق الرئيسي"_s : u"Main Cash"_s));
        ui.typeKeys(u"amountEditor"_s, u"20"_s);
        QVERIFY(!ui.enabled(u"quickSave"_s)); // no counter account yet
        ui.pickAccount(u"counterAccount"_s, u"5100"_s);
        QTRY_VERIFY(ui.enabled(u"quickSave"_s));
        const QString type = form->voucherType(); // the form is gone once the detail replaces it
        ui.press(u"quickSave"_s);
        QTRY_VERIFY(f.router().location() != location);
        QVERIFY(!f.router().canPop());
        const QString id = f.shownVoucherId();
        QCOMPARE(f.voucher(id).type, type);
        QCOMPARE(f.voucher(id).status, u"draft"_s);
        const QList<VoucherItem> lines = f.linesOf(id);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0).debit, 20.0);
        QCOMPARE(lines.at(1).credit, 20.0);
        QCOMPARE((QStringList{lines.at(0).accountName, lines.at(1).accountName}), lineNames);
        QCOMPARE(f.balance(F::cash), 30.0); // a draft moves nothing
    }

    // A receipt of 500 into the cash account from Rent with a customer chosen and cleared:
    // a draft "RV" without contact, cash debited and Rent credited.
    void aClearedContactIsNotStored()
    {
        EntryFixture f;
        EntryScreen ui(f, u"/vouchers/quick-receipt"_s, receiptScreen);
        QuickVoucherController *form = ui.fillQuickForm(u"500"_s);
        ui.press(u"contactSelector"_s);
        ui.press(u"contactPick_Amal"_s);
        QTRY_COMPARE(form->contactId(), F::amal);
        QCOMPARE(ui.textOf(u"contactText"_s), u"Amal"_s);
        ui.press(u"clearContact"_s);
        QTRY_COMPARE(form->contactId(), QString());
        QCOMPARE(ui.textOf(u"contactText"_s), u"Select Customer"_s);
        ui.press(u"quickSave"_s);
        QTRY_VERIFY(f.router().location() != u"/vouchers/quick-receipt"_s);
        const QString id = f.shownVoucherId();
        const Voucher saved = f.voucher(id);
        QCOMPARE(saved.type, u"RV"_s);
        QCOMPARE(saved.contactId, std::nullopt);
        const QList<VoucherItem> lines = f.linesOf(id);
        QCOMPARE(lines.at(0).accountId, F::cash);
        QCOMPARE(lines.at(0).debit, 500.0);
        QCOMPARE(lines.at(1).accountId, F::rent);
        QCOMPARE(lines.at(1).credit, 500.0);
    }

    // A payment above what the cash account holds, approved at once: the message in red, the
    // form keeps its inputs and nothing is booked, so a corrected save books one voucher.
    void aPaymentAboveTheCashKeepsTheInputs()
    {
        EntryFixture f;
        EntryScreen ui(f, u"/vouchers/quick-payment"_s, paymentScreen);
        QuickVoucherController *form = ui.fillQuickForm(u"500"_s);
        ui.press(u"approveSwitch"_s);
        QTRY_VERIFY(form->approveAtOnce());
        ui.press(u"quickSave"_s);
        QTRY_COMPARE(ui.snacks(), QStringList{u"Cash account balance cannot go negative"_s});
        QCOMPARE(f.voucherCount(), 0); // the refused draft is withdrawn: saving again books one voucher
        QCOMPARE(f.balance(F::cash), 30.0);
        QCOMPARE(f.router().location(), u"/vouchers/quick-payment"_s);
        QCOMPARE(ui.fieldText(u"amountEditor"_s), u"500"_s);
        QCOMPARE(form->counterAccountId(), F::rent);
        QVERIFY(ui.item(u"approveSwitch"_s)->property("checked").toBool());
        QTRY_VERIFY(ui.enabled(u"quickSave"_s));
        form->setAmountText(u"20"_s);
        ui.press(u"quickSave"_s);
        QTRY_COMPARE(f.voucherCount(), 1);
        QTRY_COMPARE(f.balance(F::cash), 10.0);
    }

    // Without the cash-side roles there is no chip, no cash side and no save.
    void noCashSideNoSave()
    {
        EntryFixture f(false);
        EntryScreen ui(f, u"/vouchers/quick-receipt"_s, receiptScreen);
        auto *form = ui.controller<QuickVoucherController>();
        QTRY_VERIFY(form->cashChoices().isEmpty());
        ui.typeKeys(u"amountEditor"_s, u"5"_s);
        ui.pickAccount(u"counterAccount"_s, u"5100"_s);
        QVERIFY(ui.shown(u"cashChip_"_s).isEmpty());
        QVERIFY(!ui.item(u"cashAccountLine"_s)->isVisible());
        QVERIFY(!form->canSave());
        QVERIFY(!ui.enabled(u"quickSave"_s));
    }

    // The main cash account is the cash side once found, also over a chip tapped before;
    // an amount not above 0 is refused under the field until the amount changes.
    void theCashSideAndTheAmountError()
    {
        EntryFixture f;
        QuickVoucherController form(f.vouchers, f.scope.module<AccountsModule>().defaultAccounts(),
                                    f.http.test->clock().now(), nullptr);
        form.setVoucherType(u"PV"_s);
        QTRY_COMPARE(form.cashChoices().size(), 2);
        form.chooseCashAccount(F::bank);
        QCOMPARE(form.cashAccountId(), F::bank);
        QCOMPARE(form.cashAccountLine(), u"1121 - Bank"_s);

        QuickVoucherController early(f.vouchers, f.scope.module<AccountsModule>().defaultAccounts(),
                                     f.http.test->clock().now(), nullptr);
        early.setVoucherType(u"RV"_s);
        QTRY_COMPARE(early.cashAccountId(), F::cash);

        form.chooseCounterAccount(F::rent, u"Rent"_s, u"5100"_s);
        form.setAmountText(u"0"_s);
        QVERIFY(!form.canSave());
        form.save();
        QCOMPARE(form.amountError(), u"Amount must be greater than 0"_s);
        form.setAmountText(u"3"_s);
        QCOMPARE(form.amountError(), QString());
        QVERIFY(form.canSave());
        QCOMPARE(f.voucherCount(), 0);
    }

    // The receipt's picker lists customers, the payment's suppliers, narrowed by the search.
    void thePickerListsItsKind_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("emptyText");
        QTest::newRow("receipt") << u"/vouchers/quick-receipt"_s << receiptScreen << u"Amal"_s
                                 << u"No customers found"_s;
        QTest::newRow("payment") << u"/vouchers/quick-payment"_s << paymentScreen << u"Badr"_s
                                 << u"No suppliers found"_s;
    }
    void thePickerListsItsKind()
    {
        QFETCH(QString, location);
        QFETCH(QString, screen);
        QFETCH(QString, listed);
        QFETCH(QString, emptyText);
        EntryFixture f;
        EntryScreen ui(f, location, screen);
        ui.press(u"contactSelector"_s);
        QTRY_COMPARE(ui.shown(u"contactPick_"_s), QStringList{listed});
        ui.typeKeys(u"contactSearchBar"_s, u"zz"_s);
        QTRY_VERIFY(ui.item(u"noContactsFound"_s)->isVisible());
        QCOMPARE(ui.textOf(u"noContactsFound"_s), emptyText);
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        QTRY_VERIFY(!ui.item(u"noContactsFound"_s) || !ui.item(u"noContactsFound"_s)->isVisible());
        QCOMPARE(ui.controller<QuickVoucherController>()->contactId(), QString());
    }

    void everyControlIsNamed_data() { RootWindow::addScreenshotRows(); }
    void everyControlIsNamed()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        EntryFixture f;
        for (const auto &[location, screen] : screens()) {
            EntryScreen ui(f, location, screen, language, size);
            QTRY_VERIFY(!ui.shown(u"cashChip_"_s).isEmpty() || screen == journalScreen);
            LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
        }
        EntryScreen ui(f, u"/vouchers/quick-receipt"_s, receiptScreen, language, size);
        ui.press(u"counterAccount"_s);
        QTRY_VERIFY(!ui.shown(u"accountPick_"_s).isEmpty());
        LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
    }

    void screenshots_data() { RootWindow::addScreenshotRows(); }
    void screenshots()
    {
        LEDROVA_SCREENSHOT_ROW(name, u"voucher-entry"_s);
        EntryFixture f;
        for (const auto &[location, screen] : screens()) {
            EntryScreen ui(f, location, screen, language, size);
            if (screen == journalScreen) {
                ui.pickAccount(u"lineAccount_0"_s, u"5100"_s);
                ui.typeKeys(u"lineDebit_0"_s, u"120"_s);
            } else {
                QTRY_VERIFY(!ui.shown(u"cashChip_"_s).isEmpty());
                ui.typeKeys(u"amountEditor"_s, u"250"_s);
            }
            ui.saveScreenshot(name + u"-"_s + screen + u".png"_s, 300);
            if (screen == receiptScreen) {
                ui.press(u"counterAccount"_s);
                QTRY_VERIFY(!ui.shown(u"accountPick_"_s).isEmpty());
                ui.saveScreenshot(name + u"-accountPicker.png"_s, 300);
            }
        }
    }

private:
    static QList<std::pair<QString, QString>> screens()
    {
        return {{u"/vouchers/new"_s, journalScreen},
                {u"/vouchers/quick-receipt"_s, receiptScreen},
                {u"/vouchers/quick-payment"_s, paymentScreen}};
    }
};

LEDROVA_TEST_MAIN(VoucherEntryScreensTest)
#include "tst_voucher_entry_screens.moc"
