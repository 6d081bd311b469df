// The currency screen's state over the container's list: the field rules, the search, the
// converter and history selections (kept for the run, chosen again when their currency is
// gone), the result and the history rows, and the sheet's save.

#include "currency_fixture.h"
#include "features/currency/providers/currency_controller.h"
#include "support/test_environment.h"

#include <QTemporaryDir>

namespace {
using Problem = CurrencyController::FieldProblem;

// Gathers one key from every row map, in row order. Values pass through toString, so a bool reads
// "true" or "false" and a missing key gives an empty string; the result has as many entries as
// there are rows.
QStringList column(const QVariantList &rows, const char *key)
{
    QStringList values;
    for (const QVariant &row : rows)
        values.append(row.toMap().value(QLatin1String(key)).toString());
    return values;
}

// The container's controller over USD (3.75), SAR (the base) and EUR (4.05).
struct ControllerFixture : CurrencyFixture
{
    // Settling comes first, so database jobs issued while the container was built have handed over
    // their results before the server list is loaded and cannot land after it.
    ControllerFixture()
    {
        settle();
        repository().loadFromServer(shopCurrencies());
    }
    CurrencyController &controller() { return scope().module<CurrencyModule>().controller(); }
    // Looks the id up by code in the current list, because some server lists in these tests carry
    // no id. An unlisted code gives an empty string, so take the id before a removal or reload
    // drops the currency.
    QString idOf(const QString &code)
    {
        for (const CurrencyItem &item : repository().currencies()) {
            if (item.code == code)
                return item.id;
        }
        return {};
    }
};
} // namespace

