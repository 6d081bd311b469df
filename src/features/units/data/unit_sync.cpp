/*
 * Describes units and their conversions to the sync engine and supplies the pull for each. Units
 * go through the shared register pull, with a function here that maps one JSON item to columns.
 * Conversions have their own pull: it fetches the list, translates the server's unit ids to local
 * ones, checks the elements and then writes them in one transaction. Units must therefore be
 * pulled first, since a conversion whose units are not known locally is skipped.
 */
#include "features/units/data/unit_sync.h"

#include "core/db/tables/unit_conversions_table.h"
#include "core/db/tables/units_table.h"
#include "core/sync/loose_list.h"
#include "core/sync/pull_steps.h"
#include "features/units/data/unit_conversion_repository.h"
#include "features/units/data/unit_repository.h"

namespace {

using Json = nlohmann::ordered_json;
using R = JsonReaders;
using pull::textOf;

// Shared by both entities, so one change key covers units and conversions alike.
const QString changeKey = QStringLiteral("units");

// Maps one server item to columns. A missing English name is stored as an empty string, while a
// missing Arabic name stays absent.
UnitsCompanion unitColumns(const Json &item)
{
    const R::Names names = pull::registerNames(item, "unit_type");
    UnitsCompanion unit;
    unit.name = names.en.value_or(QString());
    unit.nameAr = names.ar;
    std::optional<QString> shortName = R::str(item, "short_name");
    // The item's short_name wins; unit_short_name is read when the first gives nothing.
    unit.shortName = shortName ? shortName : R::str(item, "unit_short_name");
    // An item without a readable version counts as version 1.
    unit.version = R::integerText(item, "version").value_or(1);
    unit.active = pull::activeUnlessStatusZero(item);
    return unit;
}

// Hands the fetching and storing to the shared register pull; just the mapping of columns is
// particular to units.
QCoro::Task<> pullUnits(DataSyncService &service)
{
    return pull::pullRegister(
        service,
        pull::RegisterPull<UnitsTable>{
            .table = &UnitsTable::instance(),
            .path = QStringLiteral("/unit/list"),
            .listKey = "units",
            .timeKey = QStringLiteral("units"),
            .limit = 500,
            .columns = [](const Json &item, const QString &, const QDateTime &) { return unitColumns(item); },
        });
}

// One unit conversion, read before anything is written.
struct ConversionRow
{
    // The key that matches an incoming conversion to a stored row; the two unit ids below are
    // already local ones.
    QString serverId;
    QString fromUnitId;
    QString toUnitId;
    double factor = 1.0;
};

const QString conversionsPath = QStringLiteral("/unit/conversions");

// A failed request fails this pull alone (logged), never the phase.
QCoro::Task<> pullUnitConversions(DataSyncService &service)
{
    // Stays empty when the request fails or the answer holds no usable list; the two cases part
    // below, the first throwing and the second ending quietly.
    std::optional<Json> list;
    std::optional<PullFailure> failure;
    try {
        QCoro::Task<HttpResponse> request = service.fetch(conversionsPath);
        const HttpResponse response = co_await std::move(request);
        list = pull::looseList(response.body, {"conversions", "data"}, conversionsPath);
    } catch (const HttpError &error) {
        qCWarning(lcDataSync, "DataSync: unit conversions sync failed: %s", error.what());
        failure = PullFailure::requestFailed(conversionsPath, error);
    }
    if (failure)
        throw *failure;
    if (!list)
        co_return;

    // Read every element before writing: a factor of the wrong kind fails the pull with
    // nothing of this answer written.
    co_await pull::fillMap(service, UnitsTable::instance(), false);
    // From server id to local id. It is taken after the map was filled, as the lookups below
    // depend on it.
    const ServerIdMap units = service.maps().of(UnitsSchema::name);
    QList<ConversionRow> rows;
    for (const Json &element : *list) {
        const std::optional<QString> from = textOf(element, "from_unit_id");
        const std::optional<QString> to = textOf(element, "to_unit_id");
        // An absent or unknown server id ends as an empty string, which the next check uses to
        // skip the conversion.
        const QString fromUnit = from ? units.value(*from) : QString();
        const QString toUnit = to ? units.value(*to) : QString();
        if (fromUnit.isEmpty() || toUnit.isEmpty())
            continue;
        const Json &factor = R::member(element, "conversion_factor");
        // A null factor is accepted and becomes 1.0, but a text such as "12" throws, even though
        // it looks like a number.
        if (!factor.is_null() && !factor.is_number())
            throw std::runtime_error("unit conversions: a conversion_factor is not a number");
        rows.append(
            {R::textForm(R::member(element, "id")), fromUnit, toUnit, factor.is_null() ? 1.0 : factor.get<double>()});
    }
    // The rows are copied into the job, and one transaction covers them, so a failed write leaves
    // none of them behind.
    QCoro::Task<> write = service.database().transaction([rows](db::Connection &connection) {
        const UnitConversionsTable &table = UnitConversionsTable::instance();
        for (const ConversionRow &row : rows) {
            UnitConversionsCompanion values;
            values.fromUnitId = row.fromUnitId;
            values.toUnitId = row.toUnitId;
            values.conversionFactor = row.factor;
            values.synced = true;
            // Looked up inside the loop, so if two elements share an id, the second finds the row
            // the first inserted and updates it.
            const auto stored = connection.select(table).where(table.serverId.equals(row.serverId)).getSingleOrNull();
            if (stored) {
                // Updated in place by local row id, which must stay the same because queue entries
                // refer to a conversion by it.
                connection.update(table).where(table.id.equals(stored->id)).write(values);
            } else {
                values.serverId = row.serverId;
                connection.into(table).insert(values);
            }
        }
    });
    co_await std::move(write);
    qCInfo(lcDataSync, "DataSync: synced %lld unit conversions", qlonglong(list->size()));
}

} // namespace

SyncedEntity unitSync()
{
    // The name is the same constant the repository queues under, so queue entries lead back to
    // this description. The order of 40 places this pull ahead of the conversions' 50 in the same
    // phase.
    return {.name = UnitRepository::entityType,
            .labelEn = QStringLiteral("Unit"),
            .labelAr = QStringLiteral("وحدة"),
            .icon = QStringLiteral("ruler"),
            .pull =
                SyncedEntity::Pull{
                    .phase = PullPhaseId::MasterData, .order = 40, .changeKey = changeKey, .run = &pullUnits},
            .deletionType = QStringLiteral("units"),
            .deletes = {.table = UnitsSchema::name},
            .writeBack = {.table = UnitsSchema::name, .keepsServerId = true, .keepsVersion = true},
            .withdrawsCreation = true};
}

// A conversion's entity id is its integer row id, which the key column compares as a number.
SyncedEntity unitConversionSync()
{
    // Unlike units, conversions declare neither a deletion type nor a version to write back.
    return {.name = UnitConversionRepository::entityType,
            .labelEn = QStringLiteral("Unit Conversion"),
            .labelAr = QStringLiteral("تحويل وحدات"),
            .icon = QStringLiteral("swap"),
            .pull =
                SyncedEntity::Pull{
                    .phase = PullPhaseId::MasterData, .order = 50, .changeKey = changeKey, .run = &pullUnitConversions},
            .writeBack = {.table = UnitConversionsSchema::name, .keepsServerId = true},
            .withdrawsCreation = true};
}
