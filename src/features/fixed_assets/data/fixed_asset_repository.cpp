/*
 * Writes the user's changes to the register of fixed assets and reads it back for the screens.
 * Each write is one transaction that touches the asset row and adds an entry to the push queue
 * over the same connection, so neither is kept without the other. Figures are checked first: those
 * of a new asset before its transaction opens, the salvage value of an edit inside it, where the
 * stored price can be read. A write that stamps the row reads the clock once and carries that
 * instant in. Reads are a filtered list and a summary, and the summary follows the queue too.
 */
#include "features/fixed_assets/data/fixed_asset_repository.h"

#include "core/db/query_watch.h"
#include "core/providers/record_presence.h"
#include "core/sync/queued_record.h"
#include "core/sync/sync_queue_dao.h"
#include "core/utils/clock.h"
#include "core/utils/payload_writer.h"

#include <QUuid>

namespace {

// The action word, server path and HTTP method under which each kind of change is queued. Deletion
// alone goes out as DELETE.
constexpr queuedrecord::Route createRoute{"create", "/asset/store", "POST"};
constexpr queuedrecord::Route updateRoute{"update", "/asset/update", "POST"};
constexpr queuedrecord::Route disposeRoute{"dispose", "/asset/dispose", "POST"};
constexpr queuedrecord::Route deleteRoute{"delete", "/asset/delete", "DELETE"};

const FixedAssetsTable &assets()
{
    return FixedAssetsTable::instance();
}

using Field = FixedAssetRefusal::Field;

// No value passes, since an edit that leaves the life alone has nothing to check. 1 passes; 0 and
// negatives throw.
void refuseUsefulLife(std::optional<int> months)
{
    if (months && *months < 1)
        throw FixedAssetRefusal(Field::UsefulLife, QStringLiteral(">= 1"), QStringLiteral(">= 1"));
}

// Equal figures pass: a price of 1000 takes a salvage value of 1000, and 1000.01 throws.
void refuseSalvage(double salvage, double price)
{
    if (salvage > price)
        throw FixedAssetRefusal(Field::SalvageValue,
                                QStringLiteral("Salvage value cannot be more than the purchase price"),
                                QStringLiteral("لا يمكن أن تزيد قيمة الخردة عن سعر الشراء"));
}

void refuse(const FixedAssetRepository::NewAsset &asset)
{
    // Written as a negated comparison so that NaN is refused along with 0 and negatives; `price <=
    // 0` would let NaN through.
    if (!(asset.purchasePrice > 0))
        throw FixedAssetRefusal(Field::PurchasePrice, QStringLiteral("Invalid value"),
                                QStringLiteral("قيمة غير صالحة"));
    refuseUsefulLife(asset.usefulLifeMonths);
    // Comes after the price check, so a bad price is reported under its own field and not as a
    // salvage problem.
    refuseSalvage(asset.salvageValue, asset.purchasePrice);
}

} // namespace

FixedAssetRefusal::FixedAssetRefusal(Field field, QString messageEn, QString messageAr) :
    AppError(std::move(messageEn), std::move(messageAr)),
    m_field(field)
{
}

// The database and the queue are held by reference and must outlive this object. The queue must
// also outlive any write still running, since the transaction lambdas carry a plain pointer to it.
FixedAssetRepository::FixedAssetRepository(AppDatabase &database, SyncQueueDao &queue, std::shared_ptr<Clock> clock) :
    m_database(database),
    m_queue(queue),
    m_clock(std::move(clock))
{
}

