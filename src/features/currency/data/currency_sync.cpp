#include "features/currency/data/currency_sync.h"

#include "core/db/tables/currencies_table.h"
#include "core/sync/pull_steps.h"

namespace {

using Json = nlohmann::ordered_json;
using R = JsonReaders;
using pull::textOf;

const QString name = QStringLiteral("currency");

CurrenciesCompanion currencyColumns(const Json &item)
{
    CurrenciesCompanion currency;
    const QString code = textOf(item, "currency_code").value_or(textOf(item, "code").value_or(QString()));
    currency.currencyCode = code;
    currency.currencySymbol = textOf(item, "currency_symbol").value_or(textOf(item, "symbol").value_or(code));
    const Json &names = R::member(item, "name");
    if (names.is_object()) {
        currency.name = textOf(names, "en").value_or(code);
        currency.nameAr = textOf(names, "ar");
    } else {
        currency.name = textOf(item, "name").value_or(code);
        currency.nameAr = textOf(item, "name_ar");
    }
    const double rate = R::real(item, "exchange_rate").value_or(1.0);
    currency.exchangeRate = rate;
    currency.isBase = rate == 1.0 || R::isNumber(item, "is_base", 1) || R::member(item, "is_base") == Json(true)
        || R::isNumber(item, "is_default", 1);
    currency.decimalPlaces = R::integer(item, "decimal_places").value_or(2);
    currency.country = R::str(item, "country").value_or(QString());
    currency.active = !(R::isNumber(item, "status", 0) || R::isNumber(item, "is_active", 0)
                        || R::member(item, "is_active") == Json(false));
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
            .beforeWrite = [&service](const QList<const Json *> &items) { service.received(name, items); },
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
            .pull = SyncedEntity::Pull{.phase = PullPhaseId::MasterData,
                                       .order = 20,
                                       .changeKey = QStringLiteral("currencies"),
                                       .run = &pullCurrencies},
            .writeBack = {.table = CurrenciesSchema::name, .keepsServerId = true}};
}
