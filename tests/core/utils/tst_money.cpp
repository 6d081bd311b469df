/*
 * Checks the arithmetic of money: amounts given as doubles become whole cents, and sums,
 * tolerances, unit prices and line taxes are built on those cents. Most tests are tables of a
 * double input and the exact cents expected, with rows chosen where binary fractions or the order
 * of operations could shift the result by a cent. The rounding is also run as an SQL expression in
 * SQLite, so that both ways of rounding stay in step.
 */
#include "core/utils/line_tax.h"
#include "core/utils/money.h"

#include "support/test_environment.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

class TestMoney : public QObject
{
    Q_OBJECT

private:
    // Rounds one amount in SQLite itself: money::sqlCents wraps an SQL expression, here the
    // parameter ?1, and the result of the SELECT is read back as cents.
    static qint64 sqlCentsOf(double amount)
    {
        sqlite3 *db = nullptr;
        // Each call has its own in-memory database, so no state passes from one row to the next.
        sqlite3_open(":memory:", &db);
        sqlite3_stmt *statement = nullptr;
        const QByteArray sql = (QStringLiteral("SELECT ") + money::sqlCents(QStringLiteral("?1"))).toUtf8();
        sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
        // Binding hands SQLite the same 64-bit double that Money gets; writing the amount into the
        // SQL as text could change its last bits.
        sqlite3_bind_double(statement, 1, amount);
        sqlite3_step(statement);
        // The column has to be read before the statement is finalized, which frees the row.
        const qint64 cents = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return cents;
    }

private Q_SLOTS:
    void fromDouble_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<qint64>("cents");
        QTest::newRow("whole") << 12.0 << qint64(1200);
        QTest::newRow("two decimals") << 100.01 << qint64(10001);
        // Written halves round away from zero although their doubles lie below the half.
        QTest::newRow("1.005") << 1.005 << qint64(101);
        QTest::newRow("2.675") << 2.675 << qint64(268);
        QTest::newRow("0.005") << 0.005 << qint64(1);
        // The carry runs through to the whole units: 49.995 becomes 50.00.
        QTest::newRow("49.995") << 49.995 << qint64(5000);
        QTest::newRow("-1.005") << -1.005 << qint64(-101);
        QTest::newRow("-0.005") << -0.005 << qint64(-1);
        // Rounding happens once, from the full value. Going through 0.005 first would wrongly make
        // this a cent.
        QTest::newRow("just below a half") << 0.0049999 << qint64(0);
        QTest::newRow("-0.004 is no cent") << -0.004 << qint64(0);
        QTest::newRow("negative") << -1234.56 << qint64(-123456);
        // The sum is 0.30000000000000004 as a double and still has to give 30 cents.
        QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << qint64(30);
        QTest::newRow("typed limit") << 1e12 << qint64(100'000'000'000'000);
        // NaN counts as zero, while values out of range are held at the limit of their sign, as
        // the next two rows show.
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << qint64(0);
        QTest::newRow("infinity held") << std::numeric_limits<double>::infinity() << Money::maxCents;
        QTest::newRow("huge negative held") << -1e300 << -Money::maxCents;
    }
    // A sum in SQL rounds each amount as Money does (the reports' lines agree with it).
    void fromDouble()
    {
        // The SQL side is compared only for finite amounts up to 1e12 either way. NaN, infinity
        // and -1e300 are checked on Money alone, where the limits apply.
        QFETCH(double, amount);
        QFETCH(qint64, cents);
        QCOMPARE(Money::fromDouble(amount).cents(), cents);
        if (std::isfinite(amount) && std::abs(amount) <= 1e12)
            QCOMPARE(sqlCentsOf(amount), cents);
    }

    void backToDoubleAndText()
    {
        QCOMPARE(Money::fromCents(30).toDouble(), 0.3);
        // The minus sign stands before the currency symbol, and thousands are grouped.
        QCOMPARE(Money::fromDouble(-1234.5).text(QStringLiteral("S")), QStringLiteral("-S1,234.50"));
        QCOMPARE(Money::fromDouble(1.005).text(), QStringLiteral("1.01"));
        // The amount is zero once rounded, so no minus sign may be left in the text.
        QCOMPARE(Money::fromDouble(-0.004).text(), QStringLiteral("0.00"));
        // A balance is written without its sign, so the text alone does not tell who owes;
        // balanceSide() gives that.
        QCOMPARE(money::balanceText(Money::fromDouble(-80)), QStringLiteral("80.00"));
    }

    void sums()
    {
        // A thousand tenths added as doubles miss 100 by the error each addition leaves; as cents
        // they are 1000 × 10 = 10000 exactly.
        const QList<double> tenths(1000, 0.1);
        double plain = 0;
        for (const double tenth : tenths)
            plain += tenth;
        QVERIFY(plain != 100.0); // what the cents avoid
        QCOMPARE(money::sumOf(tenths), Money::fromCents(10000));
        // In doubles the difference is slightly more than 0.01; in cents it is 10001 - 10000 = 1.
        QCOMPARE(money::sumOf(QList<double>{100.01, -100.0}), Money::fromCents(1));
        // Each amount is rounded before it is added: two half cents make two cents.
        QCOMPARE(money::sumOf(QList<double>{0.005, 0.005}), Money::fromCents(2));
        struct Line
        {
            double debit;
        };
        // The member pointer picks the amount out of each item: 1025 - 25 = 1000 cents.
        QCOMPARE(money::sumOf(QList<Line>{{10.25}, {-0.25}}, &Line::debit), Money::fromCents(1000));
        QCOMPARE(money::sumOf(QList<double>{}), Money());
    }

    // The tolerance is one cent, and a difference of exactly one cent is neither more nor less
    // than it. Both flags are therefore false there, and they are not each other's opposite.
    void tolerance_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<bool>("moreThan");
        QTest::addColumn<bool>("lessThan");
        QTest::newRow("equal") << 100.0 << 100.0 << false << true;
        // 100.005 becomes 100.01 before the comparison, so the sides are exactly a cent apart.
        QTest::newRow("half cent rounds to one") << 100.0 << 100.005 << false << false;
        QTest::newRow("exactly a cent") << 0.01 << 0.0 << false << false;
        QTest::newRow("100 against 99.99") << 100.0 << 99.99 << false << false;
        QTest::newRow("10.00 against 10.01") << 10.0 << 10.01 << false << false;
        QTest::newRow("two cents") << 100.0 << 100.02 << true << false;
        // 49.995 becomes 50.00, so the sides are equal once rounded.
        QTest::newRow("50 against 49.995") << 50.0 << 49.995 << false << true;
        QTest::newRow("sub-cent apart") << 10.001 << 10.004 << false << true;
        QTest::newRow("negative sides") << -5.0 << 5.0 << true << false;
    }
    void tolerance()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(bool, moreThan);
        QFETCH(bool, lessThan);
        const Money first = Money::fromDouble(a);
        const Money second = Money::fromDouble(b);
        QCOMPARE(money::differByMoreThanTolerance(first, second), moreThan);
        // Swapping the sides must not change the answer, since only the size of the difference
        // counts.
        QCOMPARE(money::differByMoreThanTolerance(second, first), moreThan);
        QCOMPARE(money::differByLessThanTolerance(first, second), lessThan);
        QCOMPARE(money::differByLessThanTolerance(second, first), lessThan);
    }

    void balanceSideAndChange_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<int>("side");
        QTest::addColumn<double>("change");
        QTest::newRow("owes") << 0.02 << 1 << 0.02;
        // One cent is within the tolerance for the side, yet it is still given back as change:
        // changeDue() does not use the tolerance.
        QTest::newRow("one cent is settled") << 0.01 << 0 << 0.01;
        QTest::newRow("zero") << 0.0 << 0 << 0.0;
        QTest::newRow("minus one cent is settled") << -0.01 << 0 << 0.0;
        QTest::newRow("overpaid") << -0.02 << -1 << 0.0;
        // Received is 99.996, which rounds to 100.00, so nothing is short and no change is due.
        QTest::newRow("sub-cent short") << -0.004 << 0 << 0.0;
    }
    void balanceSideAndChange()
    {
        QFETCH(double, amount);
        QFETCH(int, side);
        QFETCH(double, change);
        // The side is 1 above the tolerance, -1 below it and 0 in between.
        QCOMPARE(money::balanceSide(Money::fromDouble(amount)), side);
        // The same amount as received minus due.
        QCOMPARE(money::changeDue(Money::fromDouble(100 + amount), Money::fromDouble(100)).toDouble(), change);
    }

    // A line's tax: the net (in the line's unit) over 100 times the rate, in that order, then
    // to the cent, halves away from zero; a sale, a purchase line and a return line agree.
    void lineTax_data()
    {
        QTest::addColumn<double>("net");
        QTest::addColumn<double>("rate");
        QTest::addColumn<qint64>("cents");
        QTest::newRow("rate on the net") << 18.0 << 15.0 << qint64(270);
        QTest::newRow("no rate") << 99.99 << 0.0 << qint64(0);
        // 0.1 / 100 × 5 is 0.005, which rounds up to one cent.
        QTest::newRow("half a cent goes up") << 0.1 << 5.0 << qint64(1);
        QTest::newRow("half a cent of a refund goes down") << -0.1 << 5.0 << qint64(-1);
        // 0.35 / 100 × 10 is 0.034999999999999996: 0.35 × 10 / 100 would make 0.035 and 4.
        QTest::newRow("net over 100 first") << 0.35 << 10.0 << qint64(3);
        QTest::newRow("0.35 x 3 at 5 %") << 0.35 * 3 << 5.0 << qint64(5);
        // The net is 6.30, and 7.5 % of it is 0.4725, so 47 cents.
        QTest::newRow("one and a half boxes of 12 pieces at 0.35") << 0.35 * 12 * 1.5 << 7.5 << qint64(47);
        QTest::newRow("fractional rate") << 7.5 << 12.5 << qint64(94);
    }

    void lineTax()
    {
        QFETCH(double, net);
        QFETCH(double, rate);
        QFETCH(qint64, cents);
        QCOMPARE(linetax::atRate(net, rate).cents(), cents);
    }

    // A unit's price from another's keeps six decimals, and units × a unit price is taken to
    // the cent on its written decimals, whatever the product's last bit.
    void unitPriceAndTimes_data()
    {
        // Holds price, factor and quantity in that order. The rows write all three as doubles,
        // because QList{...} deduces its item type from them and has to match the column.
        QTest::addColumn<QList<double>>("priceFactorQuantity");
        QTest::addColumn<double>("unitPrice");
        QTest::addColumn<qint64>("cents");
        QTest::newRow("500 g of 18.65 a kilogram: 9.325") << QList{18.65, 0.001, 500.0} << 0.01865 << qint64(933);
        // 22.65 × 12 is 271.79999999999995 as a double.
        QTest::newRow("a box of 12") << QList{22.65, 12.0, 1.0} << 271.8 << qint64(27180);
        // 18.65 / 12 is kept as 1.554167; twelve times that is 18.650004, which comes back to
        // 18.65 when rounded.
        QTest::newRow("a twelfth, twelve times") << QList{18.65, 1.0 / 12, 12.0} << 1.554167 << qint64(1865);
        QTest::newRow("a half cent of a quarter") << QList{0.1, 0.25, 1.0} << 0.025 << qint64(3);
        QTest::newRow("0.35 x 3") << QList{0.35, 1.0, 3.0} << 0.35 << qint64(105);
        QTest::newRow("a refund's negative quantity") << QList{18.65, 0.001, -500.0} << 0.01865 << qint64(-933);
    }

    void unitPriceAndTimes()
    {
        QFETCH(QList<double>, priceFactorQuantity);
        QFETCH(double, unitPrice);
        QFETCH(qint64, cents);
        const double price = money::unitPrice(priceFactorQuantity[0], priceFactorQuantity[1]);
        // QCOMPARE allows doubles a relative difference of about 1e-12, fine enough to tell
        // 1.554167 from the unrounded 1.5541666….
        QCOMPARE(price, unitPrice);
        QCOMPARE(money::times(price, priceFactorQuantity[2]).cents(), cents);
    }

    // The tax of part of a line given back: its tax per unit times the units taken, to the cent.
    void lineTaxGivenBack_data()
    {
        QTest::addColumn<double>("lineTax");
        QTest::addColumn<double>("lineQuantity");
        QTest::addColumn<double>("taken");
        QTest::addColumn<double>("perUnit");
        QTest::addColumn<qint64>("cents");
        QTest::newRow("whole line") << 2.7 << 2.0 << 2.0 << 1.35 << qint64(270);
        // 1 / 3 × 2 is 0.667, so 67 cents. Rounding the tax per unit first would give 33 × 2 = 66.
        QTest::newRow("a third of a cent per unit rounds on the part") << 1.0 << 3.0 << 2.0 << 1.0 / 3 << qint64(67);
        QTest::newRow("half a unit") << 0.05 << 1.0 << 0.5 << 0.05 << qint64(3);
        // A quantity of zero gives a tax per unit of 0 instead of a division by zero.
        QTest::newRow("a line of no quantity has no tax per unit") << 5.0 << 0.0 << 1.0 << 0.0 << qint64(0);
    }

    void lineTaxGivenBack()
    {
        QFETCH(double, lineTax);
        QFETCH(double, lineQuantity);
        QFETCH(double, taken);
        QFETCH(double, perUnit);
        QFETCH(qint64, cents);
        QCOMPARE(linetax::perUnit(lineTax, lineQuantity), perUnit);
        QCOMPARE(linetax::forQuantity(linetax::perUnit(lineTax, lineQuantity), taken).cents(), cents);
    }

    void lineTaxRate_data()
    {
        QTest::addColumn<double>("tax");
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("rate");
        // 1.2 / 12 is 0.1, given as a percentage: 10.
        QTest::newRow("ten percent") << 1.2 << 12.0 << 10.0;
        // Without a positive amount there is no meaningful rate, so zero and negative amounts both
        // give 0, whatever the tax.
        QTest::newRow("no amount") << 5.0 << 0.0 << 0.0;
        QTest::newRow("negative amount") << 5.0 << -3.0 << 0.0;
    }

    void lineTaxRate()
    {
        QFETCH(double, tax);
        QFETCH(double, amount);
        QFETCH(double, rate);
        QCOMPARE(linetax::rateOf(tax, amount), rate);
    }
};

LEDROVA_TEST_MAIN(TestMoney)
#include "tst_money.moc"
