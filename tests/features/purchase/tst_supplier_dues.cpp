// Supplier dues and payments from the ledger: per supplier and in total, one supplier's
// transactions with running balances over invoices, payments, a reversal and drafts, a
// supplier netted across the receivable and payable accounts, and
// payments approved at once or left as drafts, never half booked.

#include "features/vouchers/data/voucher_errors.h"
#include "purchase_ledger_fixture.h"
#include "support/task_outcome.h"

namespace {

using F = PurchaseLedgerFixture;

const QString badr = QStringLiteral("supplier-b");
const QString coast = QStringLiteral("supplier-c");
const QString ghost = QStringLiteral("ghost");

QDateTime day(int month, int dayOfMonth)
{
    return QDateTime(QDate(2026, month, dayOfMonth), QTime(9, 0));
}

// A bought-on-credit voucher of `amount` for `contact`, approved.
QString invoice(F &f, const std::optional<QString> &contact, double amount, const QDateTime &date,
                const QString &type = QStringLiteral("PV"))
{
    const QString id = waitForTask(
        f.vouchers().create(QStringLiteral("Goods"),
                            {{.accountId = F::inventory, .accountName = QStringLiteral("Inventory"), .debit = amount},
                             {.accountId = F::payable, .accountName = QStringLiteral("Payable"), .credit = amount}},
                            type, date, contact));
    waitForTask(f.vouchers().writer().apply(id, voucherkind::approveAction));
    return id;
}

QString pay(F &f, const QString &supplier, double amount, const QDateTime &date, bool approve = true)
{
    return waitForTask(f.payments().createPayment(supplier, amount, F::cash, QStringLiteral("Main Cash"), date,
                                                  QStringLiteral("Settling"), approve));
}

// The ledger of four suppliers: Gulf Foods bought 100 and paid 40, then that payment was
// reversed; Badr bought 50 and paid 50; Coast bought 10 and paid 30; a contact that is gone
// bought 7. A draft payment, a voucher without contact and a line off the payable account
// do not count.
void fillLedger(F &f)
{
    f.sql(QStringLiteral("INSERT INTO contacts (id, name) VALUES (?, 'Badr Trading'), (?, 'Coast Co')"), {badr, coast});
    invoice(f, F::supplier, 100, day(3, 1));
    const QString paid = pay(f, F::supplier, 40, day(3, 5));
    waitForTask(f.vouchers().reverseVoucher(paid));
    invoice(f, badr, 50, day(3, 2));
    pay(f, badr, 50, day(3, 6));
    invoice(f, coast, 10, day(3, 3));
    pay(f, coast, 30, day(3, 7));
    pay(f, F::supplier, 5, day(3, 8), false);
    invoice(f, ghost, 7, day(3, 4), QStringLiteral("JV"));
    invoice(f, std::nullopt, 3, day(3, 9));
}

QStringList duesText(const QList<SupplierDueSummary> &dues)
{
    QStringList text;
    for (const SupplierDueSummary &due : dues)
        text << QStringLiteral("%1 %2 %3 %4 %5")
                    .arg(due.supplierId, due.supplierName)
                    .arg(due.totalCredit.toDouble())
                    .arg(due.totalDebit.toDouble())
                    .arg(due.balance.toDouble());
    return text;
}

} // namespace

