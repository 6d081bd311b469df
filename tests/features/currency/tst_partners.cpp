// The partners register in memory and the partners screen's controller: the summary over
// the active partners with the exact-100 % rule, the search, the sheet's rules and its save,
// which keeps the capital and the share in full unless their texts were changed.

#include "core/utils/clock.h"
#include "features/partners/data/partner_repository.h"
#include "features/partners/partners_module.h"
#include "features/partners/providers/partners_controller.h"
#include "support/test_environment.h"
#include "support/test_scope.h"

#include <QTest>
#include <QUuid>

namespace {

using PartnerFields = PartnerRepository::Fields;

// Capital defaults to 1,000 so tests that care about shares alone can leave it out. The optional
// fields stay unset, so a test that needs an Arabic name, a phone or a join date sets it on the
// returned value.
PartnerFields partner(const QString &name, double share, double capital = 1000)
{
    // Designated initializers must follow the order in which the fields are declared; a reordering
    // in the struct stops this from compiling.
    return PartnerFields{.name = name, .capitalAmount = capital, .sharePercentage = share};
}

// Joins the names in list order, so a comparison with the result checks the order as well as the
// matches. An empty list gives an empty string.
QString names(const QList<const Partner *> &partners)
{
    QStringList names;
    for (const Partner *partner : partners)
        names << partner->name;
    return names.join(u',');
}

} // namespace

