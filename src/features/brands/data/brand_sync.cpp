/*
 * Turns brand items from the server into rows of the `brands` table. brandSync() describes the
 * brand to the sync engine and hands it pullBrands as the function to run; that one gives the
 * shared register pull its path, keys and limit, and the register pull calls back into
 * brandColumns for the columns of an item. Nothing here keeps state or writes to the database
 * itself.
 */
#include "features/brands/data/brand_sync.h"

#include "core/db/tables/brands_table.h"
#include "core/sync/pull_steps.h"
#include "features/brands/data/brand_repository.h"

namespace {

using Json = nlohmann::ordered_json;
using R = JsonReaders;

BrandsCompanion brandColumns(const Json &item)
{
    const R::Names names = pull::registerNames(item);
    BrandsCompanion brand;
    // When registerNames finds no English name, the row gets an empty one rather than none.
    brand.name = names.en.value_or(QString());
    brand.nameAr = names.ar;
    // A missing version counts as 1.
    brand.version = R::integerText(item, "version").value_or(1);
    brand.active = pull::activeUnlessStatusZero(item);
    return brand;
}

QCoro::Task<> pullBrands(DataSyncService &service)
{
    return pull::pullRegister(
        service,
        pull::RegisterPull<BrandsTable>{
            .table = &BrandsTable::instance(),
            .path = QStringLiteral("/brand/list"),
            .listKey = "brands",
            .timeKey = QStringLiteral("brands"),
            .limit = 500,
            .columns = [](const Json &item, const QString &, const QDateTime &) { return brandColumns(item); },
        });
}

} // namespace

SyncedEntity brandSync()
{
    return {.name = BrandRepository::entityType,
            .labelEn = QStringLiteral("Brand"),
            .labelAr = QStringLiteral("علامة تجارية"),
            .icon = QStringLiteral("brand"),
            .pull = SyncedEntity::Pull{.phase = PullPhaseId::MasterData,
                                       .order = 30,
                                       .changeKey = QStringLiteral("brands"),
                                       .run = &pullBrands},
            .deletionType = QStringLiteral("brands"),
            .deletes = {.table = BrandsSchema::name},
            .writeBack = {.table = BrandsSchema::name, .keepsServerId = true, .keepsVersion = true},
            .withdrawsCreation = true};
}
