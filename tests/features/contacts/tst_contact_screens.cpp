// The contact list, form and detail in the root window offscreen, over the contacts
// fixture. With LEDROVA_SCREENSHOT_DIR set, screenshots() writes the three screens in English
// and Arabic at both widths there.

#include "contacts_fixture.h"
#include "core/l10n/locale_notifier.h"
#include "core/theme/active_theme.h"
#include "core/theme/font_loader.h"
#include "features/contacts/data/contact_repository.h"
#include "features/contacts/providers/contact_form_controller.h"
#include "features/contacts/providers/contact_list_state.h"
#include "support/accessibility_audit.h"
#include "support/bare_database.h"
#include "support/quick_items.h"
#include "support/root_window.h"
#include "support/test_environment.h"

#include <QSignalSpy>

namespace {

// Drives the contact screens as a user would, by pressing, typing and reading visible text, and
// then checks the database behind them. A test builds its fixture, changes rows where it needs to,
// and only then opens a window at a location on top of it. The window and the test share the
// fixture's scope, so a write made by the test reaches the open page, and a save in the page can
// be read back through the fixture. Screen updates arrive asynchronously, which is why the first
// check after an action usually retries, while later checks on the same state compare at once. One
// test leaves the window out and drives the form's controller directly.
const QString listScreen = QStringLiteral("contactListScreen");
const QString formScreen = QStringLiteral("contactFormScreen");
const QString detailScreen = QStringLiteral("contactDetailScreen");

// The root window at a contact screen over the contacts fixture.
class Screen : public RootWindow
{
public:
    // The contacts fixture must outlive the window, because the window runs on the fixture's
    // scope. Tests therefore declare the fixture first, and C++ destroys the window before it.
    Screen(Contacts &contacts, const QString &location, const QString &screenName,
           const QString &language = QStringLiteral("en"), QSize size = QSize(1280, 844))
    {
        // No tenant address is stored: offline, the statement is never asked of the network.
        contacts.test.connectivity().report({ConnectionKind::none});
        // Connectivity is reported before the window opens, so the page already finds itself
        // offline when it first loads.
        open(contacts.test.scope(), language, size, location, screenName);
    }
    // Closes the window while the fixture's scope still exists; tests that open several windows
    // over one fixture rely on this at the end of each block or loop pass.
    ~Screen() { close(); }
};

// Stores an order for sara and returns only once the insert is done, so a screen opened afterwards
// finds it. Every order gets the same creation time, so tests look orders up by id and not by
// position.
void addOrder(Contacts &c, const char *id, double amount, const char *status)
{
    OrdersCompanion row = OrdersCompanion::insert({.id = QLatin1StringView(id), .orderAmount = amount});
    row.customerId = QStringLiteral("sara");
    row.orderStatus = QLatin1StringView(status);
    row.createdAt = QDateTime(QDate(2026, 12, 1), QTime(9, 30));
    waitForTask(c.db.into(OrdersTable::instance()).insert(row));
}

} // namespace

