/*
 * Checks how a queued JSON payload trades the device's local ids for server ids, how the queued
 * path follows that change, and how a new server id is read out of a server's answer. The three
 * tests are table-driven: Qt Test runs a slot once for each row that its _data partner adds. Rows
 * name fixture records by short placeholders, which withIds expands in both input and expectation
 * just before use. MapLookup stands behind the resolver and decides which records have a server id
 * and which change is still waiting.
 */
#include "core/sync/payload_id_resolver.h"
#include "core/sync/server_id_lookup.h"
#include "core/sync/sync_write_back.h"
#include "core/sync/synced_entity.h"
#include "support/test_environment.h"
#include "support/test_scope.h"

#include <QHash>

using nlohmann::ordered_json;

namespace {

// The fixture's local ids are all 36 characters with dashes, the shape the resolver looks up.
// Whether one resolves depends on MapLookup's constructor, not on the id itself.
const QString productWithIntegerId = QStringLiteral("6f1c2b8e-3d4a-4f5b-9c6d-7e8f9a0b1c2d");
const QString productWithTextId = QStringLiteral("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");
// Has no entry in MapLookup, so a payload that needs its server id has to wait. Giving it one
// would turn the waiting rows into resolved ones.
const QString productNotPushed = QStringLiteral("11111111-2222-4333-8444-555555555555");
// Its server id has 20 digits and lies above 18446744073709551615, the largest unsigned 64-bit
// value.
const QString productWithHugeId = QStringLiteral("99999999-2222-4333-8444-555555555555");
const QString contact = QStringLiteral("c0c0c0c0-1111-4222-8333-444444444444");
const QString account = QStringLiteral("acacacac-1111-4222-8333-444444444444");
const QString unknownRow = QStringLiteral("deadbeef-0000-4000-8000-000000000000");
const QString attendance = QStringLiteral("a7a7a7a7-1111-4222-8333-444444444444");
const QString purchaseOrder = QStringLiteral("b0b0b0b0-1111-4222-8333-444444444444");
// A purchase invoice whose creation still waits in the queue, and one the server took.
const QString invoiceWaiting = QStringLiteral("e1e1e1e1-1111-4222-8333-444444444444");
// Neither invoice has a server id in MapLookup. The two differ only in what notTaken answers for
// them.
const QString invoiceTaken = QStringLiteral("e2e2e2e2-1111-4222-8333-444444444444");

// The server ids the device knows, by table and local id.
class MapLookup final : public ServerIdLookup
{
public:
    // Server ids are held as text, even numeric ones, so turning "101" into the JSON number 101 is
    // left to the resolver. The account and the purchase order share "55" without clashing,
    // because entries are keyed by table and local id.
    MapLookup()
    {
        add("products", productWithIntegerId, QStringLiteral("101"));
        add("products", productWithTextId, QStringLiteral("SKU-7"));
        add("products", productWithHugeId, QStringLiteral("99999999999999999999"));
        add("contacts", contact, QStringLiteral("7"));
        add("accounts", account, QStringLiteral("55"));
        add("attendances", attendance, QStringLiteral("901"));
        add("purchase_orders", purchaseOrder, QStringLiteral("55"));
    }

    // An empty optional means the row has no server id in that table. The contact's id asked for
    // under "accounts" therefore finds nothing, although "contacts" holds it.
    std::optional<QString> serverId(std::string_view table, const QString &localId) const override
    {
        const auto it = m_ids.constFind(key(table, localId));
        return it == m_ids.cend() ? std::nullopt : std::optional<QString>(*it);
    }

    // Both type and id must match. The waiting invoice's id under the type "voucher" gives false,
    // which one of the rows on following relies on.
    bool notTaken(const QString &entityType, const QString &entityId) const override
    {
        return entityType == u"purchase_invoice" && entityId == invoiceWaiting;
    }

private:
    // Joins table and id as in "contacts/c0c0c0c0-…". The size is passed along because a
    // string_view need not end in a null character.
    static QString key(std::string_view table, const QString &localId)
    {
        return QString::fromUtf8(table.data(), qsizetype(table.size())) + u'/' + localId;
    }
    void add(std::string_view table, const QString &localId, const QString &serverId)
    {
        m_ids.insert(key(table, localId), serverId);
    }

