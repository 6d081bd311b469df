/*
 * Checks how JsonReaders takes lists, texts, numbers, localized names and dates out of JSON whose
 * shape varies from answer to answer. QTest runs a slot ending in _data first and then calls the
 * slot of the same name once per row added there. In these table tests a row's JSON text goes
 * through parsed() and then through the reader under test. Apart from list lengths and dates, the
 * optional results become text through shown(), so that a missing value and a real one fit the
 * same expected column.
 */
#include "core/utils/json_readers.h"
#include "support/test_environment.h"

#include <QTest>

using Json = nlohmann::ordered_json;
using R = JsonReaders;

namespace {

// "none" for no value, else the value's text.
template <typename T> QString shown(const std::optional<T> &value)
{
    // The word is an ordinary text here, so a row whose real value is "none" could not be told
    // from a missing one.
    if (!value)
        return QStringLiteral("none");
    // QString::number keeps six significant digits of a double and drops a trailing .0, so 2.0 is
    // shown as 2 and 1e300 as 1e+300. The expected reals are written in that form.
    if constexpr (std::is_same_v<T, QString>)
        return *value;
    else
        return QString::number(*value);
}

// Being no template, this overload wins over the one above for lists. It reads through the
// pointers, so the JSON they point into must still be alive.
QString shown(const std::optional<QList<const Json *>> &list)
{
    if (!list)
        return QStringLiteral("none");
    // A default Json is null and would be dumped as null; starting from an array makes an empty
    // list come out as [], distinct from "none".
    Json array = Json::array();
    for (const Json *item : *list)
        array.push_back(*item);
    // dump() without an indent adds no spaces, and ordered_json keeps keys in insertion order, so
    // the expected texts must be compact and in the body's key order.
    return QString::fromStdString(array.dump());
}

// Json::parse throws on malformed text, so a row's body has to be valid JSON itself. That is why
// the HTML rows hold a quoted JSON string.
Json parsed(const QString &text)
{
    return Json::parse(text.toStdString());
}

} // namespace

