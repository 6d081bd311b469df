// The currency list in memory: the base currency rule, the server's fields read tolerantly,
// conversion through the base, the first load from the table or the kept copy, the queued
// addition and rate change (kept by the tenant), the changes that stay in memory, and the
// pull handing its list over.

#include "core/api/http_fixture.h"
#include "core/sync/data_sync_service.h"
#include "core/sync/sync_engine.h"
#include "currency_fixture.h"
#include "features/currency/providers/base_currency_symbol.h"
#include "support/fake_list_endpoints.h"
#include "support/fake_tenant_store.h"
#include "support/test_environment.h"

#include <QSignalSpy>

namespace {
using Json = CurrencyFixture::Json;

// Joins the codes of the base items in list order, so "AAA,BBB" checks both which currencies are
// base and their order. A list without a base gives an empty string, which is what the rows that
// expect no base compare with.
QString baseCodes(const QList<CurrencyItem> &list)
{
    QStringList codes;
    for (const CurrencyItem &item : list) {
        if (item.isBase)
            codes.append(item.code);
    }
    return codes.join(u',');
}

// One field of the first item of a server list, by name.
QVariant fieldOf(const CurrencyItem &item, const QString &field)
{
    // The values are boxed as QVariant so that one test function can compare text, numbers and
    // flags. A missing Arabic name becomes an invalid QVariant, distinct from an empty text. A
    // field name that is not in the table also gives an invalid value, so a misspelt row fails its
    // comparison instead of passing unnoticed.
    const QHash<QString, QVariant> fields{
        {QStringLiteral("serverId"), item.serverId},
        {QStringLiteral("code"), item.code},
        {QStringLiteral("symbol"), item.symbol},
        {QStringLiteral("name"), item.name},
        {QStringLiteral("nameAr"), item.nameAr ? QVariant(*item.nameAr) : QVariant()},
        {QStringLiteral("exchangeRate"), item.exchangeRate},
        {QStringLiteral("decimalPlaces"), item.decimalPlaces},
        {QStringLiteral("isActive"), item.isActive},
    };
    return fields.value(field);
}
} // namespace

