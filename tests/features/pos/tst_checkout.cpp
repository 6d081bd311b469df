// The checkout's values: the default cash customer, the main cash account among the active
// accounts, what a sale resets and the change of a cash payment.

#include "core/db/app_database.h"
#include "features/pos/pos_module.h"
#include "features/pos/providers/checkout_state.h"
#include "support/test_environment.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct Contacts
{
    TestScope test;
    AppDatabase &db = test.scope().appDatabase();
    CheckoutState &checkout = test.scope().module<PosModule>().checkout();

    void contact(const char *id, const QString &name, bool customer, const QString &nameAr = {})
    {
        ContactsCompanion row = ContactsCompanion::insert({.id = QLatin1StringView(id), .name = name});
        row.isCustomer = customer;
        if (!nameAr.isEmpty())
            row.nameAr = nameAr;
        waitForTask(db.into(db.contacts()).insert(row));
    }

    void account(const char *id, const char *role, bool active)
    {
        AccountsCompanion row = AccountsCompanion::insert({.id = QLatin1StringView(id),
                                                           .code = QLatin1StringView(id),
                                                           .name = QLatin1StringView(id),
                                                           .type = QStringLiteral("asset"),
                                                           .nature = QStringLiteral("debit")});
        row.defaultFor = QLatin1StringView(role);
        row.active = active;
        waitForTask(db.into(db.accounts()).insert(row));
    }
};

} // namespace