class TestJsonReaders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The list may lie under the key, under the key inside data, or directly in data. Anything
    // else has to give no value rather than an exception.
    void extractList_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // Of the four items only {"id":1} is an object; 2, "x" and null are left out without
        // making the whole list fail.
        QTest::newRow("own key, non-objects dropped") << R"({"brands":[{"id":1},2,"x",null]})"
                                                      << "brands"
                                                      << R"([{"id":1}])";
        QTest::newRow("data object holding the key") << R"({"data":{"brands":[{"id":1},3,"t"]}})"
                                                     << "brands"
                                                     << R"([{"id":1}])";
        // The key appears nowhere in this body; the list directly under data is taken in its
        // place.
        QTest::newRow("data list") << R"({"data":[{"id":2}]})"
                                   << "brands"
                                   << R"([{"id":2}])";
        // A single object under the key is not wrapped into a list of one.
        QTest::newRow("own key is an object") << R"({"brands":{"id":1}})"
                                              << "brands"
                                              << "none";
        // Found but empty differs from not found: the caller gets a list without items here, and
        // no value in the rows marked "none".
        QTest::newRow("empty data list is a list") << R"({"data":[]})"
                                                   << "brands"
                                                   << "[]";
        // A bare list has no key to look under, so there is no value here, whereas listLength()
        // does count such a list.
        QTest::newRow("a list body") << R"([{"id":1}])"
                                     << "brands"
                                     << "none";
        QTest::newRow("a text body") << R"("<html>")"
                                     << "brands"
                                     << "none";
        QTest::newRow("data is a number") << R"({"data":5})"
                                          << "brands"
                                          << "none";
    }

    void extractList()
    {
        QFETCH(QString, body);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // The parsed body is a temporary that lives to the end of the full expression, so shown()
        // has made its text before any pointers into the body go stale.
        QCOMPARE(shown(R::extractList(parsed(body), key.toStdString())), expected);
    }

    // The four answer shapes, found by the list key and then "data".
    void listOf_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("key") << R"({"units":[{"id":1}]})"
                             << R"([{"id":1}])";
        QTest::newRow("data.key") << R"({"data":{"units":[{"id":1}]}})"
                                  << R"([{"id":1}])";
        QTest::newRow("data") << R"({"data":[{"id":1}]})"
                              << R"([{"id":1}])";
        // In a paged answer the list sits in an inner data, beside the page's own fields.
        QTest::newRow("data.data") << R"({"data":{"data":[{"id":1}]}})"
                                   << R"([{"id":1}])";
        QTest::newRow("key not a list, no data") << R"({"units":{"id":1}})"
                                                 << "none";
        QTest::newRow("no list at all") << R"({"message":"ok"})"
                                        << "none";
    }

    void listOf()
    {
        QFETCH(QString, body);
        QFETCH(QString, expected);
        QCOMPARE(shown(R::listOf(parsed(body), "units")), expected);
    }

    // What a pull's page brought, for the sync log, without knowing the list's key.
    void listLength_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("length");
        QTest::newRow("key") << R"({"units":[{"id":1},{"id":2}]})" << 2;
        QTest::newRow("data.key") << R"({"success":true,"data":{"units":[{"id":1}]}})" << 1;
        QTest::newRow("data") << R"({"data":[{"id":1},{"id":2},{"id":3}]})" << 3;
        // The inner list is counted and current_page is ignored, which gives 1.
        QTest::newRow("data.data, paged") << R"({"data":{"current_page":1,"data":[{"id":1}]}})" << 1;
        // Only objects count: of the three items 5 is skipped, which leaves 2.
        QTest::newRow("a bare list, numbers left out") << R"([{"id":1},5,{"id":2}])" << 2;
        // A missing list is plain 0 here, not an absent value as with listOf().
        QTest::newRow("no list") << R"({"message":"ok"})" << 0;
        QTest::newRow("not JSON") << R"("<html>")" << 0;
    }

    void listLength()
    {
        QFETCH(QString, body);
        // QTEST fetches the column by the type of the value it compares, so the cast to int has to
        // match the int column.
        QTEST(int(R::listLength(parsed(body))), "length");
    }

    // An object of translations gives en first, then ar, then the value of another key. Other
    // values give their JSON text, and null or an absent key gives no value.
    void str_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text") << R"({"v":"Tea"})"
                              << "Tea";
        QTest::newRow("en and ar") << R"({"v":{"en":"Tea","ar":"شاي"}})"
                                   << "Tea";
        QTest::newRow("only ar") << R"({"v":{"ar":"شاي"}})"
                                 << "شاي";
        // A null en counts as missing, so the reader goes on to ar instead of giving up.
        QTest::newRow("en null, ar given") << R"({"v":{"en":null,"ar":"شاي"}})"
                                           << "شاي";
        QTest::newRow("other key") << R"({"v":{"fr":"Thé"}})"
                                   << "Thé";
        QTest::newRow("empty object") << R"({"v":{}})"
                                      << "none";
        QTest::newRow("first value null") << R"({"v":{"fr":null}})"
                                          << "none";
        QTest::newRow("integer") << R"({"v":12})"
                                 << "12";
        // The text keeps the JSON form 12.0; going through QString::number would make it 12.
        QTest::newRow("real") << R"({"v":12.0})"
                              << "12.0";
        QTest::newRow("boolean") << R"({"v":true})"
                                 << "true";
        QTest::newRow("empty text") << R"({"v":""})"
                                    << "";
        QTest::newRow("list") << R"({"v":[1,2]})"
                              << "[1,2]";
        QTest::newRow("null") << R"({"v":null})"
                              << "none";
        QTest::newRow("absent") << R"({})"
                                << "none";
        // A list has no keys, and looking one up in it must not throw.
        QTest::newRow("not an object") << R"([1])"
                                       << "none";
    }

    void str()
    {
        QFETCH(QString, object);
        QFETCH(QString, expected);
        QCOMPARE(shown(R::str(parsed(object), "v")), expected);
    }

    // The same object is read by three readers that differ in strictness, so a row shows side by
    // side which of them accept a value.
    void numbers_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("real");
        QTest::addColumn<QString>("integer");
        QTest::addColumn<QString>("integerText");
        QTest::newRow("decimal text") << R"({"v":"12.5"})"
                                      << "12.5"
                                      << "none"
                                      << "none";
        // The comma is no decimal separator, and reading does not stop in front of it: 12 would be
        // a wrong result for all three.
        QTest::newRow("comma text") << R"({"v":"12,5"})"
                                    << "none"
                                    << "none"
                                    << "none";
        QTest::newRow("integer") << R"({"v":3})"
                                 << "3"
                                 << "3"
                                 << "3";
        // integer() cuts the fraction off, 7.9 to 7 and not to 8, while integerText() refuses the
        // value.
        QTest::newRow("real truncates") << R"({"v":7.9})"
                                        << "7.9"
                                        << "7"
                                        << "none";
        // A whole value is not enough for integerText(): 2.0 is stored as a real, so only
        // integer() turns it into 2.
        QTest::newRow("whole real") << R"({"v":2.0})"
                                    << "2"
                                    << "2"
                                    << "none";
        QTest::newRow("integer text") << R"({"v":"42"})"
                                      << "42"
                                      << "42"
                                      << "42";
        QTest::newRow("boolean") << R"({"v":true})"
                                 << "none"
                                 << "none"
                                 << "none";
        QTest::newRow("object") << R"({"v":{"en":1}})"
                                << "none"
                                << "none"
                                << "none";
        QTest::newRow("null") << R"({"v":null})"
                              << "none"
                              << "none"
                              << "none";
        // 1e300 is far beyond a 64-bit integer, and casting such a double is undefined in C++, so
        // integer() has to give no value.
        QTest::newRow("huge real") << R"({"v":1e300})"
                                   << "1e+300"
                                   << "none"
                                   << "none";
    }

    void numbers()
    {
        QFETCH(QString, object);
        const Json json = parsed(object);
        QTEST(shown(R::real(json, "v")), "real");
        QTEST(shown(R::integer(json, "v")), "integer");
        QTEST(shown(R::integerText(json, "v")), "integerText");
    }

    void localizedNames_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("en");
        QTest::addColumn<QString>("ar");
        QTest::newRow("object") << R"({"v":{"en":"Tea","ar":"شاي"}})"
                                << "Tea"
                                << "شاي";
        // The names sit in a string that holds JSON, hence the two levels of escaping. Once the
        // body is parsed, v is still a text and has to be parsed again to reach en and ar.
        QTest::newRow("JSON text") << "{\"v\":\"{\\\"en\\\":\\\"Tea\\\",\\\"ar\\\":\\\"شاي\\\"}\"}"
                                   << "Tea"
                                   << "شاي";
        // Text that begins like an object but does not parse is kept whole as the en name.
        QTest::newRow("broken JSON text") << "{\"v\":\"{en: Tea\"}"
                                          << "{en: Tea"
                                          << "none";
        // This text does parse, so it is not taken as a plain name, and without en or ar both
        // names are absent. str() differs for a real object: there it falls back to fr.
        QTest::newRow("JSON text without names") << "{\"v\":\"{\\\"fr\\\":\\\"Thé\\\"}\"}"
                                                 << "none"
                                                 << "none";
        QTest::newRow("plain text") << R"({"v":"Tea"})"
                                    << "Tea"
                                    << "none";
        QTest::newRow("number") << R"({"v":7})"
                                << "7"
                                << "none";
        QTest::newRow("absent") << R"({})"
                                << "none"
                                << "none";
    }

    void localizedNames()
    {
        QFETCH(QString, object);
        const R::Names names = R::localizedNames(parsed(object), "v");
        QTEST(shown(names.en), "en");
        QTEST(shown(names.ar), "ar");
    }

    void parseDate_data()
    {
        QTest::addColumn<QString>("value");
        // An invalid QDateTime in this column stands for "no date was read".
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("empty text") << R"("")" << QDateTime();
        QTest::newRow("null") << "null" << QDateTime();
        QTest::newRow("no date") << R"("soon")" << QDateTime();
        QTest::newRow("date alone is local midnight")
            << R"("2025-03-01")" << QDateTime(QDate(2025, 3, 1), QTime(0, 0), Qt::LocalTime);
        QTest::newRow("blank and zone") << R"("2025-03-01 10:30:00Z")"
                                        << QDateTime(QDate(2025, 3, 1), QTime(10, 30), Qt::UTC);
        // 13:30 at +03:00 is 10:30 UTC, and .123456 seconds become 123 ms, since QDateTime holds
        // no finer part.
        QTest::newRow("microseconds and offset")
            << R"("2025-03-01T13:30:00.123456+03:00")" << QDateTime(QDate(2025, 3, 1), QTime(10, 30, 0, 123), Qt::UTC);
    }

    void parseDate()
    {
        QFETCH(QString, value);
        QFETCH(QDateTime, expected);
        const std::optional<QDateTime> parsedDate = R::parseDate(parsed(value));
        QCOMPARE(parsedDate.has_value(), expected.isValid());
        if (parsedDate) {
            QCOMPARE(*parsedDate, expected);
            // The comparison above looks at the instant only, whatever the time spec. This one
            // tells local times from the rest; UTC and a fixed offset both count as not local.
            QCOMPARE(parsedDate->timeSpec() == Qt::LocalTime, expected.timeSpec() == Qt::LocalTime);
        }
    }

    // A list is valid JSON but no map, and the cut-off text must give no value instead of
    // throwing.
    void tryParseJsonMapTakesOnlyObjects()
    {
        QVERIFY(R::tryParseJsonMap(QStringLiteral(R"({"a":1})")).has_value());
        QVERIFY(!R::tryParseJsonMap(QStringLiteral("[1,2]")).has_value());
        QVERIFY(!R::tryParseJsonMap(QStringLiteral("{\"a\":")).has_value());
    }
};

// The Q_OBJECT class is defined in a .cpp, so its moc output is included after it; otherwise its
// meta-object would be missing when linking.
LEDROVA_TEST_MAIN(TestJsonReaders)
#include "tst_json_readers.moc"
