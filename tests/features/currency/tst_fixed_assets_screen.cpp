// The fixed-assets screen on the real QML in the root window, offscreen: the empty state,
// the sheet's refusals under its fields and an add by keyboard, the cards with their
// figures in both languages, the detail sheet's actions by status, the filter, and every
// control named in both languages at phone and desktop widths. With LEDROVA_SCREENSHOT_DIR
// set, screenshots() writes the list and the sheet there.

#include "core/db/tables/fixed_assets_table.h"
#include "core/sync/sync_push_protocol.h"
#include "core/sync/sync_queue_dao.h"
#include "core/theme/font_loader.h"
#include "features/fixed_assets/data/fixed_asset_repository.h"
#include "features/fixed_assets/fixed_assets_module.h"
#include "features/fixed_assets/providers/fixed_assets_controller.h"
#include "shared/documents/refused_change.h"
#include "sheet_screen_fixture.h"
#include "support/accessibility_audit.h"
#include "support/test_environment.h"
#include "support/wait_for_task.h"

#include <QSignalSpy>

namespace {

const FixedAssetsTable &assets()
{
    return FixedAssetsTable::instance();
}

class AssetsScreenFixture : public SheetScreenFixture
{
public:
    // With a van (active, Arabic name "شاحنة"), a till (fully depreciated) and a fridge
    // (disposed) unless `empty`.
    explicit AssetsScreenFixture(const QString &language = QStringLiteral("en"), QSize size = QSize(1280, 800),
                                 bool empty = false) :
        SheetScreenFixture(QStringLiteral("assetSheet"))
    {
        if (!empty) {
            van = add(QStringLiteral("Van"), QStringLiteral("شاحنة"), 1200, 0, 45, QStringLiteral("Yard"));
            till = add(QStringLiteral("Till"), {}, 500, 500, 0, {});
            fridge = add(QStringLiteral("Fridge"), {}, 300, 0, 0, {});
            waitForTask(repository().disposeAsset(fridge));
        }
        // The list and the filter outlive a screen: each test starts from the whole list.
        controller().setStatusFilter(QString());
        open(test.scope(), language, size, QStringLiteral("/fixed-assets"), QStringLiteral("fixedAssetsScreen"));
    }
    QString add(const QString &name, std::optional<QString> nameAr, double price, double salvage, int daysAgo,
                std::optional<QString> location)
    {
        return waitForTask(
            repository().create(FixedAssetRepository::NewAsset{.name = name,
                                                               .nameAr = std::move(nameAr),
                                                               .purchaseDate = test.clock().now().addDays(-daysAgo),
                                                               .purchasePrice = price,
                                                               .salvageValue = salvage,
                                                               .usefulLifeMonths = 12,
                                                               .location = std::move(location)}));
    }
    FixedAssetRepository &repository() { return test.scope().module<FixedAssetsModule>().repository(); }
    FixedAssetsController &controller() { return test.scope().module<FixedAssetsModule>().controller(); }
    QList<FixedAsset> rows() { return waitForTask(test.scope().appDatabase().select(assets()).get()); }
    QQuickItem *card(const QString &id) const { return item(QStringLiteral("assetCard_") + id); }
    QString cardText(const QString &id, const char *name) const
    {
        return SheetScreenFixture::textIn(card(id), QLatin1String(name));
    }
    QObject *detail() const { return screen()->findChild<QObject *>(QStringLiteral("assetDetailSheet")); }
    void openDetail(const QString &id)
    {
        card(id)->property("tapAction").value<QJSValue>().call();
        QTRY_VERIFY(detail()->property("opened").toBool());
    }

    QString van, till, fridge;
};

} // namespace

class TestFixedAssetsScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(FontLoader::loadBundledFonts()); }

    // From the empty state's action to a saved asset: the refusals stay under their fields,
    // then the keyboard fills the form and saves it.
    void addFromTheEmptyState()
    {
        AssetsScreenFixture ui(QStringLiteral("en"), QSize(390, 844), true);
        QTRY_VERIFY(ui.item(QStringLiteral("noAssets"))->isVisible());
        QVERIFY(!ui.item(QStringLiteral("assetSummary"))->isVisible());
        ui.click(QStringLiteral("emptyAction"));
        QTRY_VERIFY(ui.sheetOpen());
        QCOMPARE(ui.item(QStringLiteral("sheetTitle"))->property("text").toString(), QStringLiteral("Add New Asset"));
        QCOMPARE(ui.editor(QStringLiteral("assetLifeField"))->property("text").toString(), QStringLiteral("5"));
        ui.click(QStringLiteral("saveAssetButton"));
        QCOMPARE(ui.errorOf(QStringLiteral("assetNameField")), QStringLiteral("This field is required"));
        QCOMPARE(ui.errorOf(QStringLiteral("assetPriceField")), QStringLiteral("This field is required"));
        ui.type(QStringLiteral("assetPriceField"), QStringLiteral("0"));
        ui.type(QStringLiteral("assetLifeField"), QStringLiteral("1.5"));
        ui.click(QStringLiteral("saveAssetButton"));
        QCOMPARE(ui.errorOf(QStringLiteral("assetPriceField")), QStringLiteral("Must be more than 0"));
        QCOMPARE(ui.errorOf(QStringLiteral("assetLifeField")), QStringLiteral("Enter a whole number"));
        // What is no plain number is refused with its reason and nothing is stored.
        ui.type(QStringLiteral("assetNameField"), QStringLiteral("Oven"));
        ui.type(QStringLiteral("assetPriceField"), QStringLiteral("1e9"));
        ui.type(QStringLiteral("assetLifeField"), QStringLiteral("2"));
        ui.type(QStringLiteral("assetSalvageField"), QStringLiteral("abc"));
        ui.click(QStringLiteral("saveAssetButton"));
        QCOMPARE(ui.errorOf(QStringLiteral("assetPriceField")), QStringLiteral("Enter a number"));
        QCOMPARE(ui.errorOf(QStringLiteral("assetSalvageField")), QStringLiteral("Enter a number"));
        QTest::qWait(50);
        QVERIFY(ui.rows().isEmpty());
        ui.type(QStringLiteral("assetNameField"), QString());
        ui.type(QStringLiteral("assetPriceField"), QStringLiteral("١٠٠"));
        ui.type(QStringLiteral("assetLifeField"), QStringLiteral("2"));
        ui.type(QStringLiteral("assetSalvageField"), QStringLiteral("150"));
        ui.click(QStringLiteral("saveAssetButton"));
        QCOMPARE(ui.errorOf(QStringLiteral("assetSalvageField")),
                 QStringLiteral("Salvage value cannot be more than the purchase price"));
        QVERIFY(ui.rows().isEmpty());
        ui.type(QStringLiteral("assetSalvageField"), QStringLiteral("10"));

        QQuickItem *name = ui.editor(QStringLiteral("assetNameField"));
        name->forceActiveFocus();
        QTRY_VERIFY(name->hasActiveFocus());
        ui.typeKeys("Desk");
        ui.item(QStringLiteral("saveAssetButton"))->forceActiveFocus();
        QTest::keyClick(ui.window(), Qt::Key_Return);
        QTRY_VERIFY(ui.sheetClosed());
        QTRY_COMPARE(ui.rows().size(), 1);
        const FixedAsset saved = ui.rows().constFirst();
        QCOMPARE(saved.name, QStringLiteral("Desk"));
        QCOMPARE(saved.purchasePrice, 100.0);
        QCOMPARE(saved.salvageValue, 10.0);
        QCOMPARE(saved.usefulLifeMonths, 24);
        QTRY_VERIFY(ui.card(saved.id));
        QTRY_VERIFY(ui.item(QStringLiteral("assetSummary"))->isVisible());
    }

    void cards_data() { RootWindow::addLanguageRows(); }
    void cards()
    {
        QFETCH(QString, language);
        AssetsScreenFixture ui(language);
        QTRY_VERIFY(ui.card(ui.fridge));
        const bool arabic = language == u"ar";
        QCOMPARE(ui.card(ui.van)->property("displayName").toString(),
                 arabic ? QStringLiteral("شاحنة") : QStringLiteral("Van"));
        // The name once (in the first row, no title over it), the bar across the card.
        QVERIFY(ui.card(ui.van)->property("title").toString().isEmpty());
        QQuickItem *bar = findQuickItem(ui.card(ui.van), QStringLiteral("assetBar"));
        QVERIFY(bar->width() >= ui.card(ui.van)->width() - 40);
        QCOMPARE(ui.cardText(ui.van, "assetPercent"), QStringLiteral("12.5%"));
        QCOMPARE(ui.cardText(ui.van, "assetStatus"), arabic ? QStringLiteral("نشط") : QStringLiteral("Active"));
        QCOMPARE(ui.cardText(ui.till, "assetStatus"),
                 arabic ? QStringLiteral("مستهلك بالكامل") : QStringLiteral("Fully Depreciated"));
        QCOMPARE(ui.cardText(ui.fridge, "assetStatus"), arabic ? QStringLiteral("مستبعد") : QStringLiteral("Disposed"));
    }

    // The summary opens at its start at phone width: in Arabic its first figure at the right,
    // wholly in sight.
    void theSummaryOpensAtItsStart_data() { RootWindow::addLanguageRows(); }
    void theSummaryOpensAtItsStart()
    {
        QFETCH(QString, language);
        AssetsScreenFixture ui(language, QSize(390, 844));
        QTRY_VERIFY(ui.item(QStringLiteral("assetSummary"))->isVisible());
        QQuickItem *row = ui.item(QStringLiteral("assetSummary"));
        const auto place = [row](QQuickItem *item) {
            return item->mapRectToItem(row, QRectF(0, 0, item->width(), item->height()));
        };
        QQuickItem *first = ui.item(QStringLiteral("summaryAssets"));
        QQuickItem *second = ui.item(QStringLiteral("summaryBookValue"));
        QTRY_VERIFY(place(first).left() >= 0 && place(first).right() <= row->width());
        QCOMPARE(place(first).left() > place(second).left(), language == u"ar");
    }

    // An asset change the server refused for good shows on its card and its detail sheet, in
    // the screen's language; a refused creation counts in no figure of the summary and,
    // withdrawn from the detail (asked first), leaves the device, the sheet closing; a refused
    // update withdrawn leaves the asset as the server holds it, unless the server no longer
    // holds it (deleted there): then it leaves the device too. Nothing of it stays queued.
    void aRefusedAssetChangeIsShownAndWithdrawn_data()
    {
        QTest::addColumn<bool>("creation");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("refusal");
        const QString inUse = QStringLiteral("Duplicate code");
        const QString notFound = SyncPushProtocol::refusalText(404, {{"message", "Not found"}});
        QTest::newRow("created") << true << "en" << QSize(1280, 800) << inUse
                                 << "Refused by the server: Duplicate code";
        QTest::newRow("updated") << false << "ar" << QSize(390, 844) << inUse << "رفضه الخادم: Duplicate code";
        QTest::newRow("updated, deleted on the server")
            << false << "en" << QSize(1280, 800) << notFound
            << "Refused by the server: the record was deleted there (Not found)";
        QTest::newRow("updated, deleted on the server, Arabic")
            << false << "ar" << QSize(390, 844) << notFound << "رفضه الخادم: حُذف السجل هناك (Not found)";
    }
    void aRefusedAssetChangeIsShownAndWithdrawn()
    {
        QFETCH(bool, creation);
        QFETCH(QString, language);
        QFETCH(QSize, size);
        QFETCH(QString, error);
        QFETCH(QString, refusal);
        const bool takenOff = creation || SyncPushProtocol::refusalStatus(error) == 404;
        AssetsScreenFixture ui(language, size);
        AppDatabase &db = ui.test.scope().appDatabase();
        QTRY_COMPARE(ui.item(QStringLiteral("summaryAssets"))->property("value").toString(), QStringLiteral("3"));
        if (!creation) {
            // Pushed: its update goes through the queue.
            waitForTask(db.customStatement(QStringLiteral("DELETE FROM sync_queue")));
            waitForTask(db.customStatement(QStringLiteral("UPDATE fixed_assets SET server_id = id, synced = 1")));
            waitForTask(ui.repository().update(ui.van, {.name = QStringLiteral("Lorry")}));
        }
        waitForTask(db.transaction([van = ui.van, error](db::Connection &c) {
            for (const SyncQueueData &row : c.select(SyncQueueTable::instance()).get())
                if (row.entityId == van)
                    SyncQueueDao::writeOutcome(c, row.id, SyncQueueDao::failed, error,
                                               int(SyncQueueDao::maxRetryCount));
        }));
        QTRY_VERIFY(ui.shows(ui.card(ui.van), QStringLiteral("recordRefusal")));
        QCOMPARE(ui.textIn(ui.card(ui.van), QStringLiteral("recordRefusal")), refusal);
        QTRY_COMPARE(ui.item(QStringLiteral("summaryAssets"))->property("value").toString(),
                     creation ? QStringLiteral("2") : QStringLiteral("3"));

        ui.openDetail(ui.van);
        QQuickItem *detail = ui.detail()->property("contentItem").value<QQuickItem *>();
        QTRY_VERIFY(ui.shows(detail, QStringLiteral("recordWithdraw")));
        QCOMPARE(ui.textIn(detail, QStringLiteral("recordRefusal")), refusal);
        ui.click(findQuickItem(detail, QStringLiteral("recordWithdraw")));
        QTRY_VERIFY(ui.shows(QStringLiteral("confirmAccept")));
        ui.click(QStringLiteral("confirmAccept"));
        const auto vanQueued = [&ui] {
            for (const SyncQueueData &row : waitForTask(ui.test.scope().syncQueueDao().getAll()))
                if (row.entityId == ui.van)
                    return true;
            return false;
        };
        QTRY_VERIFY(!vanQueued());
        if (takenOff) {
            QTRY_VERIFY(!ui.card(ui.van));
            QTRY_VERIFY(!ui.detail()->property("visible").toBool());
            QCOMPARE(ui.rows().size(), 2);
            QCOMPARE(ui.item(QStringLiteral("summaryAssets"))->property("value").toString(), QStringLiteral("2"));
        } else {
            QTRY_VERIFY(!ui.shows(ui.card(ui.van), QStringLiteral("recordRefusal")));
            const QList<FixedAsset> rows = ui.rows();
            QVERIFY(std::any_of(rows.begin(), rows.end(),
                                [&ui](const FixedAsset &row) { return row.id == ui.van && row.synced; }));
        }
    }

    // A detail sheet left open on an asset that a withdrawal took off the device (deleted on
    // the server): Dispose, and Save of its Edit, say so and write and queue nothing.
    void aSheetLeftOpenOnAGoneAssetSavesNothing()
    {
        AssetsScreenFixture ui;
        AppDatabase &db = ui.test.scope().appDatabase();
        waitForTask(db.customStatement(QStringLiteral("DELETE FROM sync_queue")));
        waitForTask(db.customStatement(QStringLiteral("UPDATE fixed_assets SET server_id = id, synced = 1")));
        waitForTask(ui.repository().update(ui.van, {.name = QStringLiteral("Lorry")}));
        waitForTask(db.transaction([](db::Connection &c) {
            for (const SyncQueueData &row : c.select(SyncQueueTable::instance()).get())
                SyncQueueDao::writeOutcome(c, row.id, SyncQueueDao::failed,
                                           SyncPushProtocol::refusalText(404, {{"message", "Not found"}}),
                                           int(SyncQueueDao::maxRetryCount));
        }));
        QTRY_VERIFY(ui.card(ui.van));
        const QVariantMap van = ui.controller().asset(ui.van);
        ui.openDetail(ui.van);
        // Withdrawn elsewhere (its card) while the sheet stays open.
        RefusedChange change(nullptr, &ui.test.scope());
        change.setEntityType(QStringLiteral("fixed_asset"));
        change.setRecordId(ui.van);
        QTRY_VERIFY(change.gone());
        waitForTask(change.withdrawTask());
        QTRY_VERIFY(!ui.card(ui.van));
        const QString gone = QStringLiteral("This record is no longer on this device: nothing was saved");
        for (const QString &action : {QStringLiteral("disposeAssetButton"), QStringLiteral("editAssetButton")}) {
            QSignalSpy told(&ui.controller(), &FormController::failed);
            // The sheet as it was opened on the asset, again once a closing one has gone.
            if (!ui.detail()->property("opened").toBool()) {
                QTRY_VERIFY(!ui.detail()->property("visible").toBool());
                QVERIFY(QMetaObject::invokeMethod(ui.detail(), "show", Q_ARG(QVariant, QVariant(van))));
            }
            QTRY_VERIFY(ui.detail()->property("opened").toBool());
            ui.click(action);
            if (action == QStringLiteral("disposeAssetButton")) {
                QTRY_VERIFY(ui.shows(QStringLiteral("confirmAccept")));
                ui.click(QStringLiteral("confirmAccept"));
            } else {
                QTRY_VERIFY(ui.sheetOpen());
                ui.type(QStringLiteral("assetLocationField"), QStringLiteral("Back yard"));
                ui.click(QStringLiteral("saveAssetButton"));
            }
            QTRY_COMPARE(told.size(), 1);
            QCOMPARE(told.constFirst().constFirst().toString(), gone);
            QTRY_VERIFY(shownSnackTexts(ui.window()->contentItem()).contains(gone));
            QVERIFY(waitForTask(ui.test.scope().syncQueueDao().getAll()).isEmpty());
            QCOMPARE(ui.rows().size(), 2);
        }
    }

    // The detail sheet offers Edit and Dispose for an active asset, nothing for a fully
    // depreciated one and Delete for a disposed one; Dispose asks first.
    void detailActions()
    {
        AssetsScreenFixture ui;
        QTRY_VERIFY(ui.card(ui.van));
        ui.openDetail(ui.till);
        QVERIFY(!ui.shows(QStringLiteral("editAssetButton")) && !ui.shows(QStringLiteral("deleteAssetButton")));
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        QTRY_VERIFY(!ui.detail()->property("visible").toBool());
        ui.openDetail(ui.fridge);
        QVERIFY(ui.shows(QStringLiteral("deleteAssetButton")));
        QVERIFY(!ui.shows(QStringLiteral("disposeAssetButton")));
        QTest::keyClick(ui.window(), Qt::Key_Escape);
        QTRY_VERIFY(!ui.detail()->property("visible").toBool());
        ui.openDetail(ui.van);
        QVERIFY(ui.shows(QStringLiteral("editAssetButton")) && ui.shows(QStringLiteral("disposeAssetButton")));
        // The figures stand above the buttons, not squeezed to nothing.
        QQuickItem *details = ui.item(QStringLiteral("assetDetails"));
        QTRY_VERIFY2(details->height() >= details->property("contentHeight").toReal() - 1 || details->height() > 200,
                     qPrintable(QString::number(details->height())));
        ui.click(QStringLiteral("disposeAssetButton"));
        QTRY_COMPARE(ui.item(QStringLiteral("confirmMessage"))->property("text").toString(),
                     QStringLiteral("Are you sure you want to dispose this asset?"));
        ui.click(QStringLiteral("confirmAccept"));
        QTRY_VERIFY(!ui.detail()->property("visible").toBool());
        QTRY_COMPARE(ui.cardText(ui.van, "assetStatus"), QStringLiteral("Disposed"));
        // A disposed asset is deleted after asking, and only from the device.
        ui.openDetail(ui.van);
        ui.click(QStringLiteral("deleteAssetButton"));
        QTRY_COMPARE(ui.item(QStringLiteral("confirmMessage"))->property("text").toString(),
                     QStringLiteral("Permanently delete this asset?"));
        ui.click(QStringLiteral("confirmAccept"));
        QTRY_VERIFY(!ui.card(ui.van));
        QCOMPARE(ui.rows().size(), 2);

        // The filter keeps one status; All shows them all again.
        ui.controller().setStatusFilter(QStringLiteral("disposed"));
        QTRY_VERIFY(!ui.card(ui.till));
        QVERIFY(ui.card(ui.fridge));
        ui.controller().setStatusFilter(QString());
        QTRY_VERIFY(ui.card(ui.till));
    }

    // Editing starts with the price locked and the useful life in whole years.
    void editSheet()
    {
        AssetsScreenFixture ui;
        QTRY_VERIFY(ui.card(ui.van));
        ui.openDetail(ui.van);
        ui.click(QStringLiteral("editAssetButton"));
        QTRY_VERIFY(ui.sheetOpen());
        QCOMPARE(ui.item(QStringLiteral("sheetTitle"))->property("text").toString(), QStringLiteral("Edit Asset"));
        QCOMPARE(ui.editor(QStringLiteral("assetPriceField"))->property("text").toString(), QStringLiteral("1,200"));
        QVERIFY(!ui.item(QStringLiteral("assetPriceField"))->isEnabled());
        QCOMPARE(ui.editor(QStringLiteral("assetLifeField"))->property("text").toString(), QStringLiteral("1"));
        ui.type(QStringLiteral("assetLocationField"), QStringLiteral("Back yard"));
        ui.click(QStringLiteral("saveAssetButton"));
        QTRY_VERIFY(ui.sheetClosed());
        QTRY_COMPARE(
            waitForTask(ui.test.scope().appDatabase().select(assets()).where(assets().id.equals(ui.van)).getSingle())
                .location,
            QStringLiteral("Back yard"));
    }

    void everyControlIsNamed_data() { RootWindow::addScreenshotRows(); }
    void everyControlIsNamed()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        AssetsScreenFixture ui(language, size);
        ui.showListThenSheet(QStringLiteral("assetCard_") + ui.fridge, QStringLiteral("addAssetButton"),
                             [&ui](const QString &) { LEDROVA_VERIFY_ALL_NAMED(ui.window()->contentItem()); });
    }

    void screenshots_data() { RootWindow::addScreenshotRows(); }
    void screenshots()
    {
        LEDROVA_SCREENSHOT_ROW(name, QStringLiteral("fixed-assets"));
        AssetsScreenFixture ui(language, size);
        ui.showListThenSheet(
            QStringLiteral("assetCard_") + ui.fridge, QStringLiteral("addAssetButton"),
            [&ui, &name](const QString &step) { ui.saveScreenshot(name + u'-' + step + QStringLiteral(".png")); });
    }
};

LEDROVA_TEST_MAIN(TestFixedAssetsScreen)

#include "tst_fixed_assets_screen.moc"