QCoro::Task<QString> FixedAssetRepository::create(NewAsset asset)
{
    // Has to run before the asset is moved into the lambda below. As this is a coroutine, the
    // refusal reaches the caller when it awaits the task.
    refuse(asset);
    QCoro::Task<QString> write = m_database.transaction([queue = &m_queue, now = m_clock->now(),
                                                         asset = std::move(asset)](db::Connection &connection) {
        // The id is made on the device, so the asset can be used and queued before the server has
        // heard of it.
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // Current value, accumulated depreciation and status come from one calculation at one
        // instant, so the three stored columns agree with each other.
        const Depreciation depreciation = depreciationAt(asset.purchasePrice, asset.salvageValue,
                                                         asset.usefulLifeMonths, asset.method, asset.purchaseDate, now);
        FixedAssetsCompanion row = FixedAssetsCompanion::insert({.id = id,
                                                                 .name = asset.name,
                                                                 .purchaseDate = asset.purchaseDate,
                                                                 .purchasePrice = asset.purchasePrice,
                                                                 .currentValue = depreciation.currentValue});
        row.nameAr = asset.nameAr;
        row.salvageValue = asset.salvageValue;
        row.usefulLifeMonths = asset.usefulLifeMonths;
        row.depreciationMethod = methodText(asset.method);
        row.accumulatedDepreciation = depreciation.accumulated;
        row.status = statusText(depreciation.status);
        row.location = asset.location;
        row.notes = asset.notes;
        // The same `now` that the depreciation was worked out for, so the row's times match its
        // figures.
        row.createdAt = now;
        row.updatedAt = now;
        connection.into(assets()).insert(row);
        // The depreciation figures and the status go only into the row, not into this payload.
        // Asset code and category have no place in NewAsset, so they are passed as none.
        PayloadWriter payload;
        payload.text("local_id", id)
            .text("name", asset.name)
            .text("name_ar", asset.nameAr)
            .text("asset_code", std::nullopt)
            .text("category", std::nullopt)
            .date("purchase_date", asset.purchaseDate)
            .number("purchase_price", asset.purchasePrice)
            .number("salvage_value", asset.salvageValue)
            .integer("useful_life_months", asset.usefulLifeMonths)
            .text("depreciation_method", methodText(asset.method))
            .text("location", asset.location)
            .text("notes", asset.notes);
        queuedrecord::enqueue(*queue, connection, entityType, id, createRoute, payload.toText());
        return id;
    });
    co_return co_await std::move(write);
}

QCoro::Task<> FixedAssetRepository::update(QString id, Changes changes)
{
    // Needs no stored row, so it is settled before a transaction is opened. The salvage check has
    // to wait for the price.
    refuseUsefulLife(changes.usefulLifeMonths);
    QCoro::Task<> write = m_database.transaction([queue = &m_queue, now = m_clock->now(), id = std::move(id),
                                                  changes = std::move(changes)](db::Connection &connection) {
        // An edit carries no price, so the new salvage value is held against the stored one. With
        // a stored price of 1000, a salvage value of 1200 throws here, before the row is changed
        // or anything is queued. Without a row there is no price to compare and the check is
        // skipped.
        const std::optional<FixedAsset> before = queuedrecord::rowById(connection, assets(), id);
        if (before && changes.salvageValue)
            refuseSalvage(*changes.salvageValue, before->purchasePrice);
        // Only the columns assigned below are written. The name is the one value an edit must
        // bring; the others are set only when present.
        FixedAssetsCompanion row;
        row.name = changes.name;
        if (changes.nameAr)
            row.nameAr = *changes.nameAr;
        if (changes.method)
            row.depreciationMethod = methodText(*changes.method);
        if (changes.salvageValue)
            row.salvageValue = *changes.salvageValue;
        if (changes.usefulLifeMonths)
            row.usefulLifeMonths = *changes.usefulLifeMonths;
        if (changes.location)
            row.location = *changes.location;
        if (changes.notes)
            row.notes = *changes.notes;
        // The row now holds values the server has not been given yet.
        row.synced = false;
        row.updatedAt = now;
        queuedrecord::updateExisting(connection, assets(), id, row);
        // The payload carries the figures as stored, so one left unchanged travels whole.
        const std::optional<FixedAsset> stored = queuedrecord::rowById(connection, assets(), id);
        PayloadWriter payload;
        // The row was read again after the write, so salvage value and useful life are the new
        // figures where edited and the stored ones otherwise: renaming an asset with a salvage
        // value of 250.75 still sends 250.75. With no row, the edit's own values stand in. Method,
        // Arabic name, location and notes are taken from the edit alone.
        payload.text("id", queuedrecord::payloadId(stored, id))
            .text("local_id", id)
            .text("name", changes.name)
            .text("name_ar", changes.nameAr)
            .text("asset_code", std::nullopt)
            .text("category", std::nullopt)
            .number("salvage_value", stored ? std::optional(stored->salvageValue) : changes.salvageValue)
            .integer("useful_life_months",
                     stored ? std::optional<qint64>(stored->usefulLifeMonths)
                            : std::optional<qint64>(changes.usefulLifeMonths))
            .text("depreciation_method", changes.method ? std::optional(methodText(*changes.method)) : std::nullopt)
            .text("location", changes.location)
            .text("notes", changes.notes);
        queuedrecord::enqueue(*queue, connection, entityType, id, updateRoute, payload.toText());
    });
    co_await std::move(write);
}