// Tests that build their own CurrencyFixture start from their own database, preferences and clock.
// Where the list is not itself about the first read, they call settle() before loadFromServer(),
// so that the read started by the repository has ended and cannot mix with the list under test.
// Tests of stored changes then compare three places: the list in memory, the table row and the
// sync queue.
class TestCurrencyRepository : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a server list, the codes expected to be base and the symbol expected from
    // them. An item is base when its rate is 1, when its rate is absent or unreadable, or when
    // is_base or is_default is true or the number 1. More than one item may be base at a time.
    void baseRule_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("bases");
        QTest::addColumn<QString>("symbol");
        // The EUR rate comes as text and must be parsed: were "4.05" taken as unreadable, EUR
        // would count as base, as in the row with the rate "abc".
        QTest::newRow("none") << R"([{"code": "USD", "symbol": "$", "exchange_rate": 3.75},
                                     {"code": "EUR", "symbol": "E", "exchange_rate": "4.05"}])"
                              << ""
                              << "";
        QTest::newRow("one, by its rate of 1") << R"([{"code": "USD", "symbol": "$", "exchange_rate": 3.75},
                                                       {"code": "SAR", "symbol": "SR", "exchange_rate": 1}])"
                                               << "SAR"
                                               << "SR";
        // AAA is base by its rate and BBB by its flag despite a rate of 2. Both are marked, and
        // the symbol comes from the one that stands first in the list, not from the flagged one.
        QTest::newRow("several: the first one's symbol")
            << R"([{"code": "USD", "exchange_rate": 3.75}, {"code": "AAA", "symbol": "A", "exchange_rate": 1.0},
                   {"code": "BBB", "symbol": "B", "exchange_rate": 2, "is_base": 1}])"
            << "AAA,BBB"
            << "A";
        // The rate of 2 in this and the following flag rows rules out the rate of 1 as the reason,
        // so the flag alone decides.
        QTest::newRow("is_base true") << R"([{"code": "X", "symbol": "x", "exchange_rate": 2, "is_base": true}])"
                                      << "X"
                                      << "x";
        QTest::newRow("is_default 1") << R"([{"code": "X", "symbol": "x", "exchange_rate": 2, "is_default": 1}])"
                                      << "X"
                                      << "x";
        QTest::newRow("is_default true") << R"([{"code": "X", "symbol": "x", "exchange_rate": 2, "is_default": true}])"
                                         << "X"
                                         << "x";
        // Flags are read by type: true and the number 1 count, the text "1" does not. This is
        // stricter than the rate, which is accepted as text.
        QTest::newRow("is_base as text is not base")
            << R"([{"code": "X", "symbol": "x", "exchange_rate": 2, "is_base": "1"}])"
            << ""
            << "";
        QTest::newRow("no rate") << R"([{"code": "X", "symbol": "x"}])"
                                 << "X"
                                 << "x";
        QTest::newRow("a rate that is no number") << R"([{"code": "X", "symbol": "x", "exchange_rate": "abc"}])"
                                                  << "X"
                                                  << "x";
        // Status 0 makes X inactive, yet it is still first among the bases. Skipping inactive
        // items when looking for the symbol would give "y" here.
        QTest::newRow("an inactive base still gives its symbol")
            << R"([{"code": "X", "symbol": "x", "exchange_rate": 1, "status": 0},
                   {"code": "Y", "symbol": "y", "exchange_rate": 1}])"
            << "X,Y"
            << "x";
    }
    void baseRule()
    {
        QFETCH(QString, list);
        QFETCH(QString, bases);
        QFETCH(QString, symbol);
        CurrencyFixture f;
        CurrencyRepository &repository = f.repository();
        f.settle();
        // The UTF-8 bytes are a temporary that lives until the end of this statement, which is
        // long enough because the items are parsed within it.
        repository.loadFromServer(CurrencyFixture::items(list.toUtf8().constData()));
        QCOMPARE(baseCodes(repository.currencies()), bases);
        QCOMPARE(repository.baseSymbol(), symbol);
        // The symbol is also offered by an object of the module, which has to follow the load.
        // Checking it beside the repository's own value shows that the two agree, the empty symbol
        // of a list without a base included.
        QCOMPARE(f.scope().module<CurrencyModule>().baseSymbol().symbol(), symbol);
    }

    // Each row holds one server item, the name of one field as fieldOf() knows it, and the value
    // that field must have after reading. Most items carry little more than a code, so the rows
    // also show what an absent field falls back to.
    void serverFields_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("expected");
        // The item is decoded as UTF-8 because some rows contain Arabic; the field names are plain
        // ASCII. Taking the expected value as QVariant lets a row pass an int, a bool, a double or
        // a QString.
        const auto row = [](const char *name, const char *item, const char *field, const QVariant &expected) {
            QTest::newRow(name) << QString::fromUtf8(item) << QString::fromLatin1(field) << expected;
        };
        // A fraction is cut off, not rounded: 2.9 gives 2, where rounding would give 3.
        row("decimal places 2.9", R"({"code": "X", "decimal_places": 2.9})", "decimalPlaces", 2);
        row("decimal places as text", R"({"code": "X", "decimal_places": "3"})", "decimalPlaces", 3);
        row("decimal places absent", R"({"code": "X"})", "decimalPlaces", 2);
        row("status 0", R"({"code": "X", "status": 0})", "isActive", false);
        row("is_active false", R"({"code": "X", "is_active": false})", "isActive", false);
        row("is_active 0", R"({"code": "X", "is_active": 0})", "isActive", false);
        // As with the base flags, only a real false or 0 switches a currency off. The text "0"
        // leaves it active.
        row("is_active as the text 0", R"({"code": "X", "is_active": "0"})", "isActive", true);
        row("name object", R"({"code": "X", "name": {"en": "Dollar", "ar": "دولار"}})", "nameAr",
            QStringLiteral("دولار"));
        // The Arabic name does not stand in for a missing English one. The name falls back to the
        // code, as it does when there is no name at all.
        row("name object without en", R"({"code": "X", "name": {"ar": "دولار"}})", "name", QStringLiteral("X"));
        row("name absent", R"({"code": "X"})", "name", QStringLiteral("X"));
        row("name and name_ar", R"({"code": "X", "name": "Dollar", "name_ar": "دولار"})", "nameAr",
            QStringLiteral("دولار"));
        row("currency_code before code", R"({"currency_code": "USD", "code": "X"})", "code", QStringLiteral("USD"));
        row("symbol absent", R"({"code": "X"})", "symbol", QStringLiteral("X"));
        // The server's id is held as text even when it arrives as a number, and an item without
        // one gets an empty text.
        row("numeric id", R"({"id": 12, "code": "X"})", "serverId", QStringLiteral("12"));
        row("no id", R"({"code": "X"})", "serverId", QString());
        row("rate as text", R"({"code": "X", "exchange_rate": "3.75"})", "exchangeRate", 3.75);
    }
    void serverFields()
    {
        QFETCH(QString, item);
        QFETCH(QString, field);
        QFETCH(QVariant, expected);
        CurrencyFixture f;
        CurrencyRepository &repository = f.repository();
        f.settle();
        repository.loadFromServer({Json::parse(item.toStdString())});
        const CurrencyItem &read = repository.currencies().constFirst();
        QCOMPARE(fieldOf(read, field), expected);
        // The fixture's clock stands still unless a test moves it, so the creation time can be
        // compared exactly.
        QCOMPARE(read.createdAt, f.test.clock().now());
        // A freshly read currency starts its history with one entry: the rate just read, dated
        // with the same instant. Later rate changes are appended to it.
        QCOMPARE(read.history, QList<ExchangeRateEntry>({{read.exchangeRate, f.test.clock().now()}}));
    }

    // Through the base currency, unrounded; a base currency counts as rate 1 whatever it
    // carries. The list: B (base, rate 1), P (base, rate 2), S (15000), T (3000).
    void convert_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("expected");
        QTest::newRow("to the base") << "S"
                                     << "B" << 10.0 << 150000.0;
        QTest::newRow("from the base") << "B"
                                       << "S" << 150000.0 << 10.0;
        // The amount is multiplied by the source's rate and divided by the target's: 10 × 15000 =
        // 150000 in the base, and 150000 / 3000 = 50.
        QTest::newRow("between two others") << "S"
                                            << "T" << 10.0 << 50.0;
        // P carries a rate of 2 but is flagged as base, so 6000 × 1 / 3000 = 2. Using its own rate
        // would give 4.
        QTest::newRow("a base with another rate counts as 1") << "P"
                                                              << "T" << 6000.0 << 2.0;
        // Both sides count as 1, so the amount is unchanged. With P's own rate of 2 the result
        // would be 3.75.
        QTest::newRow("between two bases") << "B"
                                           << "P" << 7.5 << 7.5;
        QTest::newRow("the same currency") << "T"
                                           << "T" << 7.5 << 7.5;
        // 1 × 3000 / 15000 = 0.2 comes back as it is; rounding to whole units would make it 0.
        QTest::newRow("no rounding") << "T"
                                     << "S" << 1.0 << 0.2;
        // An id that is not in the list gives 0 instead of an error, so a caller cannot tell it
        // from a true result of 0 by the number alone.
        QTest::newRow("an id no longer listed") << "S"
                                                << "gone" << 10.0 << 0.0;
    }
    void convert()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(double, amount);
        QFETCH(double, expected);
        CurrencyFixture f;
        CurrencyRepository &repository = f.repository();
        f.settle();
        repository.loadFromServer(CurrencyFixture::items(R"([
            {"code": "B", "exchange_rate": 1}, {"code": "P", "exchange_rate": 2, "is_base": true},
            {"code": "S", "exchange_rate": 15000}, {"code": "T", "exchange_rate": 3000}])"));
        // The ids are assigned when the list is loaded and are not known beforehand, so the rows
        // name currencies by code and this table translates them.
        QHash<QString, QString> ids;
        for (const CurrencyItem &item : repository.currencies())
            ids.insert(item.code, item.id);
        // A code that is not in the table is passed on unchanged. That is how "gone" reaches
        // convert() as an id that no currency has.
        const double result = repository.convert(ids.value(from, from), ids.value(to, to), amount);
        QCOMPARE(result, expected);
    }

    // The table's rows when it has any, else the kept copy of the last server list.
    void firstLoad_data()
    {
        QTest::addColumn<bool>("withDatabase");
        QTest::addColumn<bool>("tableRows");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("codes");
        // The copy lists USD and EUR while the table rows are SAR and USD, so the expected codes
        // alone tell which source was used.
        const QString kept = QStringLiteral(R"([{"code": "USD", "exchange_rate": 3.75}, {"code": "EUR"}])");
        QTest::newRow("the table wins over the copy") << true << true << kept << "SAR,USD";
        QTest::newRow("the copy when the table is empty") << true << false << kept << "USD,EUR";
        QTest::newRow("the copy without a database") << false << false << kept << "USD,EUR";
        QTest::newRow("neither") << true << false << ""
                                 << "";
        // This text breaks off in the middle, so it cannot be parsed. The list then stays empty
        // and the failure does not reach the caller.
        QTest::newRow("an unreadable copy") << true << false << "[{\"code\":"
                                            << "";
        QTest::newRow("a copy that is no list") << true << false << "{\"code\": \"USD\"}"
                                                << "";
        // The copy is taken whole or not at all: the valid USD item before the 3 is not listed
        // either.
        QTest::newRow("a copy with an item that is no object") << true << false << "[{\"code\": \"USD\"}, 3]"
                                                               << "";
    }
    void firstLoad()
    {
        QFETCH(bool, withDatabase);
        QFETCH(bool, tableRows);
        QFETCH(QString, kept);
        QFETCH(QString, codes);
        CurrencyFixture f;
        // Rows and kept copy have to be in place before the repository is made, because making it
        // starts the first read.
        if (tableRows) {
            f.insertRow(QStringLiteral("SAR"), QStringLiteral("SR"), 1.0, true);
            f.insertRow(QStringLiteral("USD"), QStringLiteral("$"), 3.75, false);
        }
        if (!kept.isEmpty())
            f.scope().preferences().setText(CurrencyRepository::cacheKey, kept);
        // This test makes a repository of its own instead of using the container's, since only
        // here can the database be left out.
        std::unique_ptr<CurrencyRepository> repository = f.makeRepository(withDatabase);
        f.settle();
        QCOMPARE(CurrencyFixture::codes(repository->currencies()), codes);
        if (tableRows) {
            const CurrencyItem &sar = repository->currencies().constFirst();
            // insertRow() uses the lower-case code as the row's id, and the first load keeps that
            // id. Lists from the server get new ids instead.
            QCOMPARE(sar.id, QStringLiteral("sar"));
            QVERIFY(sar.isBase);
            QCOMPARE(sar.history.size(), 1);
            // The table has no rate history to restore, so the list starts one with a single
            // entry, dated with the row's creation time.
            QCOMPARE(sar.history.constFirst().date, sar.createdAt);
        }
    }

    // A list the pull hands over before the table read has ended stays.
    void aServerListIsNotOverwrittenByTheFirstRead()
    {
        CurrencyFixture f;
        f.insertRow(QStringLiteral("SAR"), QStringLiteral("SR"), 1.0, true);
        std::unique_ptr<CurrencyRepository> repository = f.makeRepository();
        // There is deliberately no settle() before this call. The read of the SAR row is still to
        // end when the server list arrives, and its result must then be dropped; otherwise the
        // older SAR would replace USD.
        repository->loadFromServer(CurrencyFixture::items(R"([{"code": "USD", "exchange_rate": 3.75}])"));
        f.settle();
        QCOMPARE(CurrencyFixture::codes(repository->currencies()), QStringLiteral("USD"));
    }

    void serverListReplacesEverythingAndIsKept()
    {
        CurrencyFixture f;
        CurrencyRepository &repository = f.repository();
        f.settle();
        repository.loadFromServer(CurrencyFixture::shopCurrencies());
        const QString usd = repository.currencies().constFirst().id;
        // A changed rate and an added TRY give the next server list something to discard. Neither
        // may survive it, whether or not it has reached the server.
        repository.updateRate(usd, 3.8);
        waitForTask(
            repository.add(QStringLiteral("TRY"), QStringLiteral("Lira"), std::nullopt, QStringLiteral("L"), 0.12, 2));
        const QList<Json> answer = CurrencyFixture::items(R"([{"id": 2, "code": "USD", "exchange_rate": 3.75}])");
        repository.loadFromServer(answer);
        QCOMPARE(CurrencyFixture::codes(repository.currencies()), QStringLiteral("USD"));
        const CurrencyItem &fresh = repository.currencies().constFirst();
        // The same currency gets a new id with each server list. An id held from before the load
        // no longer finds anything, so callers have to look it up again.
        QVERIFY(fresh.id != usd);
        QCOMPARE(fresh.exchangeRate, 3.75);
        QCOMPARE(fresh.history.size(), 1);
        // The copy holds the items as the server sent them, in their own key order and with the id
        // still a number, not the values read from them. The comparison is on the exact text, so
        // spacing counts too.
        QCOMPARE(f.scope().preferences().text(CurrencyRepository::cacheKey),
                 QStringLiteral(R"([{"id":2,"code":"USD","exchange_rate":3.75}])"));
    }

    void anItemThatIsNoObjectChangesNothing()
    {
        CurrencyFixture f;
        CurrencyRepository &repository = f.repository();
        f.settle();
        repository.loadFromServer(CurrencyFixture::shopCurrencies());
        const QList<CurrencyItem> before = repository.currencies();
        const QString kept = f.scope().preferences().text(CurrencyRepository::cacheKey);
        // The valid X comes before the bad item on purpose. The whole list has to be read before
        // the old one is replaced, or X would be left behind after the exception. The kept copy
        // follows the same rule, so the next start does not load half a list.
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 repository.loadFromServer(CurrencyFixture::items(R"([{"code": "X"}, "Y"])")));
        QCOMPARE(repository.currencies(), before);
        QCOMPARE(f.scope().preferences().text(CurrencyRepository::cacheKey), kept);
    }

    // The item is listed before anything is stored; the row and its queued creation follow
    // in one transaction, the payload in the server's key order, the Arabic name when given.
    void addStoresAndQueues_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("nameAr");
        QTest::addColumn<double>("rate");
        QTest::addColumn<int>("places");
        QTest::addColumn<QString>("payload");
        QTest::newRow("lower-case code") << "eur"
                                         << "يورو" << 4.05 << 2
                                         << R"({"country":"","currency_code":"EUR","currency_symbol":"S",)"
                                            R"("exchange_rate":4.05,"name":"Name","name_ar":"يورو",)"
                                            R"("decimal_places":2})";
        // Adding a currency follows another rule than reading a server list: there a rate of 1
        // makes an item base, here it does not. The rate stays a floating-point number in the
        // payload, hence 1.0 and not 1.
        QTest::newRow("a rate of 1 is not base") << "TRY"
                                                 << "" << 1.0 << 0
                                                 << R"({"country":"","currency_code":"TRY","currency_symbol":"S",)"
                                                    R"("exchange_rate":1.0,"name":"Name","decimal_places":0})";
    }
    void addStoresAndQueues()
    {
        QFETCH(QString, code);
        QFETCH(QString, nameAr);
        QFETCH(double, rate);
        QFETCH(int, places);
        QFETCH(QString, payload);
        CurrencyFixture f;
        CurrencyRepository &repository = f.repository();
        f.settle();
        repository.loadFromServer(CurrencyFixture::shopCurrencies());
        const std::optional<QString> arabic = nameAr.isEmpty() ? std::nullopt : std::optional(nameAr);
        // The task is kept and not yet waited for, so the checks that follow see the list as it is
        // while the storing may still be under way.
        QCoro::Task<QString> adding =
            repository.add(code, QStringLiteral("Name"), arabic, QStringLiteral("S"), rate, places);
        // A copy is taken because the item is compared again after the task has ended.
        const CurrencyItem listed = repository.currencies().constLast();
        QCOMPARE(listed.code, code.toUpper());
        QVERIFY(!listed.isBase);
        QCOMPARE(repository.baseSymbol(), QStringLiteral("SR"));
        const QString id = waitForTask(std::move(adding));
        // The id shown in the list from the start is the one the row is stored under, so nothing
        // needs to be replaced once storing has ended.
        QCOMPARE(listed.id, id);

        const Currency row = waitForTask(f.db()
                                             .select(CurrencyFixture::currencies())
                                             .where(CurrencyFixture::currencies().id.equals(id))
                                             .getSingle());
        QCOMPARE(row.currencyCode, code.toUpper());
        QCOMPARE(row.currencySymbol, QStringLiteral("S"));
        QCOMPARE(row.nameAr, arabic);
        QCOMPARE(row.exchangeRate, rate);
        QCOMPARE(row.decimalPlaces, qint64(places));
        // Until the server has answered, the row is marked as not synced and has no server id.
        QVERIFY(!row.isBase && row.active && !row.synced && !row.serverId);
        QCOMPARE(row.createdAt, f.test.clock().now());

        const QList<SyncQueueData> queued = waitForTask(f.scope().syncQueueDao().getPending());
        QCOMPARE(queued.size(), 1);
        QCOMPARE(queued[0].entityType, QStringLiteral("currency"));
        QCOMPARE(queued[0].entityId, id);
        QCOMPARE(queued[0].operation, QStringLiteral("create"));
        QCOMPARE(queued[0].endpoint, QStringLiteral("/currency/store"));
        QCOMPARE(queued[0].method, QStringLiteral("POST"));
        QCOMPARE(queued[0].priority, qint64(1));
        QCOMPARE(queued[0].payload, payload);
    }

    // Edits and removals stay in memory; a rate change joins the history and is stored and
    // queued, the currency's own id resolved by the push.
    void editsStayInMemoryRatesAreStored()
    {
        CurrencyFixture f;
        f.insertRow(QStringLiteral("SAR"), QStringLiteral("SR"), 1.0, true);
        f.insertRow(QStringLiteral("USD"), QStringLiteral("$"), 3.75, false);
        CurrencyRepository &repository = f.repository();
        // This waits until the first read has brought in both rows, so that their arrival is not
        // counted by the signal spy set up below.
        QTRY_COMPARE(repository.currencies().size(), 2);
        const QString usd = QStringLiteral("usd");
        QSignalSpy changed(&repository, &CurrencyRepository::currenciesChanged);

        repository.update(usd, QStringLiteral("Dollar"), QStringLiteral("دولار"), QStringLiteral("US$"), 3);
        // An absent Arabic name means "leave it as it is", not "clear it": the name given by the
        // call before is still there afterwards.
        repository.update(usd, QStringLiteral("Dollar"), std::nullopt, QStringLiteral("US$"), 3);
        QCOMPARE(repository.find(usd)->nameAr, std::optional(QStringLiteral("دولار")));
        QCOMPARE(repository.find(usd)->decimalPlaces, 3);

        const QDateTime first = f.test.clock().now();
        // The clock is moved before each rate change so that the history entries get different
        // times and their order can be checked, oldest first.
        f.test.clock().set(first.addSecs(60));
        waitForTask(repository.updateRate(usd, 3.8));
        f.test.clock().set(first.addSecs(120));
        waitForTask(repository.updateRate(usd, 3.9));
        QCOMPARE(repository.find(usd)->exchangeRate, 3.9);
        QCOMPARE(repository.find(usd)->history,
                 QList<ExchangeRateEntry>({{3.75, first}, {3.8, first.addSecs(60)}, {3.9, first.addSecs(120)}}));

        // An unknown id is ignored by both calls, and so is the removal of SAR, because a base
        // currency cannot be removed. None of the three announces a change.
        repository.update(QStringLiteral("unknown"), QStringLiteral("X"), std::nullopt, QStringLiteral("x"), 2);
        waitForTask(repository.updateRate(QStringLiteral("unknown"), 2.0));
        repository.remove(QStringLiteral("sar"));
        // Two updates and two rate changes make four signals.
        QCOMPARE(changed.size(), 4);
        QCOMPARE(CurrencyFixture::codes(repository.currencies()), QStringLiteral("SAR,USD"));
        repository.remove(usd);
        QCOMPARE(CurrencyFixture::codes(repository.currencies()), QStringLiteral("SAR"));

        // Of it all, the table holds the rate only.
        const Currency row = waitForTask(f.db()
                                             .select(CurrencyFixture::currencies())
                                             .where(CurrencyFixture::currencies().id.equals(usd))
                                             .getSingle());
        // The name in the table is still the one insertRow() wrote, although the list said
        // "Dollar". That the row is found at all shows that removing the currency from the list
        // did not delete it.
        QCOMPARE(row.name, QStringLiteral("USD name"));
        QCOMPARE(row.exchangeRate, 3.9);
        QVERIFY(!row.synced);
        const QList<SyncQueueData> queued = waitForTask(f.scope().syncQueueDao().getPending());
        // Each rate change has its own queue entry; the second does not replace the first.
        QCOMPARE(queued.size(), 2);
        for (const SyncQueueData &change : queued) {
            QCOMPARE(change.entityType, QStringLiteral("currency"));
            QCOMPARE(change.entityId, usd);
            QCOMPARE(change.operation, QStringLiteral("update"));
            QCOMPARE(change.method, QStringLiteral("POST"));
            QCOMPARE(change.endpoint, QStringLiteral("/currency/update"));
        }
        // The payloads are collected first and then searched, so the test does not depend on the
        // order in which the two entries come back.
        QStringList payloads;
        for (const SyncQueueData &change : queued)
            payloads.append(change.payload);
        // The payload is built from the stored row and not from the list: it has "$" and 2 decimal
        // places, where the list had "US$" and 3. The id sent here is the local one, because this
        // row has no server id.
        QVERIFY(payloads.contains(QStringLiteral(R"({"id":"usd","currency_code":"USD","currency_symbol":"$",)"
                                                 R"("exchange_rate":3.9,"name":"USD name","decimal_places":2})")));
    }

    // A list the pull handed over has ids of its own: the rate reaches the pulled row by its
    // server id. A currency with no row (EUR here) changes in memory only.
    void aRateFindsThePulledRow()
    {
        CurrencyFixture f;
        CurrencyRepository &repository = f.repository();
        f.settle();
        // The row is inserted after the first read has ended, so the repository has not taken over
        // its id "usd".
        f.insertRow(QStringLiteral("USD"), QStringLiteral("$"), 3.75, false);
        // Only the fields set on the companion are written; the rate and the names of the row stay
        // as they are. Server id 2 is the one USD has in the shop's list.
        CurrenciesCompanion pulled;
        pulled.serverId = QStringLiteral("2");
        pulled.synced = true;
        waitForTask(f.db().updateRow(CurrencyFixture::currencies(), QStringLiteral("usd"), pulled));
        repository.loadFromServer(CurrencyFixture::shopCurrencies());
        // An unlisted code gives an empty id, which matches no currency.
        const auto idOf = [&repository](const char *code) {
            for (const CurrencyItem &item : repository.currencies()) {
                if (item.code == QLatin1StringView(code))
                    return item.id;
            }
            return QString();
        };
        // This makes sure the case is the intended one: the list's id is not the row's, so the row
        // can only be reached through the server id.
        QVERIFY(idOf("USD") != QStringLiteral("usd"));
        waitForTask(repository.updateRate(idOf("USD"), 3.76));
        waitForTask(repository.updateRate(idOf("EUR"), 4.1));
        QCOMPARE(repository.find(idOf("EUR"))->exchangeRate, 4.1);

        const Currency row = waitForTask(f.db()
                                             .select(CurrencyFixture::currencies())
                                             .where(CurrencyFixture::currencies().id.equals(QStringLiteral("usd")))
                                             .getSingle());
        QCOMPARE(row.exchangeRate, 3.76);
        const QList<SyncQueueData> queued = waitForTask(f.scope().syncQueueDao().getPending());
        // Only USD is queued. EUR has a new rate in the list but no row to store it in, and
        // nothing is sent for it.
        QCOMPARE(queued.size(), 1);
        // The queue entry names the row's id and not the id from the list.
        QCOMPARE(queued[0].entityId, QStringLiteral("usd"));
    }

    // The tenant keeps a rate changed here: it receives the change for the currency's server
    // id, and the next pull brings the new rate back.
    void aRateChangeReachesTheTenant()
    {
        HttpFixture http;
        http.signIn(QStringLiteral("token"));
        const FakeCatalogue lists = FakeCatalogue::serve(http.server);
        lists.currencies->items = CurrencyFixture::shopCurrencies();
        FakeTenantStore store(http.server);
        const QString path = QStringLiteral("/currency/update");
        store.acceptWrites("POST", path);
        // This ties accepted updates to the served currency list. Without it the second pull would
        // bring back the old rate.
        store.listChanges(path, lists.currencies);
        AppScope &scope = http.scope();
        waitForTask(scope.dataSyncService()->pull(QStringLiteral("currency")));
        CurrencyRepository &repository = scope.module<CurrencyModule>().repository();
        // The pull gives the listed currencies new ids, so USD is looked up by its code. The check
        // below comes before the iterator is used, since an end iterator must not be dereferenced.
        const auto usd = std::find_if(repository.currencies().begin(), repository.currencies().end(),
                                      [](const CurrencyItem &item) { return item.code == u"USD"; });
        QVERIFY(usd != repository.currencies().end());
        waitForTask(repository.updateRate(usd->id, 3.76));
        // The push has to come before the second pull: the server learns of 3.76 here, and a pull
        // before that would still be served 3.75.
        waitForTask(scope.syncEngine().pushPending());

        QCOMPARE(store.bookingsTo(path).size(), 1);
        // The id is sent as the JSON number 2, without quotes, although it is held as text
        // locally. A body without an id would give "null" and fail the comparison without an
        // exception.
        QCOMPARE(QString::fromStdString(store.bookingsTo(path).constFirst().body.value("id", Json()).dump()),
                 QStringLiteral("2"));
        http.test->clock().advanceSeconds(600);
        waitForTask(scope.dataSyncService()->pull(QStringLiteral("currency")));
        const auto &table = CurrencyFixture::currencies();
        const Currency row = waitForTask(
            scope.appDatabase().select(table).where(table.serverId.equals(QStringLiteral("2"))).getSingle());
        QCOMPARE(row.exchangeRate, 3.76);
        // After the round trip the row is marked as synced again, which the rate change had
        // undone.
        QVERIFY(row.synced);
    }

    // The currency pull's list reaches the container's list; one that cannot be read costs
    // a log line only.
    void thePullHandsItsListOver()
    {
        CurrencyFixture f;
        CurrencyRepository &repository = f.repository();
        f.settle();
        const std::shared_ptr<DataSyncService> service = f.scope().dataSyncService();
        const QList<Json> list = CurrencyFixture::shopCurrencies();
        // These pointers refer to the items of the list above, so that list has to stay alive and
        // unchanged for as long as they are used.
        QList<const Json *> received;
        for (const Json &item : list)
            received.append(&item);
        service->received(QStringLiteral("currency"), received);
        QCOMPARE(CurrencyFixture::codes(repository.currencies()), QStringLiteral("USD,SAR,EUR"));
        QCOMPARE(f.scope().module<CurrencyModule>().baseSymbol().symbol(), QStringLiteral("SR"));

        const Json notAnObject = 3;
        // loadFromServer() throws for such an item, but received() must not let the exception out:
        // the list from before stays.
        service->received(QStringLiteral("currency"), {&notAnObject});
        QCOMPARE(CurrencyFixture::codes(repository.currencies()), QStringLiteral("USD,SAR,EUR"));
        // A valid currency item is handed over under another entity's name. Were the name not
        // checked, the list would shrink to this one item.
        service->received(QStringLiteral("brand"), {&list.constFirst()});
        QCOMPARE(repository.currencies().size(), 3);
    }
};

LEDROVA_TEST_MAIN(TestCurrencyRepository)

#include "tst_currency_repository.moc"
