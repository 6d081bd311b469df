// The register screens (categories, brands, units and their conversions) in the root window
// offscreen, over the register fixture: a change the server refused for good shows on its
// record's tile and form, in the screen's language, and is settled there: withdrawn (asked
// first), a refused creation takes the record off the device, any other change leaves it as
// the server holds it; sent again, it waits for the push.

#include "core/sync/sync_push_protocol.h"
#include "core/theme/font_loader.h"
#include "register_screen_fixture.h"
#include "shared/documents/refused_change.h"
#include "support/test_environment.h"

#include <functional>

namespace {

// Writes one change of a record through its repository; gives the record's id. A type of its
// own: the writes' tests declare the bare function's.
struct RegisterChange
{
    std::function<QString(Registers &)> write;
};

// The error text of a change refused as the server no longer holds its record.
QString notFoundError()
{
    return SyncPushProtocol::refusalText(404, {{"message", "Not found"}});
}

// The push's settlement of every waiting row as refused for good, with the server's message.
void refuseEveryWaitingRow(Registers &r, const QString &error = QStringLiteral("In use"))
{
    waitForTask(r.db.transaction([error](db::Connection &c) {
        for (const db::QueryRow &row :
             c.rawSelect(QStringLiteral("SELECT id FROM sync_queue WHERE status = 'pending'"), {}))
            SyncQueueDao::writeOutcome(c, row.read<qint64>(QStringLiteral("id")), SyncQueueDao::failed, error,
                                       int(SyncQueueDao::maxRetryCount));
    }));
}

// The record's `synced` flag; none once the record is off the device.
std::optional<qint64> syncedFlag(Registers &r, const QString &table, const QString &id)
{
    const QList<db::QueryRow> rows =
        waitForTask(r.db.customSelect(QStringLiteral("SELECT synced FROM %1 WHERE id = ?").arg(table), {id}));
    if (rows.isEmpty())
        return std::nullopt;
    return rows.constFirst().read<qint64>(QStringLiteral("synced"));
}

// The refusal's text as the screen shows it in `language`; `gone`: refused as deleted on the
// server.
QString refusalText(const QString &language, const QString &operation, bool gone = false)
{
    const bool arabic = language == QStringLiteral("ar");
    if (gone)
        return arabic ? QStringLiteral("رفضه الخادم: حُذف السجل هناك (Not found)")
                      : QStringLiteral("Refused by the server: the record was deleted there (Not found)");
    if (operation == QStringLiteral("delete"))
        return arabic ? QStringLiteral("رفض الخادم الحذف: In use")
                      : QStringLiteral("Deletion refused by the server: In use");
    return arabic ? QStringLiteral("رفضه الخادم: In use") : QStringLiteral("Refused by the server: In use");
}

// A form sheet's items (a popup is no item of the window).
QQuickItem *inSheet(const ScreenFixture &ui, const char *sheet, const QString &name)
{
    QObject *popup = ui.screen()->findChild<QObject *>(QLatin1StringView(sheet));
    return popup ? findQuickItem(popup->property("contentItem").value<QQuickItem *>(), name) : nullptr;
}

struct RegisterScreen
{
    QString route;
    QString screenName;
    QString table;
    QString tilePrefix;
    // The tab to open first, when the records are not on the first one.
    QString tab = {};
};

const RegisterScreen categoryRegister{QStringLiteral("/categories"), QStringLiteral("categoryListScreen"),
                                      QStringLiteral("categories"), QStringLiteral("categoryRow_")};
const RegisterScreen brandRegister{QStringLiteral("/brands"), QStringLiteral("brandListScreen"),
                                   QStringLiteral("brands"), QStringLiteral("brandTile_")};
const RegisterScreen unitRegister{QStringLiteral("/units"), QStringLiteral("unitListScreen"), QStringLiteral("units"),
                                  QStringLiteral("unitTile_")};
const RegisterScreen conversionRegister{QStringLiteral("/units"), QStringLiteral("unitListScreen"),
                                        QStringLiteral("unit_conversions"), QStringLiteral("conversionTile_"),
                                        QStringLiteral("conversionsTab")};

// Each register's three changes, each in a language and width of its own, so every register
// is seen in both languages and at both widths.
void addRegisterChangeRows()
{
    QTest::addColumn<RegisterScreen>("screen");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<RegisterChange>("change");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSize>("size");
    // Refused as the server no longer holds the record (another device deleted it).
    QTest::addColumn<bool>("gone");
    const QSize phone(390, 844);
    const QSize desktop(1280, 844);
    const auto row = [](const char *name, const RegisterScreen &screen, const char *operation,
                        std::function<QString(Registers &)> write, const char *language, QSize size,
                        bool gone = false) {
        QTest::newRow(name) << screen << QString::fromLatin1(operation) << RegisterChange{std::move(write)}
                            << QString::fromLatin1(language) << size << gone;
    };
    row(
        "category created", categoryRegister, "create",
        [](Registers &r) { return waitForTask(r.categories.create({.name = QStringLiteral("Snacks")})); }, "en",
        desktop);
    row(
        "category updated", categoryRegister, "update",
        [](Registers &r) {
            waitForTask(r.categories.update(QStringLiteral("c1"), {.name = QStringLiteral("Cold Drinks")}));
            return QStringLiteral("c1");
        },
        "ar", phone);
    for (const char *language : {"en", "ar"}) {
        row(
            language == QLatin1StringView("en") ? "category updated, deleted on the server"
                                                : "category updated, deleted on the server, Arabic",
            categoryRegister, "update",
            [](Registers &r) {
                waitForTask(r.categories.update(QStringLiteral("c2"), {.name = QStringLiteral("Fresh Food")}));
                return QStringLiteral("c2");
            },
            language, language == QLatin1StringView("en") ? desktop : phone, true);
    }
    row(
        "category deleted", categoryRegister, "delete",
        [](Registers &r) {
            waitForTask(r.categories.deleteCategory(QStringLiteral("c2")));
            return QStringLiteral("c2");
        },
        "en", phone);
    row(
        "brand created", brandRegister, "create",
        [](Registers &r) { return waitForTask(r.brands.create(QStringLiteral("Zed"))); }, "ar", desktop);
    row(
        "brand updated", brandRegister, "update",
        [](Registers &r) {
            waitForTask(r.brands.update(QStringLiteral("b1"), QStringLiteral("Acme 2"), std::nullopt));
            return QStringLiteral("b1");
        },
        "en", desktop);
    row(
        "brand deleted", brandRegister, "delete",
        [](Registers &r) {
            waitForTask(r.brands.deleteBrand(QStringLiteral("b1")));
            return QStringLiteral("b1");
        },
        "ar", phone);
    row(
        "unit created", unitRegister, "create",
        [](Registers &r) { return waitForTask(r.units.create(QStringLiteral("Dozen"))); }, "en", phone);
    row(
        "unit updated", unitRegister, "update",
        [](Registers &r) {
            waitForTask(r.units.update(QStringLiteral("u1"), QStringLiteral("Crate"), std::nullopt, std::nullopt));
            return QStringLiteral("u1");
        },
        "ar", desktop);
    row(
        "unit deleted", unitRegister, "delete",
        [](Registers &r) {
            waitForTask(r.units.deleteUnit(QStringLiteral("u1")));
            return QStringLiteral("u1");
        },
        "en", desktop);
    row(
        "conversion created", conversionRegister, "create",
        [](Registers &r) {
            return QString::number(waitForTask(r.conversions.create(QStringLiteral("u1"), QStringLiteral("u2"), 12)));
        },
        "ar", phone);
    row(
        "conversion deleted", conversionRegister, "delete",
        [](Registers &r) {
            const qint64 id = waitForTask(r.conversions.create(QStringLiteral("u1"), QStringLiteral("u2"), 12));
            // Pushed: its deletion goes through the queue.
            waitForTask(r.db.customStatement(QStringLiteral("DELETE FROM sync_queue")));
            waitForTask(
                r.db.customStatement(QStringLiteral("UPDATE unit_conversions SET server_id = '7', synced = 1")));
            waitForTask(r.conversions.deleteConversion(id));
            return QString::number(id);
        },
        "en", desktop);
}

} // namespace