// The tests lean on a few fixture facts: sara is a customer with phone "0500 111", a balance of 75
// and server id 42; omar is both customer and supplier; lina has no phone. Changing these in the
// fixture changes the expected values here. No rows pass from one test to the next, since each
// builds its own data.
class TestContactScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the other tests and skips them all if it fails. The bundled
    // fonts have to be in place first because text sizes, and with them the measured positions and
    // the screenshots, depend on the font.
    void initTestCase() { QVERIFY(FontLoader::loadBundledFonts()); }

    // The kind chips narrow the list (a second tap clears the kind), the search narrows it
    // within the kind, and the list follows the table.
    void theListFollowsItsChipsAndSearch()
    {
        Contacts c;
        ContactListState &state = c.module.listState();
        // A search is put into the shared list state before the screen exists. No contact matches
        // it, so the four cards expected below appear only if opening the screen clears the old
        // search.
        state.setSearch(QStringLiteral("left from before"));
        Screen ui(c, QStringLiteral("/contacts"), listScreen);
        // Gives the part of each visible card's name after the prefix, which is the contact's id.
        // Being a lambda, it reads the screen afresh on every retry.
        const auto shown = [&ui] { return visibleNamed(ui.screen(), QStringLiteral("contactCard_")); };
        QTRY_COMPARE(shown(), (QStringList{"gulf", "lina", "omar", "sara"}));
        ui.press(QStringLiteral("kindChip_customer"));
        QTRY_COMPARE(shown(), (QStringList{"omar", "sara"}));
        QVERIFY(!ui.item(QStringLiteral("kindChip_all"))->property("checked").toBool());
        // Set on the state directly instead of typed into the field. The customer chip is still
        // on, so the search runs over omar and sara, and "0500" is found in sara's phone number.
        state.setSearch(QStringLiteral("0500"));
        QTRY_COMPARE(shown(), QStringList{"sara"});
        state.setSearch(QString());
        // The search is cleared first, so the return to four cards depends only on the second tap
        // removing the kind.
        ui.press(QStringLiteral("kindChip_customer"));
        QTRY_COMPARE(shown().size(), 4);
        QVERIFY(ui.item(QStringLiteral("kindChip_all"))->property("checked").toBool());
        // Written through the repository and not through the screen: the fifth card shows that the
        // open list watches the table.
        waitForTask(c.contacts.create({.name = "Zed", .isEmployee = true}));
        QTRY_COMPARE(shown().size(), 5);
    }

    // Phone and badges only when there are any; the balance's colour by its sign.
    void aCardShowsWhatItsContactHas()
    {
        Contacts c;
        // The update has to come before the window opens: it gives gulf a negative balance, so one
        // list holds both signs, 75 for sara and -25 here.
        waitForTask(c.contacts.update("gulf", {.name = "Gulf Foods", .isSupplier = true, .balance = -25}));
        Screen ui(c, QStringLiteral("/contacts"), listScreen);
        QTRY_VERIFY(ui.item(QStringLiteral("contactCard_lina")));
        // Looks a part up inside one card, because every card uses the same names for its parts
        // and a search over the whole screen could return another card's phone or balance.
        const auto part = [&ui](const char *card, const char *name) {
            return findQuickItem(ui.item(QLatin1StringView("contactCard_") + QLatin1StringView(card)),
                                 QLatin1StringView(name));
        };
        QVERIFY(!part("lina", "contactPhone")->isVisible());
        QCOMPARE(textOf(part("sara", "contactPhone")), QStringLiteral("0500 111"));
        QCOMPARE(visibleNamed(part("omar", "contactBadges"), QStringLiteral("badge")),
                 (QStringList{"Customer", "Supplier"}));
        QCOMPARE(textOf(part("sara", "contactBalance")), QStringLiteral("75.00"));
        QCOMPARE(part("sara", "contactBalance")->property("color").value<QColor>(), QColor("#388E3C"));
        QCOMPARE(textOf(part("gulf", "contactBalance")), QStringLiteral("-25.00"));
        // The negative colour is read from the active theme, while the positive one above is a
        // fixed value; a change to the theme's error colour needs no change here.
        QCOMPARE(part("gulf", "contactBalance")->property("color").value<QColor>(),
                 c.test.scope().activeTheme().colors().error);
        QCOMPARE(textOf(part("lina", "avatarInitial")), QStringLiteral("L"));
    }

    // Scrolled to its end, the list leaves the last row's balance clear of the add button.
    void theAddButtonLeavesTheLastRowClear_data() { RootWindow::addScreenshotRows(); }
    void theAddButtonLeavesTheLastRowClear()
    {
        // Language and size come from the shared screenshot rows, so the clearance is checked for
        // both reading directions and both widths.
        QFETCH(QString, language);
        QFETCH(QSize, size);
        Contacts c;
        QString last; // "Zed 29", the last by name
        // Thirty more contacts make the list long enough to scroll. The numbers are padded to two
        // digits because names sort as text: unpadded, "Zed 9" would come after "Zed 29" and the
        // last contact created would not be the last row. What create returns is kept as the id
        // that names the card.
        for (int i = 0; i < 30; ++i)
            last = waitForTask(c.contacts.create({.name = QStringLiteral("Zed %1").arg(i, 2, 10, QLatin1Char('0')),
                                                  .isCustomer = true,
                                                  .balance = 1234.5}));
        Screen ui(c, QStringLiteral("/contacts"), listScreen, language, size);
        QTRY_VERIFY(ui.item(QStringLiteral("contactCard_sara")));
        const QString lastCard = QStringLiteral("contactCard_") + last;
        // The scroll is repeated on every retry, since a ListView only estimates its length until
        // the rows near the end exist, and one jump may stop short. The item is tested before its
        // visibility because the card does not exist until the list has built that row.
        QTRY_VERIFY(QMetaObject::invokeMethod(ui.item(QStringLiteral("contactList")), "positionViewAtEnd")
                    && ui.item(lastCard) && ui.item(lastCard)->isVisible());
        // Puts both items into scene coordinates. The balance lies inside a scrolled card and the
        // button outside it, so their own positions cannot be compared.
        const auto sceneRect = [](QQuickItem *item) { return QRectF(item->mapToScene(QPointF()), item->size()); };
        const QRectF button = sceneRect(ui.item(QStringLiteral("addContactButton")));
        QQuickItem *balance = findQuickItem(ui.item(lastCard), QStringLiteral("contactBalance"));
        // Rectangles that only touch along an edge do not count as intersecting, so the balance
        // may end exactly where the button begins.
        QTRY_VERIFY(!sceneRect(balance).intersects(button));
    }

    // A swipe asks first: declining keeps the contact, confirming deletes it with a snack bar.
    void aSwipedCardAsksBeforeDeleting()
    {
        Contacts c;
        Screen ui(c, QStringLiteral("/contacts"), listScreen);
        QTRY_VERIFY(ui.item(QStringLiteral("contactCard_omar")));
        // Emits the card's request directly instead of imitating the swipe, so the test covers
        // what follows a swipe and not the gesture itself.
        QMetaObject::invokeMethod(ui.item(QStringLiteral("contactCard_omar")), "deleteRequested");
        QTRY_COMPARE(textOf(ui.item(QStringLiteral("confirmMessage"))),
                     QStringLiteral("Are you sure you want to delete this contact?"));
        ui.press(QStringLiteral("confirmCancel"));
        // Omar's row exists before and after a correct cancel, so a retrying check would pass at
        // once. The fixed wait gives a wrongly started deletion time to show up.
        QTest::qWait(200);
        QVERIFY(c.row("omar"));
        // Asking again after the cancel also shows that declining once leaves the card able to ask
        // a second time.
        QMetaObject::invokeMethod(ui.item(QStringLiteral("contactCard_omar")), "deleteRequested");
        ui.press(QStringLiteral("confirmAccept"));
        QTRY_VERIFY(!c.row("omar"));
        QTRY_VERIFY(shownSnackTexts(ui.window()->contentItem()).contains(QStringLiteral("Contact deleted")));
        QTRY_VERIFY(!ui.item(QStringLiteral("contactCard_omar")));
    }

    // The name is required (its message goes once one is typed); a balance that is not a
    // plain number is refused under its field and saves nothing; Arabic digits are numbers;
    // the ticked kinds save.
    void theFormCreates()
    {
        Contacts c;
        Screen ui(c, QStringLiteral("/contacts/add"), formScreen);
        ui.press(QStringLiteral("formSaveTop"));
        QTRY_COMPARE(ui.errorOf(QStringLiteral("contactNameField")), QStringLiteral("This field is required"));
        // The message goes as a name is typed.
        ui.editor(QStringLiteral("contactNameField"))->forceActiveFocus();
        // A real key press is sent, which needs the field to hold focus first. It types a capital
        // N and so goes through the same path as a user's typing.
        QTest::keyClick(ui.window(), Qt::Key_N, Qt::ShiftModifier);
        QTRY_COMPARE(ui.errorOf(QStringLiteral("contactNameField")), QString());
        // The spaces around the name and the phone made only of a space are deliberate: the name
        // must be stored as "Nour" and the phone as no value at all, not as an empty text.
        ui.type(QStringLiteral("contactNameField"), QStringLiteral("  Nour "));
        ui.type(QStringLiteral("contactPhoneField"), QStringLiteral(" "));
        ui.press(QStringLiteral("supplierBoxCheck"));
        // "1e3" is here because ordinary number parsing would read it as 1000, and "1,5" because a
        // comma could pass for a decimal separator. The form refuses both just as it refuses
        // "abc".
        for (const QString &junk : {QStringLiteral("abc"), QStringLiteral("1e3"), QStringLiteral("1,5")}) {
            ui.type(QStringLiteral("contactBalanceField"), junk);
            ui.press(QStringLiteral("formSaveTop"));
            QTRY_COMPARE(ui.errorOf(QStringLiteral("contactBalanceField")), QStringLiteral("Enter a number"));
        }
        // Gives a save that should not have happened time to reach the table before the check that
        // no Nour is stored.
        QTest::qWait(50);
        QVERIFY(c.ids(QStringLiteral("Nour"), std::nullopt).isEmpty());
        // Arabic-Indic digits with the Arabic decimal separator behind a plain minus sign; they
        // must be stored as -12.5.
        ui.type(QStringLiteral("contactBalanceField"), QStringLiteral("-١٢٫٥"));
        ui.press(QStringLiteral("formSaveTop"));
        QTRY_COMPARE(c.ids(QStringLiteral("Nour"), std::nullopt).size(), 1);
        // Taking the first id and dereferencing the row rely on the line above, which has waited
        // until exactly one match exists.
        const Contact nour = *c.row(c.ids(QStringLiteral("Nour"), std::nullopt).constFirst());
        QCOMPARE(nour.name, QStringLiteral("Nour"));
        QVERIFY(!nour.phone && !nour.isCustomer && nour.isSupplier && !nour.isEmployee);
        QCOMPARE(nour.balance, -12.5);
    }

    // The edit shows the stored values (the balance as its shortest text); a cleared phone is
    // stored as none; 12.5 is stored as typed.
    void theFormEdits()
    {
        Contacts c;
        Screen ui(c, QStringLiteral("/contacts/edit/sara"), formScreen);
        // The wait is for the stored contact to reach the form. The balance text keeps one
        // decimal, "75.0", unlike the list and the detail, which show two.
        QTRY_COMPARE(ui.editor(QStringLiteral("contactBalanceField"))->property("text").toString(),
                     QStringLiteral("75.0"));
        QCOMPARE(ui.editor(QStringLiteral("contactPhoneField"))->property("text").toString(),
                 QStringLiteral("0500 111"));
        QVERIFY(ui.item(QStringLiteral("customerBoxCheck"))->property("checked").toBool());
        // An emptied field must end up as no phone, which the optional checked below tells apart
        // from an empty text.
        ui.type(QStringLiteral("contactPhoneField"), QString());
        ui.type(QStringLiteral("contactBalanceField"), QStringLiteral("12.5"));
        ui.press(QStringLiteral("formSaveTop"));
        QTRY_COMPARE(c.row("sara")->balance, 12.5);
        QVERIFY(!c.row("sara")->phone);
        // The queued change addresses the contact by its server id, 42, although the screen was
        // opened with the local id "sara".
        QCOMPARE(c.queued().constLast().endpoint, QStringLiteral("/contacts/42"));
    }

    // Built with its repository and language alone: the edit shows the name of the screen's
    // language and saves over the stored contact with its queue row; a balance that is no
    // number saves nothing.
    void theFormAlone()
    {
        BareDatabase bare;
        // Inserted by plain SQL, so nothing enters the sync queue for it. The single queue row
        // expected at the end can then only come from the form's save.
        bare.sql(QStringLiteral("INSERT INTO contacts (id, server_id, name, name_ar, is_customer, balance) "
                                "VALUES ('sara', '42', 'Sara', 'سارة', 1, 75)"));
        BareLanguage arabic(QStringLiteral("ar"));
        ContactRepository contacts(bare.db, bare.queue, bare.clock);
        ContactFormController form(contacts, arabic.locale, nullptr);
        form.setContactId(QStringLiteral("sara"));
        // The contact loads asynchronously after its id is set, so the fields must not be read
        // before the form reports itself loaded.
        QTRY_VERIFY(form.loaded());
        QCOMPARE(form.name(), QStringLiteral("سارة"));
        QCOMPARE(form.balance(), QStringLiteral("75.0"));
        QVERIFY(form.isCustomer());
        // The spy is attached before either save, so its count covers both: 0 after the refused
        // balance, 1 after the accepted one.
        QSignalSpy saved(&form, &ContactFormController::saved);
        waitForTask(form.saveTask(QStringLiteral("Sara"), QString(), QString(), QString(), QString(), true, false,
                                  false, QStringLiteral("abc")));
        QCOMPARE(saved.size(), 0);
        // The arguments are positional: name, then phone, three more texts, the customer, supplier
        // and employee flags, and the balance as typed. The supplier flag is newly set here, which
        // the stored row must show.
        waitForTask(form.saveTask(QStringLiteral(" Sara "), QStringLiteral("0500"), QString(), QString(), QString(),
                                  true, true, false, QStringLiteral("12.5")));
        QCOMPARE(saved.size(), 1);
        const QList<Contact> stored = bare.rows(ContactsTable::instance());
        // Still one row, so the save overwrote the stored contact instead of adding a second.
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().balance, 12.5);
        QVERIFY(stored.first().isSupplier);
        QCOMPARE(stored.first().phone, QStringLiteral("0500"));
        const QList<SyncQueueData> queued = bare.queued();
        QCOMPARE(queued.size(), 1);
        // The queue row carries both ids: the local one to name the entity, and the server's in
        // the endpoint.
        QCOMPARE(queued.first().entityId, QStringLiteral("sara"));
        QCOMPARE(queued.first().endpoint, QStringLiteral("/contacts/42"));
    }

    // An id that matches no contact: "Edit Contact" with empty fields, and Save creates.
    void theFormForAnUnknownIdCreates()
    {
        Contacts c;
        Screen ui(c, QStringLiteral("/contacts/edit/nobody"), formScreen);
        // Save being enabled is awaited before the fields are read, so the empty name is not just
        // one that has yet to load.
        QTRY_VERIFY(ui.item(QStringLiteral("formSaveTop"))->isEnabled());
        QCOMPARE(ui.editor(QStringLiteral("contactNameField"))->property("text").toString(), QString());
        ui.type(QStringLiteral("contactNameField"), QStringLiteral("New"));
        ui.press(QStringLiteral("formSaveTop"));
        QTRY_COMPARE(c.ids(QStringLiteral("New"), std::nullopt).size(), 1);
    }

    // The detail: information rows only when set, the badges, the stored balance while
    // nothing counts, the orders tab with its short numbers; an edit shows on the open page.
    void theDetailShowsTheContact()
    {
        Contacts c;
        // The two ids cover both cases of the short number. The long one is cut to its last eight
        // characters, 5f4a3b2c, and shown in capitals; the five characters of "ab12c" are shown
        // whole.
        addOrder(c, "0f8a2b6c-1d2e-4f3a-9b8c-7d6e5f4a3b2c", 99.5, "completed");
        addOrder(c, "ab12c", 5, "pending");
        Screen ui(c, QStringLiteral("/contacts/detail/sara"), detailScreen);
        // The card is tested for existence first, since it may not have been built yet when the
        // first attempts run.
        QTRY_VERIFY(ui.item(QStringLiteral("contactInfoCard"))
                    && ui.item(QStringLiteral("contactInfoCard"))->isVisible());
        QCOMPARE(textOf(ui.within(QStringLiteral("contactInfoCard"), QStringLiteral("infoName"))),
                 QStringLiteral("Sara"));
        QCOMPARE(visibleNamed(ui.item(QStringLiteral("contactInfoCard")), QStringLiteral("infoRow_")),
                 QStringList{"phone"});
        QCOMPARE(visibleNamed(ui.item(QStringLiteral("infoBadges")), QStringLiteral("badge")), QStringList{"Customer"});
        QTRY_COMPARE(textOf(ui.item(QStringLiteral("summaryBalance"))), QStringLiteral("75.00"));
        // Debits of 0.00 beside a balance of 75.00 show that the balance does not come from
        // voucher lines: there are none, and the stored figure stands in.
        QCOMPARE(textOf(ui.item(QStringLiteral("summaryDebitsAmount"))), QStringLiteral("0.00"));
        QTRY_VERIFY(ui.item(QStringLiteral("tabEmpty")) && ui.item(QStringLiteral("tabEmpty"))->isVisible());

        ui.press(QStringLiteral("ordersTab"));
        QTRY_VERIFY(ui.item(QStringLiteral("orderCard_ab12c")));
        QCOMPARE(textOf(ui.within(QStringLiteral("orderCard_ab12c"), QStringLiteral("orderNumber"))),
                 QStringLiteral("Order #AB12C"));
        QCOMPARE(textOf(ui.within(QStringLiteral("orderCard_0f8a2b6c-1d2e-4f3a-9b8c-7d6e5f4a3b2c"),
                                  QStringLiteral("orderNumber"))),
                 QStringLiteral("Order #5F4A3B2C"));
        // The status by the order pill's labels.
        QCOMPARE(textOf(ui.within(QStringLiteral("orderCard_ab12c"), QStringLiteral("badgeLabel"))),
                 QStringLiteral("Pending"));
        QCOMPARE(textOf(ui.within(QStringLiteral("orderCard_0f8a2b6c-1d2e-4f3a-9b8c-7d6e5f4a3b2c"),
                                  QStringLiteral("badgeLabel"))),
                 QStringLiteral("Completed"));

        // The update names no phone, and it replaces the contact's details instead of merging
        // them. The phone is cleared, so no information row is left at the end.
        waitForTask(c.contacts.update("sara", {.name = "Sara B", .isCustomer = true, .isEmployee = true}));
        QTRY_COMPARE(textOf(ui.within(QStringLiteral("contactInfoCard"), QStringLiteral("infoName"))),
                     QStringLiteral("Sara B"));
        QTRY_COMPARE(visibleNamed(ui.item(QStringLiteral("infoBadges")), QStringLiteral("badge")),
                     (QStringList{"Customer", "Employee"}));
        QCOMPARE(visibleNamed(ui.item(QStringLiteral("contactInfoCard")), QStringLiteral("infoRow_")), QStringList{});
    }

    // A contact whose deletion the server refused for good is back, its detail saying why:
    // withdrawn (asked first), it stays as the server holds it; deleted and refused again, Send
    // Again takes it off again.
    void aRefusedDeletionShowsOnTheContact()
    {
        Contacts c;
        // Brings about a refusal without a server. The deletion first hides the contact while it
        // waits in the queue; every pending queue row is then marked failed with the retry count
        // at its maximum, and the contact can be found again.
        const auto deleteAndRefuse = [&c] {
            waitForTask(c.contacts.deleteContact(QStringLiteral("gulf")));
            QVERIFY(!waitForTask(c.contacts.getById(QStringLiteral("gulf"))));
            waitForTask(c.db.transaction([](db::Connection &connection) {
                for (const db::QueryRow &row :
                     connection.rawSelect(QStringLiteral("SELECT id FROM sync_queue WHERE status = 'pending'"), {}))
                    SyncQueueDao::writeOutcome(connection, row.read<qint64>(QStringLiteral("id")), SyncQueueDao::failed,
                                               QStringLiteral("Has open invoices"), int(SyncQueueDao::maxRetryCount));
            }));
            QVERIFY(waitForTask(c.contacts.getById(QStringLiteral("gulf"))));
        };
        deleteAndRefuse();
        {
            // The block closes this window before the second round deletes the contact again.
            Screen ui(c, QStringLiteral("/contacts/detail/gulf"), detailScreen);
            QTRY_VERIFY(ui.item(QStringLiteral("recordRefusal"))
                        && ui.item(QStringLiteral("recordRefusal"))->isVisible());
            QCOMPARE(textOf(ui.item(QStringLiteral("recordRefusal"))),
                     QStringLiteral("Deletion refused by the server: Has open invoices"));
            ui.press(QStringLiteral("recordWithdraw"));
            ui.press(QStringLiteral("confirmAccept"));
            QTRY_VERIFY(!ui.item(QStringLiteral("recordRefusal"))->isVisible());
            // Withdrawing must leave nothing to send: the contact counts as synced and the queue
            // is empty. The second round therefore starts from a clean queue.
            QVERIFY(waitForTask(c.contacts.getById(QStringLiteral("gulf")))->synced);
            QVERIFY(waitForTask(c.queue.getAll()).isEmpty());
        }
        deleteAndRefuse();
        Screen ui(c, QStringLiteral("/contacts/detail/gulf"), detailScreen);
        QTRY_VERIFY(ui.item(QStringLiteral("recordSendAgain"))
                    && ui.item(QStringLiteral("recordSendAgain"))->isVisible());
        ui.press(QStringLiteral("recordSendAgain"));
        QTRY_VERIFY(!waitForTask(c.contacts.getById(QStringLiteral("gulf"))));
        // Sending again puts the refused deletion back to pending, and that state is what hides
        // the contact.
        QCOMPARE(waitForTask(c.queue.getAll()).constFirst().status, SyncQueueDao::pending);
    }

    // A contact with two names shows the screen's language's one in the list and the detail,
    // and the other once the language changes; one with a single name shows it in both.
    void aContactShowsTheNameOfTheScreensLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("afterSwitch");
        QTest::newRow("English") << "en"
                                 << "Sara"
                                 << "سارة";
        QTest::newRow("Arabic") << "ar"
                                << "سارة"
                                << "Sara";
    }

    void aContactShowsTheNameOfTheScreensLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, shown);
        QFETCH(QString, afterSwitch);
        // Each row starts in one language and switches to the other, so the change is tested in
        // both directions.
        const QString other = language == u"en" ? QStringLiteral("ar") : QStringLiteral("en");
        Contacts c;
        {
            Screen ui(c, QStringLiteral("/contacts"), listScreen, language);
            QTRY_VERIFY(ui.item(QStringLiteral("contactCard_sara")));
            const auto nameOf = [&ui](const char *card) {
                return textOf(findQuickItem(ui.item(QLatin1StringView("contactCard_") + QLatin1StringView(card)),
                                            QStringLiteral("contactName")));
            };
            // Omar has a single name, so he is the control: his card must read the same before and
            // after the switch.
            QCOMPARE(nameOf("sara"), shown);
            QCOMPARE(nameOf("omar"), QStringLiteral("Omar"));
            switchLanguage(c.test.scope(), other);
            QTRY_COMPARE(nameOf("sara"), afterSwitch);
            QCOMPARE(nameOf("omar"), QStringLiteral("Omar"));
            // The language belongs to the scope, which outlives this window, so it is put back
            // before the detail opens and expects the row's first name.
            switchLanguage(c.test.scope(), language);
        }
        Screen ui(c, QStringLiteral("/contacts/detail/sara"), detailScreen, language);
        QTRY_COMPARE(textOf(ui.within(QStringLiteral("contactInfoCard"), QStringLiteral("infoName"))), shown);
        switchLanguage(c.test.scope(), other);
        QTRY_COMPARE(textOf(ui.within(QStringLiteral("contactInfoCard"), QStringLiteral("infoName"))), afterSwitch);
    }

    // The same unknown id that the edit form takes as a new contact gets a not-found notice here,
    // since a detail page has nothing to show without a row.
    void theDetailOfAnUnknownId()
    {
        Contacts c;
        Screen ui(c, QStringLiteral("/contacts/detail/nobody"), detailScreen);
        QTRY_VERIFY(ui.item(QStringLiteral("detailNotFound"))
                    && ui.item(QStringLiteral("detailNotFound"))->isVisible());
    }

    void everyControlIsNamed_data() { RootWindow::addScreenshotRows(); }

    void everyControlIsNamed()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        Contacts c;
        addOrder(c, "order-1", 10, "completed");
        // Each entry names a location, its screen and an item whose visibility tells that the
        // content has loaded. Auditing earlier could pass on a page that is still empty.
        for (const auto &[location, screen, ready] :
             {std::tuple{"/contacts", listScreen, "contactCard_sara"},
              std::tuple{"/contacts/edit/sara", formScreen, "formSaveBottom"},
              std::tuple{"/contacts/detail/sara", detailScreen, "contactInfoCard"}}) {
            Screen ui(c, QLatin1StringView(location), screen, language, size);
            QTRY_VERIFY(ui.item(QLatin1StringView(ready)) && ui.item(QLatin1StringView(ready))->isVisible());
            // The audit starts at the window's content item and not at the contact screen, so the
            // controls around the screen are checked too.
            LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem());
        }
    }

    void screenshots_data() { RootWindow::addScreenshotRows(); }

    void screenshots()
    {
        // The macro supplies the name, language and size used below. The name is the start of the
        // file name, to which each screen adds its own ending, such as "-list.png".
        LEDROVA_SCREENSHOT_ROW(name, QStringLiteral("contacts"));
        Contacts c;
        addOrder(c, "0f8a2b6c-1d2e-4f3a-9b8c-7d6e5f4a3b2c", 99.5, "completed");
        for (const auto &[location, screen, ready, file] :
             {std::tuple{"/contacts", listScreen, "contactCard_sara", "-list.png"},
              std::tuple{"/contacts/edit/sara", formScreen, "formSaveBottom", "-form.png"},
              std::tuple{"/contacts/detail/sara", detailScreen, "contactInfoCard", "-detail.png"}}) {
            Screen ui(c, QLatin1StringView(location), screen, language, size);
            QTRY_VERIFY(ui.item(QLatin1StringView(ready)) && ui.item(QLatin1StringView(ready))->isVisible());
            ui.saveScreenshot(name + QLatin1StringView(file), 300);
        }
    }
};

// The test class is declared in a .cpp file with Q_OBJECT, so the .moc include below has to stay
// for its meta-object code to be compiled.
LEDROVA_TEST_MAIN(TestContactScreens)
#include "tst_contact_screens.moc"