QCoro::Task<> FixedAssetRepository::disposeAsset(QString id)
{
    // Nothing is checked beforehand, so the transaction's task is returned as it is. The lambda
    // owns the id, which keeps it alive until the transaction has run.
    return m_database.transaction(
        [queue = &m_queue, now = m_clock->now(), id = std::move(id)](db::Connection &connection) {
            // Disposal changes the status and leaves the stored depreciation figures as they are.
            // The payload needs only the ids, as the route itself says what happened.
            FixedAssetsCompanion row;
            row.status = statusText(AssetStatus::Disposed);
            row.synced = false;
            row.updatedAt = now;
            queuedrecord::updateExisting(connection, assets(), id, row);
            PayloadWriter payload;
            payload.text("id", queuedrecord::payloadId(connection, assets(), id)).text("local_id", id);
            queuedrecord::enqueue(*queue, connection, entityType, id, disposeRoute, payload.toText());
        });
}

QCoro::Task<> FixedAssetRepository::deleteAsset(QString id)
{
    // The server is told too, else the next pull would bring the asset back.
    return m_database.transaction([queue = &m_queue, id = std::move(id)](db::Connection &connection) {
        // Must be read before the row is taken off, because the id to send is looked up through
        // that row.
        const QString named = queuedrecord::payloadId(connection, assets(), id);
        const QString held =
            heldrows::takeOff(connection, queuedrecord::recordParts(assets(), id), heldrows::Removal::Deletes);
        // What takeOff() gave back goes into the queue entry together with the deletion.
        queuedrecord::enqueue(*queue, connection, entityType, id, deleteRoute, queuedrecord::idPayload(named), held);
    });
}

db::SelectStatement<FixedAssetsTable, AppDatabase> FixedAssetRepository::selectAll(const std::optional<QString> &search,
                                                                                   std::optional<AssetStatus> status)
{
    // Status and search narrow the same statement, so an asset must meet both. Within the search,
    // a match in one of the four columns is enough. The text is not trimmed here, so a single
    // space counts as a search.
    auto select = m_database.select(assets());
    if (status)
        select.where(assets().status.equals(statusText(*status)));
    if (search && !search->isEmpty())
        select.where(assets().name.contains(*search) || assets().nameAr.contains(*search)
                     || assets().assetCode.contains(*search) || assets().location.contains(*search));
    select.orderBy({assets().name.asc()});
    return select;
}

std::unique_ptr<db::Watch<QList<FixedAsset>>> FixedAssetRepository::watchAll(const std::optional<QString> &search,
                                                                             std::optional<AssetStatus> status)
{
    // The filters are fixed when the watch is made; a changed search or status needs a new watch.
    return selectAll(search, status).watch();
}

std::unique_ptr<db::Watch<FixedAssetSummary>> FixedAssetRepository::watchSummary()
{
    // Recomputed in memory from the whole table on every change; an asset whose creation the
    // server refused for good counts in none of its figures.
    const db::SubQuery refused = SyncQueueDao::refusedCreations();
    // The queue table is watched as well, because a refusal is recorded there and may leave the
    // assets table untouched. The lambda keeps its own copy of the subquery, since it runs again
    // after this method has returned.
    return m_database.watch(QSet<QString>{assets().tableName(), SyncQueueTable::instance().tableName()},
                            [refused](db::Connection &connection) {
                                QList<FixedAssetModel> models;
                                for (const FixedAsset &row :
                                     connection.select(assets()).where(assets().id.isNotInQuery(refused)).get())
                                    models.append(FixedAssetModel::fromDbRow(row));
                                return FixedAssetSummary::of(models);
                            });
}

RecordPresence *FixedAssetRepository::presence(const QString &id)
{
    // A new object on each call, not kept here, so the receiver has to take it over.
    return new RecordPresence(m_database, FixedAssetsSchema::name, id);
}