class TestSupplierDues : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void duesPerSupplier()
    {
        F f;
        fillLedger(f);
        const QList<SupplierDueSummary> dues = waitForTask(f.dues().getSupplierDues());
        QCOMPARE(duesText(dues),
                 (QStringList{"supplier-local Gulf Foods 100 0 100", "ghost ghost 7 0 7",
                              "supplier-b Badr Trading 50 50 0", "supplier-c Coast Co 10 30 -20"}));
        const SupplierDuesTotals totals = SupplierDuesRepository::totalsOf(dues);
        QCOMPARE(totals.totalCredit.toDouble(), 167.0);
        QCOMPARE(totals.totalDebit.toDouble(), 80.0);
        QCOMPARE(totals.balance.toDouble(), 87.0);
        QCOMPARE(totals.suppliers, 4);
        // The balance the payment screen reads agrees with the dues.
        QCOMPARE(waitForTask(f.payments().getSupplierBalance(F::supplier)).toDouble(), 100.0);
        QCOMPARE(waitForTask(f.payments().getSupplierBalance(coast)).toDouble(), -20.0);
        QCOMPARE(waitForTask(f.payments().getSupplierBalance(QStringLiteral("nobody"))).toDouble(), 0.0);
    }

    // Newest first, each with what was owed once it was booked, counted from the oldest.
    void transactionsWithRunningBalance()
    {
        F f;
        fillLedger(f);
        QStringList text;
        for (const SupplierTransaction &t : waitForTask(f.dues().getSupplierTransactions(F::supplier)))
            text << QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(t.type, t.voucherDate.date().toString(Qt::ISODate))
                        .arg(t.debit.toDouble())
                        .arg(t.credit.toDouble())
                        .arg(t.runningBalance.toDouble());
        const QString reversalDay = f.test->clock().now().date().toString(Qt::ISODate);
        QCOMPARE(text,
                 (QStringList{"PV " + reversalDay + " 0 40 100", "PV 2026-03-05 40 0 60", "PV 2026-03-01 0 100 100"}));
    }

    // What a supplier was owed before the vouchers here (its stored balance, the server's,
    // less their lines) counts as a purchase brought forward: in its dues, in the balance the
    // payment screen reads and first among its transactions, with no voucher to open.
    void aBalanceBroughtForwardCounts()
    {
        F f;
        f.sql(QStringLiteral("UPDATE contacts SET balance = -389.6 WHERE id = ?"), {F::supplier});
        invoice(f, F::supplier, 100, day(3, 1));
        pay(f, F::supplier, 40, day(3, 5));
        QCOMPARE(duesText(waitForTask(f.dues().getSupplierDues())),
                 QStringList{"supplier-local Gulf Foods 489.6 40 449.6"});
        QCOMPARE(waitForTask(f.payments().getSupplierBalance(F::supplier)).toDouble(), 449.6);
        QStringList text;
        for (const SupplierTransaction &t : waitForTask(f.dues().getSupplierTransactions(F::supplier)))
            text << QStringLiteral("%1|%2|%3|%4|%5")
                        .arg(t.voucherId.isEmpty() ? QStringLiteral("-") : t.type)
                        .arg(t.debit.toDouble())
                        .arg(t.credit.toDouble())
                        .arg(t.runningBalance.toDouble())
                        .arg(t.voucherDate.isValid());
        QCOMPARE(text, (QStringList{"PV|40|0|449.6|1", "PV|0|100|489.6|1", "-|0|389.6|389.6|0"}));
    }

    // A supplier with lines on the receivable account too is netted across both, as the
    // server keeps its balance: in its dues, its balance and its transactions. A customer too
    // that owes the shop on balance is a receivable, not a due.
    void aContactOnBothAccountsIsNetted_data()
    {
        QTest::addColumn<bool>("customer");
        QTest::addColumn<double>("bought");
        QTest::addColumn<QStringList>("dues");
        QTest::addColumn<double>("balance");
        QTest::newRow("a customer too, owed on balance")
            << true << 100.0 << QStringList{"supplier-local Gulf Foods 100 25.2 74.8"} << 74.8;
        QTest::newRow("a customer too, owing on balance") << true << 7.45 << QStringList() << -17.75;
        QTest::newRow("a supplier only, in debit")
            << false << 7.45 << QStringList{"supplier-local Gulf Foods 7.45 25.2 -17.75"} << -17.75;
    }
    void aContactOnBothAccountsIsNetted()
    {
        QFETCH(bool, customer);
        QFETCH(double, bought);
        QFETCH(QStringList, dues);
        QFETCH(double, balance);
        F f;
        const QString receivable = QStringLiteral("acc-receivable");
        f.addAccount(receivable, "1140", "Accounts Receivable", "debit", QStringLiteral("accounts_receivable"));
        f.sql(QStringLiteral("UPDATE contacts SET is_customer = ? WHERE id = ?"),
              {customer ? QStringLiteral("1") : QStringLiteral("0"), F::supplier});
        const QString sold = waitForTask(f.vouchers().create(
            QStringLiteral("Sold on credit"),
            {{.accountId = receivable, .accountName = QStringLiteral("Receivable"), .debit = 25.2},
             {.accountId = F::inventory, .accountName = QStringLiteral("Inventory"), .credit = 25.2}},
            QStringLiteral("JV"), day(3, 2), F::supplier));
        waitForTask(f.vouchers().writer().apply(sold, voucherkind::approveAction));
        invoice(f, F::supplier, bought, day(3, 1));
        QCOMPARE(duesText(waitForTask(f.dues().getSupplierDues())), dues);
        QCOMPARE(waitForTask(f.payments().getSupplierBalance(F::supplier)).toDouble(), balance);
        const QList<SupplierTransaction> transactions = waitForTask(f.dues().getSupplierTransactions(F::supplier));
        QCOMPARE(transactions.size(), 2);
        QCOMPARE(transactions.constFirst().debit.toDouble(), 25.2);
        QCOMPARE(transactions.constFirst().runningBalance.toDouble(), balance);
    }

    // Amounts add up in cents: ten purchases of 0.1 and a payment of 0.3 leave 0.70 owed.
    void centsAddUp()
    {
        F f;
        for (int i = 0; i < 10; ++i)
            invoice(f, F::supplier, 0.1, day(4, 1 + i));
        pay(f, F::supplier, 0.3, day(4, 20));
        QCOMPARE(waitForTask(f.dues().getSupplierDues()).constFirst().balance.toDouble(), 0.7);
        QCOMPARE(waitForTask(f.dues().getSupplierTransactions(F::supplier)).constFirst().runningBalance.toDouble(),
                 0.7);
        QCOMPARE(waitForTask(f.payments().getSupplierBalance(F::supplier)).toDouble(), 0.7);
    }

    void withoutPayableAccountEverythingIsEmpty()
    {
        F f;
        fillLedger(f);
        f.dropRole(QStringLiteral("accounts_payable"));
        QVERIFY(waitForTask(f.dues().getSupplierDues()).isEmpty());
        QVERIFY(waitForTask(f.dues().getSupplierTransactions(F::supplier)).isEmpty());
        QCOMPARE(waitForTask(f.payments().getSupplierBalance(F::supplier)).toDouble(), 0.0);
    }

    // A payment approved at once moves the balances and the dues; a draft moves nothing.
    void payment_data()
    {
        QTest::addColumn<bool>("approve");
        QTest::addColumn<QString>("status");
        QTest::addColumn<double>("cash");
        QTest::addColumn<double>("owed");
        QTest::newRow("approved at once") << true << QStringLiteral("approved") << 75.0 << -25.0;
        QTest::newRow("left a draft") << false << QStringLiteral("draft") << 100.0 << 0.0;
    }
    void payment()
    {
        QFETCH(bool, approve);
        QFETCH(QString, status);
        QFETCH(double, cash);
        QFETCH(double, owed);
        F f;
        const QString id = waitForTask(f.payments().createPayment(F::supplier, 25, F::cash, QStringLiteral("Main Cash"),
                                                                  day(5, 1), QString(), approve));
        const Voucher voucher = *waitForTask(f.vouchers().getById(id));
        QCOMPARE(voucher.type, QStringLiteral("PV"));
        QCOMPARE(voucher.status, status);
        QCOMPARE(voucher.contactId.value(), F::supplier);
        QCOMPARE(voucher.description, std::nullopt);
        QCOMPARE(voucher.totalAmount, 25.0);
        const QList<VoucherItem> lines = waitForTask(f.vouchers().getVoucherItems(id));
        QCOMPARE(lines.size(), 2);
        // The payable line carries the account's Arabic name.
        QCOMPARE(lines.at(0).accountName, QStringLiteral("الموردون"));
        QCOMPARE(lines.at(0).debit, 25.0);
        QCOMPARE(lines.at(1).accountId, F::cash);
        QCOMPARE(lines.at(1).credit, 25.0);
        QCOMPARE(f.balance(F::cash), cash);
        QCOMPARE(waitForTask(f.payments().getSupplierBalance(F::supplier)).toDouble(), owed);
    }

    void paymentRefusals_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<bool>("withPayable");
        QTest::addColumn<QString>("expected");
        const QString amount = QStringLiteral("VoucherValidationException: Amount must be greater than 0");
        QTest::newRow("0") << 0.0 << true << amount;
        QTest::newRow("less than a cent") << 0.004 << true << amount;
        QTest::newRow("negative") << -5.0 << true << amount;
        QTest::newRow("no payable account")
            << 5.0 << false
            << QStringLiteral(
                   "VoucherValidationException: Accounts Payable account not found. Please set up default accounts.");
        QTest::newRow("cash would go below 0")
            << 100.01 << true
            << QStringLiteral("CashNegativeBalanceException: Main Cash (1111) balance=100.0, "
                              "change=-100.01");
    }
    void paymentRefusals()
    {
        QFETCH(double, amount);
        QFETCH(bool, withPayable);
        QFETCH(QString, expected);
        F f;
        if (!withPayable)
            f.dropRole(QStringLiteral("accounts_payable"));
        const QString before = f.fileState();
        QCOMPARE(failureText(runTask(f.payments().createPayment(
                     F::supplier, amount, F::cash, QStringLiteral("Main Cash"), day(5, 1), std::nullopt, true))),
                 expected);
        QCOMPARE(f.fileState(), before);
        // Saving again once it can be booked books one payment; the whole balance may go.
        if (withPayable) {
            pay(f, F::supplier, 100, day(5, 2));
            QCOMPARE(f.number(QStringLiteral("SELECT count(*) AS v FROM vouchers")), 1.0);
            QCOMPARE(f.balance(F::cash), 0.0);
        }
    }

    // Every "PV" voucher, invoices too, of the supplier when one is given; newest first.
    void paymentList()
    {
        F f;
        fillLedger(f);
        const auto contactsOf = [&f](const std::optional<QString> &supplier, QStringList &contacts) {
            const std::unique_ptr<db::Watch<QList<Voucher>>> watch = f.payments().watchPayments(supplier);
            QTRY_VERIFY(watch->hasResult());
            for (const Voucher &voucher : watch->value())
                contacts << voucher.contactId.value_or(QStringLiteral("-"));
        };
        QStringList own;
        contactsOf(F::supplier, own);
        QCOMPARE(own, (QStringList{"supplier-local", "supplier-local", "supplier-local", "supplier-local"}));
        // The journal voucher of the contact that is gone is no "PV".
        QStringList all;
        contactsOf(QString(), all);
        QCOMPARE(all.size(), 9);
        QVERIFY(!all.contains(ghost));
    }
};

LEDROVA_TEST_MAIN(TestSupplierDues)
#include "tst_supplier_dues.moc"
