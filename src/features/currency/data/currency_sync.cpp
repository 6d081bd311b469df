/*
 * Describes how currencies travel between server and table: currencySync returns the entity, whose
 * pull runs pullCurrencies with the other master data. That pull asks for the currency list, turns
 * each item into table columns through currencyColumns, and passes whole lists on to whoever
 * listens for this entity. The in-memory list and the table thus read the same items through
 * ServerCurrency.
 */
#include "features/currency/data/currency_sync.h"

#include "core/db/tables/currencies_table.h"
#include "core/sync/pull_steps.h"
#include "features/currency/data/server_currency.h"

namespace {

using Json = nlohmann::ordered_json;

const QString name = QStringLiteral("currency");

CurrenciesCompanion currencyColumns(const Json &item)
{
    const ServerCurrency read = ServerCurrency::read(item);
    CurrenciesCompanion currency;
    currency.currencyCode = read.code;
    currency.currencySymbol = read.symbol;
    currency.name = read.name;
    currency.nameAr = read.nameAr;
    currency.exchangeRate = read.exchangeRate;
    // defaultTrue is left out on purpose of the stored flag: it makes a currency base in the
    // memory list only.
    currency.isBase = read.flaggedBase;
    currency.decimalPlaces = read.decimalPlaces;
    currency.country = read.country;
    currency.active = read.active;
    return currency;
}

QCoro::Task<> pullCurrencies(DataSyncService &service)
{
    return pull::pullRegister(
        service,
        pull::RegisterPull<CurrenciesTable>{
            .table = &CurrenciesTable::instance(),
            .path = QStringLiteral("/currency/list"),
            .listKey = "currencies",
            .timeKey = QStringLiteral("currencies"),
            .limit = 100,
            .sendOffset = false,
            .keepsMap = false,
            .emptyListEnds = true,
            .columns = [](const Json &item, const QString &, const QDateTime &) { return currencyColumns(item); },
            // The list in memory is replaced by whole lists only: an answer to "updated since"
            // holds just what changed, and would leave every other currency out.
            .beforeWrite =
                [&service](const QList<const Json *> &items, bool incremental) {
                    // Passes the items on under the same name the entity carries below; the two
                    // must stay equal for the list to reach the entity's own received handler.
                    if (!incremental)
                        service.received(name, items);
                },
            .afterWrite =
                [](qsizetype count, bool incremental) {
                    qCInfo(lcDataSync, "DataSync: synced %lld currencies (delta=%s)", qlonglong(count),
                           incremental ? "true" : "false");
                },
        });
}

} // namespace

SyncedEntity currencySync()
{
    return {.name = name,
            .labelEn = QStringLiteral("Currency"),
            .labelAr = QStringLiteral("عملة"),
            .icon = QStringLiteral("currencyExchange"),
            .pull = SyncedEntity::Pull{.phase = PullPhaseId::MasterData,
                                       .order = 20,
                                       .changeKey = QStringLiteral("currencies"),
                                       .run = &pullCurrencies},
            .writeBack = {.table = CurrenciesSchema::name, .keepsServerId = true}};
}
