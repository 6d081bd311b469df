// The tax list in memory and the tax screen's controller: the one-default rule through every
// operation, the filters, the texts of a rate, the sheet's rules and its save, which keeps
// a rate in full unless its text was changed.

#include "core/utils/clock.h"
#include "features/tax/data/tax_repository.h"
#include "features/tax/providers/tax_controller.h"
#include "features/tax/tax_module.h"
#include "support/test_environment.h"
#include "support/test_scope.h"

#include <QSignalSpy>
#include <QTest>
#include <QUuid>

namespace {

using TaxFields = TaxRepository::Fields;

// Defaults to an ordinary 15 % entry without the default flag, so a test names just what it is
// about. The type and the optional texts are left to the struct's own defaults.
TaxFields taxNamed(const QString &name, bool isDefault = false, double rate = 15)
{
    return TaxFields{.name = name, .rate = rate, .isDefault = isDefault};
}

// The names of the configurations, "*" after a default one and "-" after an inactive one.
QString flags(const QList<TaxConfig> &taxes)
{
    // The marks are appended in a fixed order, first the default flag and then the inactive one:
    // an inactive default A reads "A*-". The expected lists have to follow this order.
    QStringList names;
    for (const TaxConfig &tax : taxes)
        names << tax.name + (tax.isDefault ? QStringLiteral("*") : QString())
                + (tax.isActive ? QString() : QStringLiteral("-"));
    return names.join(u',');
}

// Takes pointers because that is what the filtered list returns, while flags() takes the full list
// of values.
QString names(const QList<const TaxConfig *> &taxes)
{
    QStringList names;
    for (const TaxConfig *tax : taxes)
        names << tax->name;
    return names.join(u',');
}

// Ids are random, so the steps name their target and this looks up its id. A name that is not in
// the list gives "unknown", which is no id the register hands out; the steps on X use this to test
// unknown ids. With equal names the first one wins.
QString idOf(const TaxRepository &repository, const QString &name)
{
    for (const TaxConfig &tax : repository.taxes()) {
        if (tax.name == name)
            return tax.id;
    }
    return QStringLiteral("unknown");
}

} // namespace

