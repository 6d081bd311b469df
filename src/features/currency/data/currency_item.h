#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// One rate a currency has had during this run.
struct ExchangeRateEntry
{
    double rate = 1.0;
    QDateTime date;

    bool operator==(const ExchangeRateEntry &) const = default;
};

// One currency of the in-memory list; a change makes a new value.
struct CurrencyItem
{
    // The table row's id, or a new one each time the list is built from server JSON.
    QString id;
    // Empty when the server has not given one.
    QString serverId;
    QString code;
    QString name;
    std::optional<QString> nameAr;
    QString symbol;
    // Units of the base currency one unit of this currency is worth.
    double exchangeRate = 1.0;
    // Several may be base at once; consumers take the first or treat them alike.
    bool isBase = false;
    int decimalPlaces = 2;
    // Only active currencies are listed, converted and shown in the history.
    bool isActive = true;
    QDateTime createdAt;
    // Oldest first; starts with the rate the item was built with; never stored.
    QList<ExchangeRateEntry> history;

    bool operator==(const CurrencyItem &) const = default;
};