class TestCheckout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theDefaultCashCustomer_data()
    {
        // "name" or "!name" for a contact that is no customer; "name|Arabic name" for two names
        QTest::addColumn<QStringList>("customers");
        QTest::addColumn<QString>("chosen"); // empty: none
        QTest::newRow("in capitals") << QStringList{u"Walk-in"_s, u"CASH CUSTOMER"_s} << "CASH CUSTOMER";
        // The shop's cash customer named as the picker's walk-in choice is that customer.
        QTest::newRow("the walk-in customer") << QStringList{u"Ali"_s, u"Walk-in Customer"_s} << "Walk-in Customer";
        QTest::newRow("the walk-in customer in Arabic") << QStringList{u"عميل عابر"_s} << u"عميل عابر"_s;
        QTest::newRow("not a customer") << QStringList{u"!Cash Customer"_s, u"Ali"_s} << QString();
        QTest::newRow("first by name") << QStringList{u"z cash_customer"_s, u"a Cash Customer"_s} << "a Cash Customer";
        QTest::newRow("Arabic") << QStringList{u"عميل نقدي"_s} << u"عميل نقدي"_s;
        // A customer whose English name does not say so, by its Arabic name; shown by the
        // English one on an English screen.
        QTest::newRow("by the Arabic name") << QStringList{u"Ali"_s, u"Counter|عميل نقدي"_s} << u"Counter"_s;
        QTest::newRow("none") << QStringList{u"Ali"_s} << QString();
    }

    void theDefaultCashCustomer()
    {
        QFETCH(QStringList, customers);
        QFETCH(QString, chosen);
        Contacts c;
        int n = 0;
        for (const QString &entry : customers) {
            const QByteArray id = "c" + QByteArray::number(n++);
            const QStringList names = (entry.startsWith(u'!') ? entry.mid(1) : entry).split(u'|');
            c.contact(id.constData(), names.first(), !entry.startsWith(u'!'), names.value(1));
        }
        QSignalSpy walkIn(&c.checkout, &CheckoutState::walkInCustomerChanged);
        const std::optional<Contact> found = waitForTask(c.checkout.defaultCashCustomer());
        QCOMPARE(found ? found->name : QString(), chosen);
        QCOMPARE(c.checkout.walkInCustomerId(), found ? found->id : QString());
        QCOMPARE(walkIn.count(), found ? 1 : 0);
        // The walk-in choice is that customer, or none.
        c.checkout.selectCustomer(u"other"_s, u"Other"_s);
        c.checkout.chooseWalkIn();
        QCOMPARE(c.checkout.selectedCustomerId().value_or(QString()), c.checkout.walkInCustomerId());

        // A sale resets the choices and picks that customer again (none: no customer).
        c.checkout.setPaymentMethod(PaymentMethod::Card);
        c.checkout.setCouponCode(u"SAVE"_s);
        c.checkout.setReceivedAmount(50);
        c.checkout.selectCustomer(u"other"_s, u"Other"_s);
        waitForTask(c.checkout.resetAfterSale());
        QCOMPARE(c.checkout.paymentMethod(), PaymentMethod::Cash);
        QCOMPARE(c.checkout.couponCode(), QString());
        QCOMPARE(c.checkout.receivedAmount(), std::nullopt);
        QCOMPARE(c.checkout.selectedCustomerName().value_or(QString()), chosen);
        QCOMPARE(c.checkout.selectedCustomerId().has_value(), !chosen.isEmpty());
    }

    void theMainCashAccount_data()
    {
        QTest::addColumn<QStringList>("accounts"); // role, with "-" for an inactive account
        QTest::addColumn<QString>("found");
        QTest::newRow("one") << QStringList{u"main_cash"_s, u"bank"_s} << "a0";
        QTest::newRow("the active one") << QStringList{u"-main_cash"_s, u"main_cash"_s} << "a1";
        QTest::newRow("two active: none") << QStringList{u"main_cash"_s, u"main_cash"_s} << QString();
        QTest::newRow("none") << QStringList{u"petty_cash"_s} << QString();
    }

    void theMainCashAccount()
    {
        QFETCH(QStringList, accounts);
        QFETCH(QString, found);
        Contacts c;
        int n = 0;
        for (const QString &role : accounts) {
            const QByteArray id = "a" + QByteArray::number(n++);
            c.account(id.constData(),
                      role.startsWith(u'-') ? role.mid(1).toUtf8().constData() : role.toUtf8().constData(),
                      !role.startsWith(u'-'));
        }
        const std::optional<Account> account = waitForTask(c.checkout.mainCashAccount());
        QCOMPARE(account ? account->id : QString(), found);
        // Read anew at each use: the account a sync put in the place of the found one is seen
        // at once.
        waitForTask(c.db.deleteFrom(c.db.accounts()).where(c.db.accounts().id.equals(found)).go());
        c.account("late", "main_cash", true);
        const std::optional<Account> again = waitForTask(c.checkout.mainCashAccount());
        QCOMPARE(again ? again->id : QString(), accounts.count(u"main_cash"_s) > 1 ? QString() : u"late"_s);
    }

    // The change in cents; short by a cent or more refuses a cash sale; nothing received is
    // the exact amount.
    void changeIsCountedInCents_data()
    {
        QTest::addColumn<std::optional<double>>("received");
        QTest::addColumn<double>("due");
        QTest::addColumn<qint64>("change");
        QTest::addColumn<bool>("isShort");
        QTest::newRow("exact") << std::optional(20.7) << 20.7 << qint64(0) << false;
        QTest::newRow("one cent") << std::optional(100.01) << 100.00 << qint64(1) << false;
        QTest::newRow("short") << std::optional(10.0) << 20.7 << qint64(0) << true;
        QTest::newRow("a cent short") << std::optional(20.69) << 20.7 << qint64(0) << true;
        QTest::newRow("a note") << std::optional(50.0) << 20.7 << qint64(2930) << false;
        QTest::newRow("nothing typed: the exact amount") << std::optional<double>() << 20.7 << qint64(0) << false;
    }

    void changeIsCountedInCents()
    {
        QFETCH(std::optional<double>, received);
        QFETCH(double, due);
        QFETCH(qint64, change);
        QFETCH(bool, isShort);
        Contacts c;
        QSignalSpy changed(&c.checkout, &CheckoutState::changed);
        c.checkout.setReceivedAmount(received);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(c.checkout.changeDue(due).cents(), change);
        QCOMPARE(c.checkout.isReceivedShort(due), isShort);
        c.checkout.setPaymentMethod(PaymentMethod::Card);
        QVERIFY(!c.checkout.isReceivedShort(due));
    }
};

LEDROVA_TEST_MAIN(TestCheckout)
#include "tst_checkout.moc"