// The list tests build a register of their own; those on saving and on the lifetime of the filters
// take it from the module, together with its controller. The clock stands still unless a test
// advances it.
class TestTax : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Steps on a list of A (default), B and C, each "add X", "add X*" (as the default),
    // "update X", "update X*", "default X" or "toggle X"; then the flags of the list and the
    // default the screen shows.
    void defaultRule_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("shownDefault");

        // The state before any step. The rows below differ from it by their steps alone.
        QTest::newRow("as added") << QStringList() << "A*,B,C"
                                  << "A";
        // At most one entry carries the flag, so giving it to D takes it from A.
        QTest::newRow("adding a default takes the flag") << QStringList{"add D*"} << "A,B,C,D*"
                                                         << "D";
        QTest::newRow("adding another keeps it") << QStringList{"add D"} << "A*,B,C,D"
                                                 << "A";
        QTest::newRow("update with the flag moves it") << QStringList{"update C*"} << "A,B,C*"
                                                       << "C";
        // An update writes the flag as given. Taking it from the default does not pass it on to
        // another entry, so a list without a default is a valid state.
        QTest::newRow("update of the default without it leaves none") << QStringList{"update A"} << "A,B,C"
                                                                      << "";
        // The old flag is cleared although no entry receives the new one. An unknown id is
        // therefore not harmless when the flag is set.
        QTest::newRow("update of an unknown id with the flag clears it") << QStringList{"update X*"} << "A,B,C"
                                                                         << "";
        // The flag and the default that the screen shows are two things: the flag stays on an
        // inactive entry, but an inactive entry is not offered as the default.
        QTest::newRow("deactivated default keeps the flag") << QStringList{"toggle A"} << "A*-,B,C"
                                                            << "";
        QTest::newRow("and is the default again when active") << QStringList{"toggle A", "toggle A"} << "A*,B,C"
                                                              << "A";
        // B takes the flag although it is inactive, and A loses it, so no default is shown until B
        // is active again or the flag moves.
        QTest::newRow("set default on an inactive one") << QStringList{"toggle B", "default B"} << "A,B*-,C"
                                                        << "";
        QTest::newRow("set default moves the flag") << QStringList{"default C"} << "A,B,C*"
                                                    << "C";
        // As with the update above, the flag is cleared before the id turns out to match nothing.
        QTest::newRow("set default on an unknown id leaves none") << QStringList{"default X"} << "A,B,C"
                                                                  << "";
        // The list stays as it is, but the change signal is still expected once, as the count at
        // the end of the test requires.
        QTest::newRow("toggle of an unknown id changes nothing") << QStringList{"toggle X"} << "A*,B,C"
                                                                 << "A";
    }
    void defaultRule()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, list);
        QFETCH(QString, shownDefault);
        TestScope test;
        TaxRepository repository(test.scope().sharedClock());
        // The order of these three calls sets the order in the expected lists.
        repository.add(taxNamed(QStringLiteral("A"), true));
        repository.add(taxNamed(QStringLiteral("B")));
        repository.add(taxNamed(QStringLiteral("C")));
        // Attached after the three entries are in, so it counts the signals of the steps alone.
        QSignalSpy published(&repository, &TaxRepository::taxesChanged);
        for (const QString &step : steps) {
            // The first word is the operation and the rest the name: "update C*" gives "update"
            // and "C*". The star is then read as the flag and removed, which leaves "C".
            const QString verb = step.section(u' ', 0, 0);
            QString name = step.section(u' ', 1);
            const bool isDefault = name.endsWith(u'*');
            name.remove(u'*');
            // The last branch takes each remaining verb as a toggle, so a misspelt step in a new
            // row would toggle instead of failing.
            if (verb == u"add")
                repository.add(taxNamed(name, isDefault));
            else if (verb == u"update")
                repository.update(idOf(repository, name), taxNamed(name, isDefault));
            else if (verb == u"default")
                repository.setDefault(idOf(repository, name));
            else
                repository.toggleActive(idOf(repository, name));
        }
        QCOMPARE(flags(repository.taxes()), list);
        // The default is a pointer and null when there is none, which is compared as an empty
        // name.
        QCOMPARE(repository.defaultTax() ? repository.defaultTax()->name : QString(), shownDefault);
        // One signal per step, neither more nor fewer: clearing the old flag and setting the new
        // one must be published together, and a step on an unknown id is published too.
        QCOMPARE(published.size(), steps.size());
    }

    void addKeepsWhatItIsGiven()
    {
        TestScope test;
        TaxRepository repository(test.scope().sharedClock());
        // 7.125 has more decimals than the texts show, so a rate rounded on its way into the list
        // would be noticed.
        const QString id = repository.add(TaxFields{.name = QStringLiteral("VAT"),
                                                    .nameAr = QStringLiteral("ضريبة"),
                                                    .rate = 7.125,
                                                    .type = TaxType::Inclusive,
                                                    .description = QStringLiteral("Standard")});
        const TaxConfig added = repository.taxes().constFirst();
        QCOMPARE(added.id, id);
        QCOMPARE(QUuid(id).version(), QUuid::Random);
        QCOMPARE(added.rate, 7.125);
        QCOMPARE(added.type, TaxType::Inclusive);
        // Nothing in the given fields sets this; a new entry starts active.
        QVERIFY(added.isActive);
        QCOMPARE(added.createdAt, test.clock().now());

        // An update without Arabic name or description keeps them, and the id, the active
        // flag and the creation time.
        test.clock().advanceSeconds(60);
        // Made inactive before the update, so the check below can tell a kept status from one
        // reset to active.
        repository.toggleActive(id);
        // The type is left out as well, but it is not optional: its default, Exclusive, overwrites
        // the present Inclusive. Leaving a field out keeps the old value for the optional texts
        // alone.
        repository.update(id, TaxFields{.name = QStringLiteral("VAT 2"), .rate = 5});
        const TaxConfig updated = repository.taxes().constFirst();
        QCOMPARE(updated.name, QStringLiteral("VAT 2"));
        QCOMPARE(updated.nameAr, std::optional<QString>(QStringLiteral("ضريبة")));
        QCOMPARE(updated.description, std::optional<QString>(QStringLiteral("Standard")));
        QCOMPARE(updated.type, TaxType::Exclusive);
        QVERIFY(!updated.isActive);
        // The clock has moved on by 60 seconds since, so a renewed creation time would differ.
        QCOMPARE(updated.createdAt, added.createdAt);
    }

    // VAT (Arabic name "ضريبة القيمة"), the inactive "SALES tax" and Zero.
    void filters_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("showInactive");
        QTest::addColumn<QString>("expected");

        QTest::newRow("active only") << "" << false << "VAT,Zero";
        QTest::newRow("all") << "" << true << "VAT,SALES tax,Zero";
        // The text matches, but an entry must pass both filters, and this one is inactive.
        QTest::newRow("inactive match hidden") << "sales" << false << "";
        QTest::newRow("lower case finds upper case") << "sales" << true << "SALES tax";
        QTest::newRow("upper case finds lower case") << "ZERO" << false << "Zero";
        // The word is the second one of the Arabic name, so the match may begin inside the text.
        QTest::newRow("Arabic as stored") << "القيمة" << false << "VAT";
        // The leading space is part of the search, and no name contains " vat". Trimming is not
        // the register's task.
        QTest::newRow("not trimmed") << " vat" << true << "";
        QTest::newRow("no match") << "gst" << true << "";
    }
    void filters()
    {
        QFETCH(QString, search);
        QFETCH(bool, showInactive);
        QFETCH(QString, expected);
        TestScope test;
        TaxRepository repository(test.scope().sharedClock());
        repository.add(TaxFields{.name = QStringLiteral("VAT"), .nameAr = QStringLiteral("ضريبة القيمة")});
        // One toggle on the id just returned makes the new entry inactive.
        repository.toggleActive(repository.add(taxNamed(QStringLiteral("SALES tax"))));
        repository.add(taxNamed(QStringLiteral("Zero")));
        // The names are compared in list order, so filtering must not rearrange the entries.
        QCOMPARE(names(repository.filtered(search, showInactive)), expected);
    }

    void rateTexts_data()
    {
        // One rate has three texts: the badge with up to one decimal, the banner with none or two,
        // and the sheet's field with two in each case.
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("banner");
        QTest::addColumn<QString>("field");

        // A whole rate drops its decimals on the badge and in the banner but keeps them in the
        // field.
        QTest::newRow("whole") << 15.0 << "15%"
                               << "15%"
                               << "15.00";
        QTest::newRow("one decimal") << 7.5 << "7.5%"
                                     << "7.50%"
                                     << "7.50";
        // 7.125 is exact in binary, so two decimals are a true tie, which is rounded up to 7.13.
        // The field's text therefore does not hold the full rate, which is why an untouched text
        // must not be saved.
        QTest::newRow("three decimals") << 7.125 << "7.1%"
                                        << "7.13%"
                                        << "7.13";
        QTest::newRow("zero") << 0.0 << "0%"
                              << "0%"
                              << "0.00";
    }
    void rateTexts()
    {
        QFETCH(double, rate);
        // Built with its register alone.
        TaxRepository taxes(std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 5), QTime(9, 0), Qt::UTC)));
        TaxController controller(taxes);
        // An empty id adds a new entry. The two flags are inclusive and default; it has to be the
        // default because the banner's text is read from the default tax. The rate goes through
        // the same text parsing as input from the sheet.
        controller.save({}, QStringLiteral("T"), {}, QString::number(rate), false, true, {});
        const QVariantMap row = controller.taxes().constFirst().toMap();
        QTEST(row.value(QStringLiteral("badgeText")).toString(), "badge");
        QTEST(controller.defaultTax().value(QStringLiteral("bannerText")).toString(), "banner");
        QTEST(row.value(QStringLiteral("rateText")).toString(), "field");
    }

    void rateRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("problem");

        // An empty text is a missing rate and not a rate of 0, which would be valid.
        QTest::newRow("empty") << "" << int(TaxController::Missing);
        QTest::newRow("blank") << "  " << int(TaxController::Missing);
        QTest::newRow("above 100") << "101" << int(TaxController::Invalid);
        // The upper limit is compared in full, not after rounding to the two decimals of the
        // field.
        QTest::newRow("just above 100") << "100.01" << int(TaxController::Invalid);
        QTest::newRow("negative") << "-1" << int(TaxController::Invalid);
        QTest::newRow("not a number") << "abc" << int(TaxController::Invalid);
        // Unlike a partner's capital or share, a rate may be 0; the range includes both 0 and 100.
        QTest::newRow("zero") << "0" << int(TaxController::NoProblem);
        QTest::newRow("100") << "100" << int(TaxController::NoProblem);
        // Spaces around the number are ignored, so pasted text passes.
        QTest::newRow("spaces around") << " 7.5 " << int(TaxController::NoProblem);
    }
    void rateRule()
    {
        QFETCH(QString, text);
        QTEST(int(TaxController::checkRate(text)), "problem");
    }

    // TaxFields left as the sheet showed them keep their values; a blank Arabic name or
    // description keeps the present one, as the list's update does.
    void editWritesOnlyChangedTexts_data()
    {
        QTest::addColumn<QString>("rateText");
        QTest::addColumn<double>("rate");

        // "7.13" is the text the sheet shows for 7.125. Unchanged, it leaves the stored rate
        // alone.
        QTest::newRow("untouched rate stays in full") << "7.13" << 7.125;
        QTest::newRow("retyped rate") << "7.2" << 7.2;
        // Equal in value to the shown text but written differently, so it counts as typed: 7.13
        // replaces 7.125.
        QTest::newRow("the same rate written otherwise") << "7.130" << 7.13;
    }
    void editWritesOnlyChangedTexts()
    {
        QFETCH(QString, rateText);
        QFETCH(double, rate);
        TestScope test;
        TaxModule &tax = test.scope().module<TaxModule>();
        const QString id = tax.repository().add(TaxFields{.name = QStringLiteral("VAT"),
                                                          .nameAr = QStringLiteral("ضريبة"),
                                                          .rate = 7.125,
                                                          .description = QStringLiteral("Standard")});
        // A present id makes this an update. The type changes from the default Exclusive to
        // Inclusive, which shows that the save writes what was chosen even where the rate is left
        // untouched.
        tax.controller().save(id, QStringLiteral(" Value added "), QStringLiteral(" "), rateText, true, false,
                              QString());
        const TaxConfig saved = tax.repository().taxes().constFirst();
        // The name loses the spaces around it but keeps the one inside.
        QCOMPARE(saved.name, QStringLiteral("Value added"));
        QCOMPARE(saved.rate, rate);
        QCOMPARE(saved.type, TaxType::Inclusive);
        QCOMPARE(saved.nameAr, std::optional<QString>(QStringLiteral("ضريبة")));
        QCOMPARE(saved.description, std::optional<QString>(QStringLiteral("Standard")));
    }

    // The search and the show-inactive flag belong to the container, not to a screen.
    void filtersOutliveTheScreen()
    {
        TestScope test;
        TaxController &controller = test.scope().module<TaxModule>().controller();
        // Empty ids again, so both calls add an entry through the controller.
        controller.save({}, QStringLiteral("VAT"), {}, QStringLiteral("15"), false, false, {});
        controller.save({}, QStringLiteral("Luxury"), {}, QStringLiteral("20"), false, false, {});
        // Attached after the two saves, so it counts the two filter changes alone.
        QSignalSpy changed(&controller, &TaxController::taxesChanged);
        // Lower case, while the stored name is Luxury, so the later count depends on the search
        // ignoring case.
        controller.setSearchText(QStringLiteral("lux"));
        controller.setShowInactive(true);
        // Both setters report through the signal that also covers the list, so a view that follows
        // this signal learns of a new filter too.
        QCOMPARE(changed.size(), 2);
        // The controller is fetched from the scope again, as a reopened screen would do. Finding
        // one entry out of two shows that the search is still set.
        QCOMPARE(test.scope().module<TaxModule>().controller().taxes().size(), 1);
        // The count above could not reveal a lost flag, since both entries are active, so it is
        // checked by itself.
        QVERIFY(test.scope().module<TaxModule>().controller().showInactive());
    }
};

LEDROVA_TEST_MAIN(TestTax)

#include "tst_tax.moc"