// Each test builds its own register, so no partner carries over from one data row to the next and
// the order of the tests does not matter.
class TestPartners : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Shares of active partners, then of inactive ones (each with a capital of 1,000.50).
    void summary_data()
    {
        // The columns "off" and "warning" are separate because they can differ: a total can miss
        // 100 % without a warning being shown, as the last row expects.
        QTest::addColumn<QList<double>>("active");
        QTest::addColumn<QList<double>>("inactive");
        QTest::addColumn<QString>("percentage");
        QTest::addColumn<bool>("off");
        QTest::addColumn<bool>("warning");
        QTest::addColumn<QString>("capital");

        // Two partners with 1,000.50 each give 2,001.00, shown without decimals as 2,001.
        QTest::newRow("60 and 40") << QList<double>{60, 40} << QList<double>{} << "100.0%" << false << false << "2,001";
        QTest::newRow("60 and 30") << QList<double>{60, 30} << QList<double>{} << "90.0%" << true << true << "2,001";
        // 3 x 33.33 = 99.99. With one decimal this reads 100.0%, yet the total is off and the
        // warning shows, so the decision cannot be taken from the displayed text. The capital is 3
        // x 1,000.50 = 3,001.50, rounded to 3,002.
        QTest::newRow("99.99") << QList<double>{33.33, 33.33, 33.33} << QList<double>{} << "100.0%" << true << true
                               << "3,002";
        // 33.33 + 33.33 + 33.34 = 100.00, the same displayed text as the row above but with no
        // warning.
        QTest::newRow("100 in thirds") << QList<double>{33.33, 33.33, 33.34} << QList<double>{} << "100.0%" << false
                                       << false << "3,002";
        // 33.34 + 33.34 + 33.33 = 100.01. An excess of a hundredth counts as off just as a
        // shortfall does.
        QTest::newRow("100.01") << QList<double>{33.34, 33.34, 33.33} << QList<double>{} << "100.0%" << true << true
                                << "3,002";
        // Added as doubles these make 99.99999999999999.
        QTest::newRow("100 in tenths") << QList<double>{0.1, 64.1, 35.8} << QList<double>{} << "100.0%" << false
                                       << false << "3,002";
        // 10.1 + 20.2 + 30.3 + 39.4 = 100, another sum of fractions that binary doubles cannot
        // hold exactly. The four capitals make 4,002.
        QTest::newRow("tenths") << QList<double>{10.1, 20.2, 30.3, 39.4} << QList<double>{} << "100.0%" << false
                                << false << "4,002";
        // Counting the inactive 40 would bring the total to 100 and hide the warning. The one
        // active capital of 1,000.50 is shown as 1,001, so a half is rounded up here; rounding
        // halves to the even number would give 1,000.
        QTest::newRow("inactive ones do not count")
            << QList<double>{60} << QList<double>{40} << "60.0%" << true << true << "1,001";
        // With no active partner the total of 0 is off, but there is nobody whose share could be
        // corrected, and no warning is expected.
        QTest::newRow("only inactive ones") << QList<double>{} << QList<double>{100} << "0.0%" << true << false << "0";
    }
    void summary()
    {
        // Just the two inputs are fetched here; the expected columns are read by name in the QTEST
        // lines below.
        QFETCH(QList<double>, active);
        QFETCH(QList<double>, inactive);
        // Built with its register and clock alone.
        const auto clock = std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 5), QTime(9, 0), Qt::UTC));
        // Declared before the controller that works on it, so it is destroyed after the
        // controller.
        PartnerRepository repository(clock);
        // The partners added here share one name. The register must keep them as separate entries,
        // which the count of active partners below confirms.
        for (double share : active)
            repository.add(partner(QStringLiteral("A"), share, 1000.5));
        // A new partner starts active, so a single toggle on the id that add returns makes it
        // inactive.
        for (double share : inactive)
            repository.toggleStatus(repository.add(partner(QStringLiteral("I"), share, 1000.5)));
        const PartnersController controller(repository, clock);
        // Holds for the row with inactive partners alone too: the summary depends on the register
        // having partners, not on active ones.
        QVERIFY(controller.showsSummary());
        // The size of a QList is a qsizetype; the cast gives QCOMPARE two operands of the same
        // type.
        QCOMPARE(controller.activePartners(), int(active.size()));
        QTEST(controller.totalPercentageText(), "percentage");
        QTEST(controller.percentageOff(), "off");
        QTEST(controller.showsWarning(), "warning");
        QTEST(controller.totalCapitalText(), "capital");
    }

    // An empty register also adds up to 0 rather than 100, so this pins down that the warning
    // stays away when there is nothing to sum up.
    void noPartnersNoSummary()
    {
        TestScope test;
        // Taken from the module in the scope instead of being built by hand, so this also covers
        // the module's own wiring.
        const PartnersController &controller = test.scope().module<PartnersModule>().controller();
        QVERIFY(!controller.showsSummary());
        QVERIFY(!controller.showsWarning());
    }

    // Ann (Arabic name "آن", phone 0551234567, e-mail Ann@Shop.example), Bob without either.
    void search_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("expected");

        // An empty search matches both partners, and they come in the order in which they were
        // added.
        QTest::newRow("empty") << ""
                               << "Ann,Bob";
        QTest::newRow("name in any case") << "BOB"
                                          << "Bob";
        // Qt Test reads a plain literal as UTF-8 when it fills a QString column, so Arabic text
        // needs no wrapper here.
        QTest::newRow("Arabic name") << "آن"
                                     << "Ann";
        // The digits lie in the middle of 0551234567, so a match may start anywhere in the number.
        QTest::newRow("phone") << "1234"
                               << "Ann";
        // The stored address has capitals in Ann and Shop; the case of the stored text must not
        // matter either.
        QTest::newRow("e-mail in lower case") << "ann@shop"
                                              << "Ann";
        QTest::newRow("no match") << "zed"
                                  << "";
    }
    void search()
    {
        QFETCH(QString, search);
        TestScope test;
        PartnerRepository &repository = test.scope().module<PartnersModule>().repository();
        PartnerFields ann = partner(QStringLiteral("Ann"), 50);
        ann.nameAr = QStringLiteral("آن");
        ann.phone = QStringLiteral("0551234567");
        ann.email = QStringLiteral("Ann@Shop.example");
        repository.add(ann);
        // Inactive partners are searched too.
        repository.toggleStatus(repository.add(partner(QStringLiteral("Bob"), 50)));
        // QTEST compares with the "expected" column of the current row.
        QTEST(names(repository.filtered(search)), "expected");
    }

    void fieldRules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("capital");
        QTest::addColumn<int>("share");

        // The columns hold int, so the enum values are converted once here and the results of the
        // two checks are cast to int below.
        const int ok = PartnersController::NoProblem;
        const int missing = PartnersController::Missing;
        const int invalid = PartnersController::Invalid;
        QTest::newRow("empty") << "" << missing << missing;
        // Spaces alone count as missing, not as an invalid number, so the user is told that the
        // field is required.
        QTest::newRow("blank") << "   " << missing << missing;
        QTest::newRow("zero") << "0" << invalid << invalid;
        QTest::newRow("negative") << "-5" << invalid << invalid;
        QTest::newRow("not a number") << "abc" << invalid << invalid;
        // The lower bound is strictly above 0 for both fields, and a share of 0.05 passes although
        // the share field shows one decimal.
        QTest::newRow("a twentieth") << "0.05" << ok << ok;
        // 100 is still a valid share: the upper bound is inclusive.
        QTest::newRow("100") << "100" << ok << ok;
        // The upper bound belongs to the share alone; a capital may exceed 100.
        QTest::newRow("100.5") << "100.5" << ok << invalid;
        // The grouping comma is accepted when the text is parsed. As a share the same text is
        // refused because 1,250.75 is above 100.
        QTest::newRow("grouped") << "1,250.75" << ok << invalid;
    }
    void fieldRules()
    {
        QFETCH(QString, text);
        QTEST(int(PartnersController::checkCapital(text)), "capital");
        QTEST(int(PartnersController::checkShare(text)), "share");
    }

    // The fields start with the capital without decimals and the share with one; saved as
    // they started, the values stay in full.
    void editWritesOnlyChangedTexts_data()
    {
        QTest::addColumn<QString>("capitalText");
        QTest::addColumn<QString>("shareText");
        QTest::addColumn<double>("capital");
        QTest::addColumn<double>("share");

        // Both texts are what the sheet starts with for 1,250.75 and 33.33. Parsing them would
        // store 1251 and 33.3 and lose the decimals.
        QTest::newRow("only the name changed") << "1251"
                                               << "33.3" << 1250.75 << 33.33;
        // The two numbers are judged separately: a new capital must not cause the untouched share
        // to be parsed from its rounded text.
        QTest::newRow("capital retyped") << "1,300"
                                         << "33.3" << 1300.0 << 33.33;
        QTest::newRow("share retyped") << "1251"
                                       << "40" << 1250.75 << 40.0;
        // Changes are detected on the text, not on the number. "1251.0" has the value of "1251"
        // but is another text, so it is parsed and 1251 replaces 1,250.75; likewise "33.30"
        // replaces 33.33 by 33.3.
        QTest::newRow("same value written otherwise") << "1251.0"
                                                      << "33.30" << 1251.0 << 33.3;
    }
    void editWritesOnlyChangedTexts()
    {
        QFETCH(QString, capitalText);
        QFETCH(QString, shareText);
        TestScope test;
        PartnersModule &partners = test.scope().module<PartnersModule>();
        // The numbers need more decimals than the sheet shows; otherwise an accidental rewrite
        // from the texts would go unnoticed.
        PartnerFields present = partner(QStringLiteral("Ann"), 33.33, 1250.75);
        present.nameAr = QStringLiteral("آن");
        present.phone = QStringLiteral("055");
        present.email = QStringLiteral("ann@shop.example");
        present.notes = QStringLiteral("founder");
        present.joinDate = QDateTime(QDate(2020, 5, 1), QTime(0, 0));
        const QString id = partners.repository().add(present);
        const QVariantMap row = partners.controller().partners().constFirst().toMap();
        // These two checks secure the premise of the data rows: if the starting texts were
        // formatted differently, "1251" and "33.3" would count as changed.
        QCOMPARE(row.value(QStringLiteral("capitalField")).toString(), QStringLiteral("1251"));
        QCOMPARE(row.value(QStringLiteral("shareField")).toString(), QStringLiteral("33.3"));

        // Blank optional texts keep the present ones.
        partners.controller().save(id, QStringLiteral(" Anne "), QStringLiteral(" "), capitalText, shareText,
                                   QDateTime(), QString(), QStringLiteral(" "), QString());
        const Partner saved = partners.repository().partners().constFirst();
        // The name was passed with spaces around it and is stored trimmed.
        QCOMPARE(saved.name, QStringLiteral("Anne"));
        // QTEST compares doubles with a tiny relative tolerance, far narrower than the gap between
        // 33.33 and 33.3.
        QTEST(saved.capitalAmount, "capital");
        QTEST(saved.sharePercentage, "share");
        QCOMPARE(saved.nameAr, present.nameAr);
        QCOMPARE(saved.phone, present.phone);
        QCOMPARE(saved.email, present.email);
        QCOMPARE(saved.notes, present.notes);
        // The invalid QDateTime passed to save stands for no choice of date and leaves the present
        // one.
        QCOMPARE(saved.joinDate, *present.joinDate);
    }

    void lifecycle()
    {
        TestScope test;
        PartnerRepository &repository = test.scope().module<PartnersModule>().repository();
        const QString id = repository.add(partner(QStringLiteral("Ann"), 50));
        // A copy, so it still holds the first state when the register changes below.
        const Partner added = repository.partners().constFirst();
        // A malformed id would parse to a null QUuid with an unknown version, so this checks the
        // format as well as the kind of id.
        QCOMPARE(QUuid(id).version(), QUuid::Random);
        QVERIFY(added.isActive());
        QCOMPARE(added.createdAt, test.clock().now());
        // No join date was given, so the register fills in the clock's current time.
        QCOMPARE(added.joinDate, test.clock().now());

        // Unknown ids change nothing.
        repository.update(QStringLiteral("x"), partner(QStringLiteral("X"), 1));
        repository.toggleStatus(QStringLiteral("x"));
        repository.remove(QStringLiteral("x"));
        // Compares the whole list by value, so a changed field, an extra entry or a lost one would
        // show.
        QCOMPARE(repository.partners(), QList<Partner>{added});

        // Moves the clock on so that a creation time rewritten by the update would differ from the
        // first one.
        test.clock().advanceSeconds(60);
        // Toggled before the update on purpose: the partner must still be inactive afterwards,
        // which shows that an update leaves the status alone.
        repository.toggleStatus(id);
        repository.update(id, partner(QStringLiteral("Ann B"), 60));
        const Partner changed = repository.partners().constFirst();
        QVERIFY(!changed.isActive());
        QCOMPARE(changed.createdAt, added.createdAt);
        QCOMPARE(changed.sharePercentage, 60.0);
        repository.remove(id);
        QVERIFY(repository.partners().isEmpty());
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its generated meta-object code has to be
// included after it; without the .moc include below, the program does not link.
LEDROVA_TEST_MAIN(TestPartners)

#include "tst_partners.moc"