    QHash<QString, QString> m_ids;
};

// Test payloads name the fixture's rows by these placeholders.
QString withIds(QString json)
{
    // Works on its own copy of the text, since replace changes the string in place. The order of
    // the calls doesn't matter: no placeholder begins with another, and no inserted id contains a
    // "$". A new placeholder must keep to both.
    return json.replace(QStringLiteral("$P1"), productWithIntegerId)
        .replace(QStringLiteral("$P2"), productWithTextId)
        .replace(QStringLiteral("$P3"), productNotPushed)
        .replace(QStringLiteral("$P4"), productWithHugeId)
        .replace(QStringLiteral("$C1"), contact)
        .replace(QStringLiteral("$A1"), account)
        .replace(QStringLiteral("$T1"), attendance)
        .replace(QStringLiteral("$O1"), purchaseOrder)
        .replace(QStringLiteral("$IW"), invoiceWaiting)
        .replace(QStringLiteral("$IT"), invoiceTaken)
        .replace(QStringLiteral("$X"), unknownRow);
}

} // namespace

class TestPayloadIdResolver : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Rows hold unexpanded text; resolve() runs payload and expectation through withIds. An
    // expected payload must be compact JSON with its keys in output order, because the comparison
    // is made on text.
    void resolve_data()
    {
        QTest::addColumn<QString>("entityType");
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("sent"); // empty: the row waits

        // Text comparison is what shows that 1.0 stays 1.0 rather than 1, and that "name" stays
        // ahead of "id".
        QTest::newRow("own id, integer server id, key order and number kinds kept")
            << "product"
            << R"({"name":"Tea","id":"$P1","price":12.5,"cost":1.0,"qty":3,"tax":null})"
            << R"({"name":"Tea","id":101,"price":12.5,"cost":1.0,"qty":3,"tax":null})";
        QTest::newRow("own id, text server id") << "product"
                                                << R"({"id":"$P2"})"
                                                << R"({"id":"SKU-7"})";
        // As a JSON number this id could lose digits, so it's expected as a string although it
        // consists of digits only.
        QTest::newRow("server id beyond 64 bits stays text") << "product"
                                                             << R"({"product_id":"$P4"})"
                                                             << R"({"product_id":"99999999999999999999"})";
        QTest::newRow("own id not pushed yet waits") << "product"
                                                     << R"({"id":"$P3"})"
                                                     << "";
        // The id itself is known, but under "products". The payload's "id" is looked up by the
        // entity's own type, so a match in another table doesn't count.
        QTest::newRow("own id of a type without server-id table waits") << "stock_adjustment"
                                                                        << R"({"id":"$P1"})"
                                                                        << "";
        QTest::newRow("own id of an unknown type waits") << "refund"
                                                         << R"({"id":"$P1"})"
                                                         << "";
        // A number can't be a local id, so 12 passes through. "from_unit_id" isn't a translated
        // key either: it names a product without server id, yet doesn't hold the payload back.
        QTest::newRow("own id that is no local id is kept") << "unit_conversion"
                                                            << R"({"id":12,"from_unit_id":"$P3"})"
                                                            << R"({"id":12,"from_unit_id":"$P3"})";
        // Several keys lead to one table: the contact, supplier and admin keys all give the
        // contact's 7, and both account keys give 55.
        QTest::newRow("top-level references")
            << "voucher"
            << R"({"contact_id":"$C1","supplier_id":"$C1","admin_id":"$C1","account_id":"$A1","contra_account_id":"$A1","product_id":"$P2"})"
            << R"({"contact_id":7,"supplier_id":7,"admin_id":7,"account_id":55,"contra_account_id":55,"product_id":"SKU-7"})";
        // The "42" inside "cart" stays text, as ids there aren't translated.
        QTest::newRow("a sale's customer") << "order"
                                           << R"({"user_id":"$C1","type":3,"cart":[{"id":"42"}]})"
                                           << R"({"user_id":7,"type":3,"cart":[{"id":"42"}]})";
        QTest::newRow("a sale whose customer has no server id waits") << "order"
                                                                      << R"({"user_id":"$X","type":3})"
                                                                      << "";
        QTest::newRow("supplier naming a missing contact waits") << "purchase_order"
                                                                 << R"({"supplier_id":"$X"})"
                                                                 << "";
        // The id exists among the contacts, so this row would wrongly resolve to 7 if the lookup
        // ignored the table.
        QTest::newRow("account looked up among accounts only") << "voucher"
                                                               << R"({"account_id":"$C1"})"
                                                               << "";
        // Neither length nor dashes alone make a local id: the account value has 36 characters but
        // no dash, and "abcd-efgh" has a dash but only 9 characters.
        QTest::newRow("non-local-id values untouched")
            << "order"
            << R"({"contact_id":"0","supplier_id":5,"admin_id":"","account_id":"123456789012345678901234567890123456","product_id":"abcd-efgh"})"
            << R"({"contact_id":"0","supplier_id":5,"admin_id":"","account_id":"123456789012345678901234567890123456","product_id":"abcd-efgh"})";
        // The leading é takes two bytes in UTF-8, so this is 36 characters in 37 bytes. Length has
        // to be counted in characters, or the value would be sent untouched instead of waiting.
        QTest::newRow("36 characters of more than 36 bytes are looked up")
            << "order"
            << R"({"product_id":"é1234567-1234-1234-1234-123456789012"})"
            << "";
        QTest::newRow("36 bytes of fewer characters untouched")
            << "order"
            << R"({"product_id":"éé345678-1234-1234-1234-12345678"})"
            << R"({"product_id":"éé345678-1234-1234-1234-12345678"})";
        // 4 characters, five groups of 5 and one of 7 make 36. Its dashes don't stand where a UUID
        // has them, so the shape check asks neither for UUID positions nor for hex digits.
        QTest::newRow("a long code with dashes is looked up and waits")
            << "order"
            << R"({"product_id":"CODE-0000-0000-0000-0000-0000-000000"})"
            << "";
        // List entries that aren't objects, here "note" and 7, are passed over without stopping
        // the entries after them from being translated.
        QTest::newRow("nested items")
            << "order"
            << R"({"items":[{"product_id":"$P1","quantity":2,"unit_price":1.0},"note",7,{"account_id":"$A1","debit":10.25,"product_id":"0"}],"total":22.25})"
            << R"({"items":[{"product_id":101,"quantity":2,"unit_price":1.0},"note",7,{"account_id":55,"debit":10.25,"product_id":"0"}],"total":22.25})";
        // One unresolved item holds back the whole payload, even though the first item has a
        // server id.
        QTest::newRow("an item without server id waits") << "order"
                                                         << R"({"items":[{"product_id":"$P1"},{"product_id":"$P3"}]})"
                                                         << "";
        QTest::newRow("items that are not a list are left alone") << "order"
                                                                  << R"({"items":{"product_id":"$P3"}})"
                                                                  << R"({"items":{"product_id":"$P3"}})";
        // The product named here has no server id, so the row would wait if any of these keys were
        // looked up. Inside items, "contact_id" and "id" don't count as references.
        QTest::newRow("other keys and other keys in items untouched")
            << "order"
            << R"({"customer_id":"$P3","items":[{"contact_id":"$P3","id":"$P3"}]})"
            << R"({"customer_id":"$P3","items":[{"contact_id":"$P3","id":"$P3"}]})";
        // Both server ids are numeric, yet only "admin_id" becomes a number. Whether the own id is
        // sent as text depends on the entity type.
        QTest::newRow("own id an entity also names in its path goes as text")
            << "attendance"
            << R"({"id":"$T1","admin_id":"$C1","hours_worked":8.5})"
            << R"({"id":"901","admin_id":7,"hours_worked":8.5})";
        // Its status endpoints take the order as an integer, as the direct path sends it.
        QTest::newRow("own id an endpoint takes as a number goes as one") << "purchase_order"
                                                                          << R"({"id":"$O1"})"
                                                                          << R"({"id":55})";
        // A change that follows another record goes only once that record's changes were
        // all taken, and the server never sees what it followed.
        QTest::newRow("following a record whose change waits, it waits")
            << "voucher"
            << R"({"account_id":"$A1","follows":{"entity_type":"purchase_invoice","entity_id":"$IW"}})"
            << "";
        // The pair of type and id decides, so the waiting invoice's id under "voucher" blocks
        // nothing. The "follows" key is gone from the result.
        QTest::newRow("following a record of another type with that id, it goes")
            << "voucher"
            << R"({"follows":{"entity_type":"voucher","entity_id":"$IW"},"account_id":"$A1"})"
            << R"({"account_id":55})";
        QTest::newRow("following a record the server took, it goes without the mark")
            << "voucher"
            << R"({"follows":{"entity_type":"purchase_invoice","entity_id":"$IT"},"account_id":"$A1"})"
            << R"({"account_id":55})";
        // "follows" is a plain string here, so it gives no type and id to check. It's removed
        // without blocking, and the items are still translated.
        QTest::newRow("a mark naming nothing readable is dropped")
            << "voucher"
            << R"({"follows":"$IW","items":[{"account_id":"$A1"}]})"
            << R"({"items":[{"account_id":55}]})";
        // An array has no keys to translate, so it counts as resolved even with an unpushed id
        // inside.
        QTest::newRow("a payload that is no object is sent as it is") << "product"
                                                                      << R"(["$P3"])"
                                                                      << R"(["$P3"])";
    }

    // The entity registry comes from the test scope, so that scope has to live through the call.
    // The payload is rewritten in place and the return value tells whether it may be sent.
    void resolve()
    {
        QFETCH(QString, entityType);
        QFETCH(QString, payload);
        QFETCH(QString, sent);
        ordered_json json = ordered_json::parse(withIds(payload).toStdString());
        TestScope test;
        const bool resolved =
            PayloadIdResolver::resolveWith(json, entityType, *test.scope().syncedEntities().entities(), MapLookup());
        // QCOMPARE leaves the slot on a mismatch, so the text comparison below runs only when the
        // outcome was the expected one.
        QCOMPARE(resolved, !sent.isEmpty());
        // When the payload has to wait, what the call left in json goes unchecked.
        if (resolved)
            QCOMPARE(QString::fromStdString(json.dump()), withIds(sent));
    }

    // The path of a change queued before its row had a server id.
    void resolvedPath_data()
    {
        // "queued" is the payload before translation and "resolved" the one after. Their two "id"
        // values tell which path segment to replace and with what.
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("queued");
        QTest::addColumn<QString>("resolved");
        QTest::addColumn<QString>("path");
        QTest::newRow("the last segment") << "/hr/attendance/store/$T1"
                                          << R"({"id":"$T1"})"
                                          << R"({"id":"901"})"
                                          << "/hr/attendance/store/901";
        // The segments after the id have to survive: "/approve" still follows 901.
        QTest::newRow("a middle segment") << "/hr/payroll/list/$T1/approve"
                                          << R"({"id":"$T1","status":"approved"})"
                                          << R"({"id":"901","status":"approved"})"
                                          << "/hr/payroll/list/901/approve";
        // Both payloads carry 88, so the path comes out unchanged.
        QTest::newRow("already the server's id") << "/hr/salary/store/88"
                                                 << R"({"id":"88"})"
                                                 << R"({"id":"88"})"
                                                 << "/hr/salary/store/88";
        // "x$T1" contains the local id without being equal to it and stays; only the last segment
        // becomes 901. A plain text replacement would change both.
        QTest::newRow("only whole segments") << "/hr/x$T1/$T1"
                                             << R"({"id":"$T1"})"
                                             << R"({"id":"901"})"
                                             << "/hr/x$T1/901";
        // The payload has "local_id" but no "id", so there's nothing to look for in the path.
        QTest::newRow("no own id") << "/hr/payroll/generate"
                                   << R"({"local_id":"$T1"})"
                                   << R"({"local_id":"$T1"})"
                                   << "/hr/payroll/generate";
    }

    // The expected path is expanded too, because a placeholder can remain in it, as in the row on
    // whole segments.
    void resolvedPath()
    {
        QFETCH(QString, endpoint);
        QFETCH(QString, queued);
        QFETCH(QString, resolved);
        QFETCH(QString, path);
        QCOMPARE(PayloadIdResolver::resolvedPath(withIds(endpoint), withIds(queued),
                                                 ordered_json::parse(withIds(resolved).toStdString())),
                 withIds(path));
    }

    // Each entity's own places, as its feature registers them; "" for none.
    void serverIdFromAnswer_data()
    {
        QTest::addColumn<QString>("entityType");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("serverId"); // null: none
        // The entity's order of places decides, not the order of keys in the answer: "order_id"
        // comes first in the JSON, yet 42 wins over 5. Numbers are returned as text.
        QTest::newRow("id before order_id") << "order"
                                            << R"({"order_id":5,"id":42})"
                                            << "42";
        // A null counts as absent, so the search moves on to the next place.
        QTest::newRow("null id skipped") << "order"
                                         << R"({"id":null,"order_id":"ORD-9"})"
                                         << "ORD-9";
        QTest::newRow("purchase_order_id") << "purchase_order"
                                           << R"({"purchase_order_id":3})"
                                           << "3";
        QTest::newRow("voucher_id") << "voucher"
                                    << R"({"voucher_id":"v-1"})"
                                    << "v-1";
        QTest::newRow("stock_take_id before stock_take.id") << "stock_take"
                                                            << R"({"stock_take":{"id":2},"stock_take_id":1})"
                                                            << "1";
        QTest::newRow("stock_take.id") << "stock_take"
                                       << R"({"stock_take":{"id":2}})"
                                       << "2";
        // An empty type brings no places of its own, so "data.id" is found without any entity
        // registering it.
        QTest::newRow("data.id") << ""
                                 << R"({"success":true,"data":{"id":9}})"
                                 << "9";
        // The list's entry has an "id", but "data" is searched only when it's an object.
        QTest::newRow("data that is no object") << ""
                                                << R"({"data":[{"id":9}]})" << QString();
        QTest::newRow("nothing") << ""
                                 << R"({"success":true})" << QString();
        QTest::newRow("no object") << ""
                                   << R"([{"id":1}])" << QString();
        // The same key yields an id for an order, but a voucher doesn't list it, so nothing is
        // found.
        QTest::newRow("another entity's place") << "voucher"
                                                << R"({"order_id":5})" << QString();
    }

    void serverIdFromAnswer()
    {
        QFETCH(QString, entityType);
        QFETCH(QString, answer);
        QFETCH(QString, serverId);
        TestScope test;
        const SyncedEntity *entity = test.scope().syncedEntities().entities()->find(entityType);
        // Only the rows with an empty type may lack an entity. Without this check, a mistyped or
        // unregistered type would quietly be tested with no places at all.
        QCOMPARE(entity == nullptr, entityType.isEmpty());
        const std::optional<QString> found =
            SyncWriteBack::serverIdFromAnswer(ordered_json::parse(answer.toStdString()),
                                              entity ? entity->answerIds : std::vector<SyncedEntity::AnswerId>());
        // A null QString in the table stands for "no id found" and is told apart from an empty
        // string by isNull.
        QCOMPARE(found, serverId.isNull() ? std::nullopt : std::optional<QString>(serverId));
    }
};

// The .moc include has to stay below the class: Q_OBJECT is used in a .cpp here, so the generated
// meta-object code must be compiled where the class definition is visible.
LEDROVA_TEST_MAIN(TestPayloadIdResolver)
#include "tst_payload_id_resolver.moc"
