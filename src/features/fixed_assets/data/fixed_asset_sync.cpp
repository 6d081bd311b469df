/*
 * Describes fixed assets to the sync engine: how the register is pulled, how pushed changes are
 * written back and how deletions are matched. The pull asks the server for its list and turns each
 * item into a row's columns, filling in what an item lacks. The descriptor returned at the end
 * ties that pull to the entity type under which the repository queues its changes, so both
 * directions meet in one entry.
 */
#include "features/fixed_assets/data/fixed_asset_sync.h"

#include "core/db/tables/fixed_assets_table.h"
#include "core/sync/pull_steps.h"
#include "core/sync/sync_write_back.h"
#include "features/fixed_assets/data/fixed_asset.h"
#include "features/fixed_assets/data/fixed_asset_repository.h"

namespace {

using Json = nlohmann::ordered_json;
using R = JsonReaders;

// The server's view of an asset; what it leaves out takes the register's defaults, the
// depreciation figures and the status included.
FixedAssetsCompanion assetColumns(const Json &item, const QDateTime &now)
{
    // The names are read together by the helper shared by the registers. A missing main name
    // becomes an empty string, while a missing Arabic name stays none.
    const R::Names names = pull::registerNames(item);
    FixedAssetsCompanion asset;
    asset.name = names.en.value_or(QString());
    asset.nameAr = names.ar;
    asset.assetCode = R::str(item, "asset_code");
    asset.category = R::str(item, "category");
    // A date that is missing or cannot be read becomes the time of the pull.
    asset.purchaseDate = R::parseDate(R::member(item, "purchase_date")).value_or(now);
    // Kept in a variable because the current value falls back on it: an item with a price of 1200
    // and no depreciation figures is stored at 1200 with 0 accumulated, as if nothing had been
    // written off.
    const double price = R::real(item, "purchase_price").value_or(0.0);
    asset.purchasePrice = price;
    asset.salvageValue = R::real(item, "salvage_value").value_or(0.0);
    asset.usefulLifeMonths = R::integer(item, "useful_life_months").value_or(60);
    asset.depreciationMethod =
        R::str(item, "depreciation_method").value_or(methodText(DepreciationMethod::StraightLine));
    asset.currentValue = R::real(item, "current_value").value_or(price);
    asset.accumulatedDepreciation = R::real(item, "accumulated_depreciation").value_or(0.0);
    asset.status = R::str(item, "status").value_or(statusText(AssetStatus::Active));
    asset.location = R::str(item, "location");
    asset.notes = R::str(item, "notes");
    // The time of the pull, not a time sent by the server.
    asset.updatedAt = now;
    return asset;
}

QCoro::Task<> pullFixedAssets(DataSyncService &service)
{
    // One request of up to 500; a full answer prunes nothing (the server may hold more).
    return pull::pullRegister(
        service,
        pull::RegisterPull<FixedAssetsTable>{
            .table = &FixedAssetsTable::instance(),
            .path = QStringLiteral("/asset/list"),
            .listKey = "assets",
            .timeKey = QStringLiteral("fixed_assets"),
            .limit = 500,
            .keepsMap = false,
            .emptyListEnds = true,
            .columns = [](const Json &item, const QString &, const QDateTime &now) { return assetColumns(item, now); },
        });
}

} // namespace

SyncedEntity fixedAssetSync()
{
    // The name must be the repository's entityType, the one its queue entries carry. Designated
    // initializers have to follow the order in which the fields are declared, so these cannot be
    // rearranged freely.
    return SyncedEntity{.name = FixedAssetRepository::entityType,
                        .labelEn = QStringLiteral("Fixed Asset"),
                        .labelAr = QStringLiteral("أصل ثابت"),
                        .icon = QStringLiteral("building"),
                        .pull = SyncedEntity::Pull{.phase = PullPhaseId::Products,
                                                   .order = 20,
                                                   .changeKey = QStringLiteral("fixed_assets"),
                                                   .run = &pullFixedAssets},
                        .deletionType = QStringLiteral("fixed_assets"),
                        .deletes = {.table = FixedAssetsSchema::name},
                        .writeBack = {.table = FixedAssetsSchema::name, .keepsServerId = true},
                        .withdrawsCreation = true,
                        // An asset deleted while its creation was on its way queued its deletion
                        // under the local id.
                        .answerWrite =
                            SyncWriteBack::renamingWhenGone(FixedAssetsSchema::name, FixedAssetRepository::entityType)};
}