// QtTest runs each slot once, or once per row of the slot's _data twin. Tests that need a list
// build their own inside the slot, so no selection, history or queued job passes from one row to
// the next.
class TestCurrencyController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fieldRules_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("problem");
        // The row name joins rule and text, so the same text can appear under several rules and
        // still be told apart in a failure. The text is read as UTF-8 because some rows hold
        // Arabic digits; the problem travels as an int, matching its column.
        const auto row = [](const char *rule, const char *text, Problem problem) {
            QTest::addRow("%s '%s'", rule, text)
                << QString::fromLatin1(rule) << QString::fromUtf8(text) << int(problem);
        };
        // A lone space counts as missing: the text is judged without its outer blanks.
        row("required", " ", Problem::Missing);
        row("required", "x", Problem::NoProblem);
        row("code", "", Problem::Missing);
        // One letter and five letters fail, while three and four pass. " usd " passes too, so
        // blanks do not count towards the length and lower case is accepted.
        row("code", "U", Problem::Invalid);
        row("code", "USDTX", Problem::Invalid);
        row("code", " usd ", Problem::NoProblem);
        row("code", "TRYX", Problem::NoProblem);
        row("rate", "", Problem::Missing);
        row("rate", "0", Problem::Invalid);
        row("rate", "-2", Problem::Invalid);
        row("rate", "abc", Problem::Invalid);
        row("rate", " 0.5 ", Problem::NoProblem);
        // A general number parser would read this as a billion; the rule refuses exponents in a
        // typed rate.
        row("rate", "1e9", Problem::Invalid);
        // Arabic-Indic digits with the Arabic decimal separator, read as 3.75.
        row("rate", "٣٫٧٥", Problem::NoProblem);
        // Whole numbers from 0 to 4 are the accepted range: both ends pass, -1 and 5 just outside
        // it fail, and so does the fraction 1.5.
        row("decimals", "", Problem::Missing);
        row("decimals", "5", Problem::Invalid);
        row("decimals", "-1", Problem::Invalid);
        row("decimals", "1.5", Problem::Invalid);
        row("decimals", "0", Problem::NoProblem);
        row("decimals", "٢", Problem::NoProblem);
        row("decimals", "4", Problem::NoProblem);
    }
    void fieldRules()
    {
        QFETCH(QString, rule);
        QFETCH(QString, text);
        QFETCH(int, problem);
        // Maps the rule column to the static check it names. value() gives a null function pointer
        // for an unknown name, so a new rule in the data needs its entry here before the call
        // below.
        const QHash<QString, Problem (*)(const QString &)> rules{
            {QStringLiteral("required"), &CurrencyController::checkRequired},
            {QStringLiteral("code"), &CurrencyController::checkCode},
            {QStringLiteral("rate"), &CurrencyController::checkRate},
            {QStringLiteral("decimals"), &CurrencyController::checkDecimalPlaces},
        };
        QCOMPARE(int(rules.value(rule)(text)), problem);
    }

    void search_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("codes");
        // Expected codes stand in list order, joined by commas; an empty string means that no
        // currency matches.
        QTest::newRow("empty: every active one") << ""
                                                 << "USD,SAR,EUR";
        QTest::newRow("code, any case") << "usd"
                                        << "USD";
        QTest::newRow("name, any case") << "RIYAL"
                                        << "SAR";
        QTest::newRow("Arabic name") << "دولار"
                                     << "USD";
        QTest::newRow("nothing") << "yen"
                                 << "";
    }
    void search()
    {
        QFETCH(QString, search);
        QFETCH(QString, codes);
        ControllerFixture f;
        // Replaces the fixture's list. OLD has status 0 and belongs in no result; the empty search
        // is the row that would reveal it, since the other texts match neither its code nor its
        // name.
        f.repository().loadFromServer(CurrencyFixture::items(R"([
            {"code": "USD", "name": {"en": "US Dollar", "ar": "دولار"}, "exchange_rate": 3.75},
            {"code": "SAR", "name": "Saudi Riyal", "exchange_rate": 1},
            {"code": "OLD", "name": "Old Dollar", "exchange_rate": 2, "status": 0},
            {"code": "EUR", "name": "Euro", "exchange_rate": 4.05}])"));
        f.controller().setSearchText(search);
        QCOMPARE(column(f.controller().currencies(), "code").join(u','), codes);
    }

    // The card's line: the rate with as many decimals as it has (grouped), then the code of
    // the first base currency; the fields start with the rate in full.
    void cardRows_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("rateLine");
        QTest::addColumn<QString>("rateText");
        QTest::newRow("two decimals") << 3.75 << "1 USD = 3.75 SAR"
                                      << "3.75";
        QTest::newRow("four decimals") << 3.6725 << "1 USD = 3.6725 SAR"
                                       << "3.6725";
        // Only the card's line is grouped. The field text stays "15000", because it is what the
        // user edits and what goes back into save.
        QTest::newRow("a whole rate, grouped") << 15000.0 << "1 USD = 15,000 SAR"
                                               << "15000";
        QTest::newRow("below one") << 0.12 << "1 USD = 0.12 SAR"
                                   << "0.12";
    }
    void cardRows()
    {
        QFETCH(double, rate);
        ControllerFixture f;
        QList<CurrencyFixture::Json> list = CurrencyFixture::shopCurrencies();
        // USD stands first in the shop list and SAR second. Loading keeps that order, which the
        // constFirst() and at(1) checks below rely on.
        list[0]["exchange_rate"] = rate;
        f.repository().loadFromServer(list);
        const QVariantMap usd = f.controller().currencies().constFirst().toMap();
        QTEST(usd.value(QStringLiteral("rateLine")).toString(), "rateLine");
        QTEST(usd.value(QStringLiteral("rateText")).toString(), "rateText");
        QCOMPARE(usd.value(QStringLiteral("nameAr")).toString(), QStringLiteral("دولار"));
        QVERIFY(f.controller().currencies().at(1).toMap().value(QStringLiteral("isBase")).toBool());
    }

    // The first two active currencies until the user chooses; a choice whose currency is
    // gone is made again, so no result is ever computed for a currency no longer listed.
    void converterChoices()
    {
        ControllerFixture f;
        CurrencyController &converter = f.controller();
        QCOMPARE(converter.fromId(), f.idOf(QStringLiteral("USD")));
        QCOMPARE(converter.toId(), f.idOf(QStringLiteral("SAR")));
        converter.setAmountText(QStringLiteral("10"));
        // 10 USD at 3.75 against the base rate of 1 gives 37.5; the text form pads it to two
        // decimals.
        QCOMPARE(converter.convertedAmount(), 37.5);
        QVERIFY(converter.showsResult());
        QCOMPARE(converter.resultText(), QStringLiteral("37.50"));

        // After the swap the pair is SAR to USD, so the same 10 is divided by 3.75 instead of
        // multiplied.
        converter.swap();
        QCOMPARE(converter.convertedAmount(), 10 / 3.75);
        converter.setToId(f.idOf(QStringLiteral("EUR")));
        // Removing the chosen target leaves that side empty. With one side missing the amount is 0
        // and no result shows, though the typed 10 is still there.
        f.repository().remove(f.idOf(QStringLiteral("EUR")));
        QCOMPARE(converter.toId(), QString());
        QCOMPARE(converter.convertedAmount(), 0.0);
        QVERIFY(!converter.showsResult());

        // The source side, SAR, is gone as well, so the only listed currency takes its place.
        // Nothing is left for a second side, which stays empty.
        f.repository().loadFromServer(CurrencyFixture::items(R"([{"code": "JOD", "exchange_rate": 5.3}])"));
        QCOMPARE(converter.fromId(), f.idOf(QStringLiteral("JOD")));
        QCOMPARE(converter.toId(), QString());
        QCOMPARE(converter.convertedAmount(), 0.0);
    }

    void converterAmount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("sameCurrency");
        QTest::addColumn<double>("result");
        QTest::addColumn<bool>("shown");
        QTest::newRow("no number") << "abc" << false << 0.0 << false;
        QTest::newRow("empty") << "" << false << 0.0 << false;
        // The amount and its display are separate: -4 times 3.75 is still computed as -15, but
        // showsResult() holds it back.
        QTest::newRow("negative") << "-4" << false << -15.0 << false;
        QTest::newRow("an exponent") << "1e9" << false << 0.0 << false;
        QTest::newRow("Arabic-Indic digits") << "٤" << false << 15.0 << true;
        QTest::newRow("Eastern Arabic-Indic with the Arabic point") << "۷٫۲۵" << true << 7.25 << true;
        QTest::newRow("the same currency") << "7.25" << true << 7.25 << true;
    }
    void converterAmount()
    {
        QFETCH(QString, text);
        QFETCH(bool, sameCurrency);
        QFETCH(double, result);
        QFETCH(bool, shown);
        // Built alone, over a list kept in memory.
        QTemporaryDir folder;
        // Locals are destroyed in reverse order: the controller goes before the list it was built
        // over, the list before its preferences, and the folder holding the ini file last.
        Preferences preferences(folder.filePath(QStringLiteral("preferences.ini")));
        CurrencyRepository currencies(nullptr, nullptr, preferences,
                                      std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 5), QTime(9, 0))));
        currencies.loadFromServer(CurrencyFixture::shopCurrencies());
        CurrencyController converter(currencies);
        // Otherwise the default pair, USD to SAR, applies and 4 becomes 15. With both sides equal
        // the amount must come back unchanged.
        if (sameCurrency)
            converter.setToId(converter.fromId());
        converter.setAmountText(text);
        QCOMPARE(converter.convertedAmount(), result);
        QCOMPARE(converter.showsResult(), shown);
    }

    void history()
    {
        ControllerFixture f;
        CurrencyController &controller = f.controller();
        // SAR is the base, so it is not offered; the first remaining choice, USD, is selected
        // without any call.
        QCOMPARE(column(controller.historyChoices(), "code").join(u','), QStringLiteral("USD,EUR"));
        QCOMPARE(controller.historyId(), f.idOf(QStringLiteral("USD")));
        const QDateTime start = f.test.clock().now();
        // Moving the clock gives the saved rate a later day than the loaded one. Rows come newest
        // first, with only the top one current, and the expected date text is the fixture clock's
        // start plus two days.
        f.test.clock().set(start.addDays(2));
        controller.saveRate(f.idOf(QStringLiteral("USD")), QStringLiteral(" 3.8 "));
        const QVariantList rows = controller.historyRows();
        QCOMPARE(column(rows, "rateText"), QStringList({QStringLiteral("3.80"), QStringLiteral("3.75")}));
        QCOMPARE(column(rows, "current"), QStringList({QStringLiteral("true"), QStringLiteral("false")}));
        QCOMPARE(rows.at(0).toMap().value(QStringLiteral("dateText")).toString(), QStringLiteral("2026/12/15"));

        // Only base currencies: nothing to choose, no rows.
        f.repository().loadFromServer(CurrencyFixture::items(R"([{"code": "SAR", "exchange_rate": 1}])"));
        // SAR has no is_default flag here, just a rate of 1, and is still left out of the choices.
        QVERIFY(controller.historyChoices().isEmpty());
        QCOMPARE(controller.historyId(), QString());
        QVERIFY(controller.historyRows().isEmpty());
    }

    // The sheet's save on texts that passed their rules.
    void save_data()
    {
        // The first three columns are what the sheet sends; rate, historySize and arabic are what
        // the item must hold afterwards. Loading already leaves one history entry, so a size of 1
        // means that the save added none.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("rateText");
        QTest::addColumn<QString>("nameAr");
        QTest::addColumn<double>("rate");
        QTest::addColumn<int>("historySize");
        QTest::addColumn<QString>("arabic");
        QTest::newRow("the rate as shown changes nothing") << "EUR"
                                                           << "4.05"
                                                           << " " << 4.05 << 1 << "";
        QTest::newRow("a new rate joins the history") << "EUR"
                                                      << "4.1"
                                                      << "يورو" << 4.1 << 2 << "يورو";
        // The typed 3 is dropped: the base stays at 1 and gains no history entry, while the other
        // fields are still saved.
        QTest::newRow("a base currency keeps its rate") << "SAR"
                                                        << "3"
                                                        << "" << 1.0 << 1 << "ريال";
        QTest::newRow("a blank Arabic name keeps the present one") << "USD"
                                                                   << "3.75"
                                                                   << "  " << 3.75 << 1 << "دولار";
    }
    void save()
    {
        QFETCH(QString, code);
        QFETCH(QString, rateText);
        QFETCH(QString, nameAr);
        QFETCH(double, rate);
        QFETCH(int, historySize);
        QFETCH(QString, arabic);
        ControllerFixture f;
        const QString id = f.idOf(code);
        // With an id given, the save edits that item and the code argument has no effect. The
        // blanks around the name, symbol and decimals check that each is trimmed before it is
        // stored.
        f.controller().save(id, QStringLiteral("ignored"), QStringLiteral(" New name "), nameAr, QStringLiteral(" N "),
                            rateText, QStringLiteral(" 3 "));
        const CurrencyItem *item = f.repository().find(id);
        QVERIFY(item);
        QCOMPARE(item->code, code);
        QCOMPARE(item->name, QStringLiteral("New name"));
        QCOMPARE(item->symbol, QStringLiteral("N"));
        QCOMPARE(item->decimalPlaces, 3);
        QCOMPARE(item->exchangeRate, rate);
        QCOMPARE(item->history.size(), historySize);
        QCOMPARE(item->nameAr.value_or(QString()), arabic);
    }

    // A rate with more than 2 decimals shows in full; saved untouched it stays as it was,
    // with no history entry and nothing queued.
    void anUntouchedRateStaysWhole()
    {
        ControllerFixture f;
        f.repository().loadFromServer(CurrencyFixture::items(R"([{"code": "KWD", "exchange_rate": 3.6725}])"));
        const QVariantMap row = f.controller().currencies().constFirst().toMap();
        QCOMPARE(row.value(QStringLiteral("rateText")).toString(), QStringLiteral("3.6725"));
        // No currency in this list is a base, so the line ends after the rate without a code.
        QCOMPARE(row.value(QStringLiteral("rateLine")).toString(), QStringLiteral("1 KWD = 3.6725"));
        // Passes the shown text straight back, as an untouched field would. Had it been cut to
        // 3.67, the save would see a new rate and add a history entry.
        f.controller().save(row.value(QStringLiteral("id")).toString(), QString(), QStringLiteral("Dinar"), QString(),
                            QStringLiteral("KD"), row.value(QStringLiteral("rateText")).toString(),
                            QStringLiteral("3"));
        const CurrencyItem &item = f.repository().currencies().constFirst();
        QCOMPARE(item.name, QStringLiteral("Dinar"));
        QCOMPARE(item.exchangeRate, 3.6725);
        QCOMPARE(item.history.size(), 1);
        // Lets any database job started by the save finish first; otherwise the queue could look
        // empty merely because a write was still on its way.
        f.settle();
        QVERIFY(waitForTask(f.scope().syncQueueDao().getPending()).isEmpty());
    }

    // An empty id means a new currency. It must be in the list as soon as save returns, trimmed
    // and in upper case at the end, before the event loop has run.
    void addingDoesNotWait()
    {
        ControllerFixture f;
        f.controller().save(QString(), QStringLiteral(" try "), QStringLiteral("Lira"), QString(), QStringLiteral("L"),
                            QStringLiteral("0.12"), QStringLiteral("2"));
        const CurrencyItem &added = f.repository().currencies().constLast();
        QCOMPARE(added.code, QStringLiteral("TRY"));
        QCOMPARE(added.exchangeRate, 0.12);
        QCOMPARE(column(f.controller().currencies(), "code").constLast(), QStringLiteral("TRY"));
        // The queue entry is written in the background, so this polls until it appears, reading
        // the table afresh on each try.
        QTRY_COMPARE(waitForTask(f.scope().syncQueueDao().getPending()).size(), 1);
    }
};

// The test class is declared with Q_OBJECT in a .cpp, so its generated moc code has to be included
// below, after the class definition.
LEDROVA_TEST_MAIN(TestCurrencyController)

#include "tst_currency_controller.moc"
