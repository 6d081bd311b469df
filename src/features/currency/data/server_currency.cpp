/*
 * Turns one server item into a ServerCurrency, accepting several key names and value forms. A
 * field that is missing or null falls to its next key and then to a default, so an incomplete item
 * still gives a usable value.
 */
#include "features/currency/data/server_currency.h"

#include "core/utils/json_readers.h"

namespace {
using Json = nlohmann::ordered_json;
using R = JsonReaders;

// A null value gives none rather than a text, which is what lets the value_or chains in read go on
// to the next key.
std::optional<QString> textOf(const Json &item, std::string_view key)
{
    const Json &value = R::member(item, key);
    return value.is_null() ? std::nullopt : std::optional(R::textForm(value));
}

bool isTrue(const Json &item, std::string_view key)
{
    return R::member(item, key) == Json(true);
}
} // namespace

ServerCurrency ServerCurrency::read(const Json &item)
{
    ServerCurrency currency;
    // The order matters further down: code stands in for a missing symbol or name, and
    // exchangeRate helps decide flaggedBase.
    currency.serverId = textOf(item, "id");
    currency.code = textOf(item, "currency_code").value_or(textOf(item, "code").value_or(QString()));
    currency.symbol = textOf(item, "currency_symbol").value_or(textOf(item, "symbol").value_or(currency.code));
    const Json &names = R::member(item, "name");
    if (names.is_object()) {
        currency.name = textOf(names, "en").value_or(currency.code);
        currency.nameAr = textOf(names, "ar");
    } else {
        currency.name = textOf(item, "name").value_or(currency.code);
        currency.nameAr = textOf(item, "name_ar");
    }
    currency.exchangeRate = R::real(item, "exchange_rate").value_or(1.0);
    currency.decimalPlaces = R::integer(item, "decimal_places").value_or(2);
    currency.country = R::str(item, "country").value_or(QString());
    // Only an explicit 0 or false deactivates; an item with neither key stays active.
    currency.active = !(R::isNumber(item, "status", 0) || R::isNumber(item, "is_active", 0)
                        || R::member(item, "is_active") == Json(false));
    // An item without a usable rate was read as 1.0 above and is therefore flagged base too.
    currency.flaggedBase = currency.exchangeRate == 1.0 || R::isNumber(item, "is_base", 1) || isTrue(item, "is_base")
        || R::isNumber(item, "is_default", 1);
    currency.defaultTrue = isTrue(item, "is_default");
    return currency;
}
