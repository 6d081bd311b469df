#pragma once

#include "core/db/database.h"
#include "core/db/tables/currencies_table.h"
#include "core/storage/preferences.h"
#include "core/sync/sync_queue_dao.h"
#include "features/currency/currency_module.h"
#include "features/currency/data/currency_repository.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QCoreApplication>
#include <QTest>

#include <nlohmann/json.hpp>

// A test container with helpers for the currency list: rows of the table, server lists
// written as JSON text, and the codes of a list.
struct CurrencyFixture
{
    using Json = nlohmann::ordered_json;

    TestScope test;

    AppScope &scope() { return test.scope(); }
    AppDatabase &db() { return scope().appDatabase(); }
    static const CurrenciesTable &currencies() { return CurrenciesTable::instance(); }
    // The container's list (the one the screens and the pull use).
    CurrencyRepository &repository() { return scope().module<CurrencyModule>().repository(); }

    std::unique_ptr<CurrencyRepository> makeRepository(bool withDatabase = true)
    {
        return std::make_unique<CurrencyRepository>(withDatabase ? &db() : nullptr,
                                                    withDatabase ? &scope().syncQueueDao() : nullptr,
                                                    scope().preferences(), scope().sharedClock());
    }

    void insertRow(const QString &code, const QString &symbol, double rate, bool isBase)
    {
        CurrenciesCompanion row =
            CurrenciesCompanion::insert({.id = code.toLower(), .currencyCode = code, .currencySymbol = symbol});
        row.name = code + QStringLiteral(" name");
        row.exchangeRate = rate;
        row.isBase = isBase;
        row.createdAt = test.clock().now();
        waitForTask(db().into(currencies()).insert(row));
    }

    // Every job issued before has ended and handed its result to the UI thread.
    void settle()
    {
        waitForTask(db().run([](db::Connection &) {}));
        QCoreApplication::processEvents();
    }

    static QList<Json> items(const char *jsonArray)
    {
        const Json parsed = Json::parse(jsonArray);
        return QList<Json>(parsed.begin(), parsed.end());
    }

    static QString codes(const QList<CurrencyItem> &list)
    {
        QStringList codes;
        for (const CurrencyItem &item : list)
            codes.append(item.code);
        return codes.join(u',');
    }

    // A list of USD (3.75), SAR (the base) and EUR (4.05), as the server gives it.
    static QList<Json> shopCurrencies()
    {
        return items(R"([
            {"id": 2, "currency_code": "USD", "currency_symbol": "$", "name": {"en": "US Dollar", "ar": "دولار"},
             "exchange_rate": 3.75},
            {"id": 1, "currency_code": "SAR", "currency_symbol": "SR", "name": {"en": "Saudi Riyal", "ar": "ريال"},
             "exchange_rate": 1, "is_default": true},
            {"id": 3, "currency_code": "EUR", "currency_symbol": "€", "name": "Euro", "exchange_rate": "4.05"}
        ])");
    }
};
