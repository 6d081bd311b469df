#pragma once

#include "core/db/database.h"
#include "core/db/tables/fixed_assets_table.h"
#include "core/utils/app_error.h"
#include "features/fixed_assets/data/fixed_asset.h"

#include <memory>
#include <optional>

class SyncQueueDao;
class Clock;

namespace db {
template <typename T> class Watch;
} // namespace db

// Figures no asset may have, refused before anything is written; `field` names the one at
// fault so the form shows the message under it.
class FixedAssetRefusal : public AppError
{
public:
    enum class Field { PurchasePrice, UsefulLife, SalvageValue };

    FixedAssetRefusal(Field field, QString messageEn, QString messageAr);

    Field field() const { return m_field; }

private:
    Field m_field;
};

// The application's writer of the `fixed_assets` table besides the pull. Each write changes
// the row and appends its push-queue row in one transaction; deleting tells the server nothing.
class RecordPresence;

class FixedAssetRepository
{
public:
    static inline const QString entityType = QStringLiteral("fixed_asset");

    struct NewAsset
    {
        QString name;
        std::optional<QString> nameAr;
        QDateTime purchaseDate;
        double purchasePrice = 0.0;
        double salvageValue = 0.0;
        int usefulLifeMonths = 60;
        DepreciationMethod method = DepreciationMethod::StraightLine;
        std::optional<QString> location;
        std::optional<QString> notes;
    };

    // What an edit writes: every value left out keeps the stored one, so a figure the form
    // shows rounded is never written back rounded.
    struct Changes
    {
        QString name;
        std::optional<QString> nameAr;
        std::optional<DepreciationMethod> method;
        std::optional<double> salvageValue;
        std::optional<int> usefulLifeMonths;
        std::optional<QString> location;
        std::optional<QString> notes;
    };

    FixedAssetRepository(AppDatabase &database, SyncQueueDao &queue, std::shared_ptr<Clock> clock);

    // Works the depreciation out once, from the purchase date to now; gives the new local id.
    // Throws FixedAssetRefusal for a price not above 0, a useful life below 1 month or a
    // salvage value above the price.
    QCoro::Task<QString> create(NewAsset asset);
    // Never touches the price, the purchase date, the depreciation figures or the status.
    // An id that matches no row is queued all the same, under its local id.
    QCoro::Task<> update(QString id, Changes changes);
    QCoro::Task<> disposeAsset(QString id);
    // The row goes at once and its deletion is queued (DELETE "/asset/delete", {"id": the
    // server's id, else the local id}), so no pull brings the asset back.
    QCoro::Task<> deleteAsset(QString id);

    // By name; `status` keeps one status; `search` (none or empty: no condition) is found
    // literally in the name, Arabic name, asset code or location.
    // Follows whether the asset is still on this device.
    RecordPresence *presence(const QString &id);
    db::SelectStatement<FixedAssetsTable, AppDatabase> selectAll(const std::optional<QString> &search,
                                                                 std::optional<AssetStatus> status);
    std::unique_ptr<db::Watch<QList<FixedAsset>>> watchAll(const std::optional<QString> &search,
                                                           std::optional<AssetStatus> status);
    std::unique_ptr<db::Watch<FixedAssetSummary>> watchSummary();

private:
    AppDatabase &m_database;
    SyncQueueDao &m_queue;
    std::shared_ptr<Clock> m_clock;
};