Q_DECLARE_METATYPE(RegisterScreen)
Q_DECLARE_METATYPE(RegisterChange)

class TestRegisterRefusals : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(FontLoader::loadBundledFonts()); }

    // Settled from the record's tile. Sent again, the change waits for the push again and the
    // tile no longer says it was refused (a deletion takes the record off again). Refused
    // again and withdrawn once the question is accepted: a refused creation, or a change of a
    // record the server no longer holds, takes the record off the device and the list; an
    // update or a deletion leaves the record, marked as the server's copy for the next pull;
    // nothing of it is left in the queue.
    void aRefusedChangeIsSettledFromItsTile_data() { addRegisterChangeRows(); }

    void aRefusedChangeIsSettledFromItsTile()
    {
        QFETCH(RegisterScreen, screen);
        QFETCH(QString, operation);
        QFETCH(RegisterChange, change);
        QFETCH(QString, language);
        QFETCH(QSize, size);
        QFETCH(bool, gone);
        const QString error = gone ? notFoundError() : QStringLiteral("In use");
        Registers r;
        const QString id = change.write(r);
        refuseEveryWaitingRow(r, error);
        ScreenFixture ui(r, language, size, screen.route, screen.screenName);
        if (!screen.tab.isEmpty())
            ui.click(screen.tab);
        const QString tile = screen.tilePrefix + id;
        const auto refusal = [&ui, &tile] { return ui.within(tile, QStringLiteral("recordRefusal")); };
        QTRY_VERIFY(shown(refusal()));
        QCOMPARE(textOf(refusal()), refusalText(language, operation, gone));

        ui.press(ui.within(tile, QStringLiteral("recordSendAgain")));
        QTRY_COMPARE(r.queued().constLast().status, SyncQueueDao::pending);
        if (operation == QStringLiteral("delete"))
            QTRY_VERIFY(!shown(ui.item(tile)));
        else
            QTRY_VERIFY(!shown(refusal()));

        refuseEveryWaitingRow(r, error);
        QTRY_VERIFY(shown(refusal()));
        ui.press(ui.within(tile, QStringLiteral("recordWithdraw")));
        QTRY_VERIFY(shown(ui.item(QStringLiteral("confirmAccept"))));
        ui.click(QStringLiteral("confirmAccept"));
        QTRY_VERIFY(r.queued().isEmpty());
        if (operation == QStringLiteral("create") || gone) {
            QTRY_VERIFY(!shown(ui.item(tile)));
            QCOMPARE(syncedFlag(r, screen.table, id), std::nullopt);
        } else {
            QTRY_VERIFY(!shown(refusal()));
            QVERIFY(shown(ui.item(tile)));
            QCOMPARE(syncedFlag(r, screen.table, id), std::optional<qint64>(1));
        }
    }

    // The record's form shows the refusal too and settles it there: a creation withdrawn from
    // a sheet closes it, the record gone.
    void aRefusedChangeShowsOnItsForm_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        QTest::newRow("en desktop") << QStringLiteral("en") << QSize(1280, 844);
        QTest::newRow("ar phone") << QStringLiteral("ar") << QSize(390, 844);
    }

    void aRefusedChangeShowsOnItsForm()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        Registers r;
        waitForTask(r.categories.update(QStringLiteral("c1"), {.name = QStringLiteral("Cold Drinks")}));
        const QString brand = waitForTask(r.brands.create(QStringLiteral("Zed")));
        waitForTask(r.units.deleteUnit(QStringLiteral("u2")));
        refuseEveryWaitingRow(r);
        {
            ScreenFixture ui(r, language, size, QStringLiteral("/categories/edit/c1"),
                             QStringLiteral("categoryFormScreen"));
            QTRY_COMPARE(textOf(ui.within(QStringLiteral("categoryFormScreen"), QStringLiteral("recordRefusal"))),
                         refusalText(language, QStringLiteral("update")));
        }
        {
            ScreenFixture ui(r, language, size, QStringLiteral("/units"), QStringLiteral("unitListScreen"));
            QTRY_VERIFY(shown(ui.item(QStringLiteral("unitTile_u2"))));
            ui.click(ui.within(QStringLiteral("unitTile_u2"), QStringLiteral("editUnit")));
            QTRY_VERIFY(shown(inSheet(ui, "unitFormSheet", QStringLiteral("recordRefusal"))));
            QCOMPARE(textOf(inSheet(ui, "unitFormSheet", QStringLiteral("recordRefusal"))),
                     refusalText(language, QStringLiteral("delete")));
        }
        ScreenFixture ui(r, language, size, QStringLiteral("/brands"), QStringLiteral("brandListScreen"));
        QTRY_VERIFY(shown(ui.item(QStringLiteral("brandTile_") + brand)));
        ui.click(ui.within(QStringLiteral("brandTile_") + brand, QStringLiteral("editBrand")));
        QTRY_VERIFY(shown(inSheet(ui, "brandFormSheet", QStringLiteral("recordWithdraw"))));
        ui.press(inSheet(ui, "brandFormSheet", QStringLiteral("recordWithdraw")));
        QTRY_VERIFY(shown(ui.item(QStringLiteral("confirmAccept"))));
        ui.click(QStringLiteral("confirmAccept"));
        QTRY_VERIFY(!shown(ui.item(QStringLiteral("brandSave"))));
        QTRY_VERIFY(!shown(ui.item(QStringLiteral("brandTile_") + brand)));
        QCOMPARE(syncedFlag(r, QStringLiteral("brands"), brand), std::nullopt);
    }

    // A category's edit screen left open while a withdrawal takes its record off the device
    // (deleted on the server, withdrawn from its tile): Save says so, and nothing is written
    // or queued.
    void aFormLeftOpenOnAGoneRecordSavesNothing_data() { RootWindow::addLanguageRows(); }
    void aFormLeftOpenOnAGoneRecordSavesNothing()
    {
        QFETCH(QString, language);
        const QSize size = language == QStringLiteral("ar") ? QSize(390, 844) : QSize(1280, 844);
        Registers r;
        waitForTask(r.categories.update(QStringLiteral("c3"), {.name = QStringLiteral("Fresh Juice")}));
        refuseEveryWaitingRow(r, notFoundError());
        ScreenFixture ui(r, language, size, QStringLiteral("/categories/edit/c3"),
                         QStringLiteral("categoryFormScreen"));
        QTRY_COMPARE(textOf(ui.within(QStringLiteral("categoryFormScreen"), QStringLiteral("recordRefusal"))),
                     refusalText(language, QStringLiteral("update"), true));
        RefusedChange tile(nullptr, &r.test.scope());
        tile.setEntityType(QStringLiteral("category"));
        tile.setRecordId(QStringLiteral("c3"));
        QTRY_VERIFY(tile.gone());
        waitForTask(tile.withdrawTask());
        QCOMPARE(syncedFlag(r, QStringLiteral("categories"), QStringLiteral("c3")), std::nullopt);
        QVERIFY(shown(ui.item(QStringLiteral("categoryFormScreen"))));
        ui.type(QStringLiteral("categoryName"), QStringLiteral(" again"));
        ui.click(QStringLiteral("formSaveBottom"));
        const QString said = language == QStringLiteral("ar")
            ? QStringLiteral("خطأ: لم يعد هذا السجل على هذا الجهاز: لم يُحفظ شيء")
            : QStringLiteral("Error: This record is no longer on this device: nothing was saved");
        QTRY_VERIFY(shownSnackTexts(ui.window()->contentItem()).contains(said));
        QVERIFY(r.queued().isEmpty());
        QCOMPARE(syncedFlag(r, QStringLiteral("categories"), QStringLiteral("c3")), std::nullopt);
    }
};

LEDROVA_TEST_MAIN(TestRegisterRefusals)
#include "tst_register_refusals.moc"
