#pragma once

#include <QString>

#include <nlohmann/json.hpp>
#include <optional>

// One currency as the server sends it, read tolerantly: the fields both the pull (into the
// `currencies` table) and the currency list in memory take from a "/currency/list" item.
struct ServerCurrency
{
    // The server's id in its text form; none when absent.
    std::optional<QString> serverId;
    // "currency_code", else "code"; empty when both are absent.
    QString code;
    // "currency_symbol", else "symbol", else the code.
    QString symbol;
    // A "name" object's "en" (else the code) and "ar"; else "name" (else the code) and "name_ar".
    QString name;
    std::optional<QString> nameAr;
    // "exchange_rate" as a number or a number text; 1.0 otherwise.
    double exchangeRate = 1.0;
    // "decimal_places" as an integer, a real truncated or an integer text; 2 otherwise.
    qint64 decimalPlaces = 2;
    QString country;
    // False when "status" or "is_active" is the number 0 or "is_active" is false.
    bool active = true;
    // A rate of exactly 1.0, "is_base" 1 or true, or "is_default" 1.
    bool flaggedBase = false;
    // "is_default" is true (JSON true, not the number): base for the list in memory only.
    bool defaultTrue = false;

    static ServerCurrency read(const nlohmann::ordered_json &item);
};
