// The register pulls of DataSyncService: roles, currencies, brands, units, unit conversions.

#include "core/sync/pull_steps.h"

namespace {

using Json = nlohmann::ordered_json;
using R = JsonReaders;

// The text form of a member that is present and not null.
std::optional<QString> textOf(const Json &item, std::string_view key)
{
    const Json &value = R::member(item, key);
    return value.is_null() ? std::nullopt : std::optional(R::textForm(value));
}

// A row that carries no status at all counts as active; only a status read as the number 0
// switches it off.
bool activeUnlessStatusZero(const Json &item)
{
    return !R::isNumber(item, "status", 0);
}

// A list is stored as it came; a text holding a JSON list is stored decoded; anything else
// is the empty list.
QString modulesOf(const Json &item)
{
    const Json &modules = R::member(item, "modules");
    if (modules.is_array())
        return QString::fromStdString(modules.dump());
    if (modules.is_string()) {
        const std::string &text = modules.get_ref<const std::string &>();
        // The last argument turns exceptions off: malformed text comes back as a discarded value
        // and ends at the empty list below. A text holding [1, 2] is stored as [1,2], since dump()
        // writes the decoded list without spaces.
        const Json decoded = Json::parse(text.begin(), text.end(), nullptr, false);
        if (!decoded.is_discarded() && decoded.is_array())
            return QString::fromStdString(decoded.dump());
    }
    return QStringLiteral("[]");
}

AdminRolesCompanion roleColumns(const Json &item, const QString &serverId)
{
    AdminRolesCompanion role;
    // A role without a name is named after its id, so server id 7 gives "Role 7" and nameless
    // roles stay distinguishable.
    role.name = R::str(item, "name").value_or(QStringLiteral("Role ") + serverId);
    role.modules = modulesOf(item);
    role.active = activeUnlessStatusZero(item);
    // Decided by the server id alone, whatever the row itself says, and compared as text.
    role.isSystem = serverId == QStringLiteral("1");
    return role;
}

// The English and Arabic name of a register row: the name object or text, else the plain
// members; `fallbackKey` completes a missing English name.
R::Names registerNames(const Json &item, std::string_view fallbackKey = {})
{
    // Each step below fills only a name that is still missing, so their order is the order of
    // preference. Arabic has no further fallback and may stay without a value.
    R::Names names = R::localizedNames(item, "name");
    if (!names.en)
        names.en = R::str(item, "name");
    if (!names.en && !fallbackKey.empty())
        names.en = R::str(item, fallbackKey);
    if (!names.ar)
        names.ar = R::str(item, "name_ar");
    return names;
}

// A brand without an English name is stored with an empty one rather than left out, and a row that
// gives no version starts at 1.
BrandsCompanion brandColumns(const Json &item)
{
    const R::Names names = registerNames(item);
    BrandsCompanion brand;
    brand.name = names.en.value_or(QString());
    brand.nameAr = names.ar;
    brand.version = R::integerText(item, "version").value_or(1);
    brand.active = activeUnlessStatusZero(item);
    return brand;
}

// Same rules as for brands, except that unit_type stands in when the row has no English name.
UnitsCompanion unitColumns(const Json &item)
{
    const R::Names names = registerNames(item, "unit_type");
    UnitsCompanion unit;
    unit.name = names.en.value_or(QString());
    unit.nameAr = names.ar;
    std::optional<QString> shortName = R::str(item, "short_name");
    // Unlike the name, a short name missing under both keys stays without a value instead of
    // becoming an empty text.
    unit.shortName = shortName ? shortName : R::str(item, "unit_short_name");
    unit.version = R::integerText(item, "version").value_or(1);
    unit.active = activeUnlessStatusZero(item);
    return unit;
}

CurrenciesCompanion currencyColumns(const Json &item)
{
    CurrenciesCompanion currency;
    // Read first because the symbol and the name fall back on it: a row whose only text is "code":
    // "USD" gets USD as code, symbol and name. Where both keys are present, currency_code wins.
    const QString code = textOf(item, "currency_code").value_or(textOf(item, "code").value_or(QString()));
    currency.currencyCode = code;
    currency.currencySymbol = textOf(item, "currency_symbol").value_or(textOf(item, "symbol").value_or(code));
    // A name object has to bring both languages: name_ar of the row is read only when the name is
    // not an object. An object without "en" gives the currency code as name.
    const Json &name = R::member(item, "name");
    if (name.is_object()) {
        currency.name = textOf(name, "en").value_or(code);
        currency.nameAr = textOf(name, "ar");
    } else {
        currency.name = textOf(item, "name").value_or(code);
        currency.nameAr = textOf(item, "name_ar");
    }
    const double rate = R::real(item, "exchange_rate").value_or(1.0);
    currency.exchangeRate = rate;
    // is_base may come as the number 1 or as the boolean true, so both forms are tested; one
    // matching condition is enough.
    currency.isBase = rate == 1.0 || R::isNumber(item, "is_base", 1) || R::member(item, "is_base") == Json(true)
        || R::isNumber(item, "is_default", 1);
    currency.decimalPlaces = R::integer(item, "decimal_places").value_or(2);
    currency.country = R::str(item, "country").value_or(QString());
    // Written as a negation so that a row with none of these members is active, while a single one
    // saying no switches it off.
    currency.active = !(R::isNumber(item, "status", 0) || R::isNumber(item, "is_active", 0)
                        || R::member(item, "is_active") == Json(false));
    return currency;
}

// One unit conversion, read before anything is written.
struct ConversionRow
{
    // The two unit ids below are the values found in the unit map, not the ids the answer uses;
    // this one is the answer's own id, by which a stored conversion is found again.
    QString serverId;
    QString fromUnitId;
    QString toUnitId;
    double factor = 1.0;
};

// The answer's list; a text answer is decoded first. None when there is nothing to store.
std::optional<Json> conversionList(const Json &body)
{
    // No value and an empty list mean different things to the caller: without a value the pull
    // ends before the write, while an empty list goes through it with no rows.
    Json decoded = body;
    if (body.is_string()) {
        const QString text = R::textForm(body);
        // A page of HTML would fail the parse below as well; testing for it first gives the log a
        // message that tells the two cases apart.
        if (text.trimmed().startsWith(u'<')) {
            qCWarning(lcDataSync, "DataSync: unit_conversions endpoint returned HTML, skipping");
            return std::nullopt;
        }
        const std::string &raw = body.get_ref<const std::string &>();
        decoded = Json::parse(raw.begin(), raw.end(), nullptr, false);
        if (decoded.is_discarded()) {
            qCWarning(lcDataSync, "DataSync: unit_conversions response not valid JSON, skipping");
            return std::nullopt;
        }
    }
    // The list has to sit under a key: a bare list at the top level gives no value, as null or a
    // number does.
    if (!decoded.is_object())
        return std::nullopt;
    // The first key whose value is not null decides. {"conversions": null, "data": [...]} gives
    // the data list, but a "conversions" holding a text throws without looking at "data".
    for (const char *key : {"conversions", "data"}) {
        const Json &list = R::member(decoded, key);
        if (list.is_null())
            continue;
        if (!list.is_array())
            throw std::runtime_error(std::string("unit conversions: \"") + key + "\" is not a list");
        return list;
    }
    return Json::array();
}

} // namespace

// Hands back the task of pullRegister without awaiting anything itself, as the other register
// pulls do. The columns take the server id here because the role's fallback name and its system
// flag come from it.
QCoro::Task<> DataSyncService::syncRoles()
{
    return pullRegister(RegisterPull<AdminRolesTable>{
        .table = &AdminRolesTable::instance(),
        .path = QStringLiteral("/role/list"),
        .listKey = "role",
        .timeKey = QStringLiteral("roles"),
        .limit = 500,
        .map = &m_maps.roles,
        .columns = [](const Json &item, const QString &serverId,
                      const QDateTime &) { return roleColumns(item, serverId); },
    });
}

QCoro::Task<> DataSyncService::syncBrands()
{
    return pullRegister(RegisterPull<BrandsTable>{
        .table = &BrandsTable::instance(),
        .path = QStringLiteral("/brand/list"),
        .listKey = "brands",
        .timeKey = QStringLiteral("brands"),
        .limit = 500,
        .map = &m_maps.brands,
        .columns = [](const Json &item, const QString &, const QDateTime &) { return brandColumns(item); },
    });
}

// The id map named here is the one syncUnitConversions() looks its units up in, so the units have
// to be pulled before the conversions.
QCoro::Task<> DataSyncService::syncUnits()
{
    return pullRegister(RegisterPull<UnitsTable>{
        .table = &UnitsTable::instance(),
        .path = QStringLiteral("/unit/list"),
        .listKey = "units",
        .timeKey = QStringLiteral("units"),
        .limit = 500,
        .map = &m_maps.units,
        .columns = [](const Json &item, const QString &, const QDateTime &) { return unitColumns(item); },
    });
}

QCoro::Task<> DataSyncService::syncCurrencies()
{
    return pullRegister(RegisterPull<CurrenciesTable>{
        .table = &CurrenciesTable::instance(),
        .path = QStringLiteral("/currency/list"),
        .listKey = "currencies",
        .timeKey = QStringLiteral("currencies"),
        .limit = 100,
        .sendOffset = false,
        .emptyListEnds = true,
        .columns = [](const Json &item, const QString &, const QDateTime &) { return currencyColumns(item); },
        .beforeWrite =
            [this](const QList<const Json *> &items) {
                // Without a handler the copies below are not made.
                if (!onCurrencies)
                    return;
                // The items arrive as pointers; the handler gets copies, so its list does not
                // depend on how long the pointed-to values live.
                QList<Json> list;
                list.reserve(items.size());
                for (const Json *item : items)
                    list.append(*item);
                onCurrencies(list);
            },
        .afterWrite =
            [](qsizetype count, bool incremental) {
                qCInfo(lcDataSync, "DataSync: synced %lld currencies (delta=%s)", qlonglong(count),
                       incremental ? "true" : "false");
            },
    });
}

// Does not go through pullRegister: one request, the whole list checked, then one transaction. An
// HttpError ends the pull with a warning, but the std::runtime_error of a list or factor of the
// wrong kind is not caught here and reaches whoever awaits the task.
QCoro::Task<> DataSyncService::syncUnitConversions()
{
    std::optional<Json> list;
    try {
        QCoro::Task<HttpResponse> request = fetch(QStringLiteral("/unit/conversions"));
        const HttpResponse response = co_await std::move(request);
        list = conversionList(response.body);
    } catch (const HttpError &error) {
        qCWarning(lcDataSync, "DataSync: unit conversions sync failed: %s", error.what());
        co_return;
    }
    if (!list)
        co_return;

    // Read every element before writing: a factor of the wrong kind fails the pull with
    // nothing of this answer written.
    QList<ConversionRow> rows;
    for (const Json &element : *list) {
        const std::optional<QString> from = textOf(element, "from_unit_id");
        const std::optional<QString> to = textOf(element, "to_unit_id");
        const QString fromUnit = from ? m_maps.units.value(*from) : QString();
        const QString toUnit = to ? m_maps.units.value(*to) : QString();
        // A conversion naming a unit the map does not hold is skipped, not an error. The factor is
        // looked at only after this, so a wrong one on a skipped conversion does not fail the
        // pull.
        if (fromUnit.isEmpty() || toUnit.isEmpty())
            continue;
        const Json &factor = R::member(element, "conversion_factor");
        // A missing factor counts as 1.0 further down; a factor sent as text, such as "12",
        // throws.
        if (!factor.is_null() && !factor.is_number())
            throw std::runtime_error("unit conversions: a conversion_factor is not a number");
        rows.append(
            {R::textForm(R::member(element, "id")), fromUnit, toUnit, factor.is_null() ? 1.0 : factor.get<double>()});
    }
    // The job takes its own copy of the rows and uses nothing of the service. One transaction
    // covers them all, so a failure at a later row also undoes the earlier ones.
    QCoro::Task<> write = m_db.transaction([rows](db::Connection &connection) {
        const UnitConversionsTable &table = UnitConversionsTable::instance();
        for (const ConversionRow &row : rows) {
            UnitConversionsCompanion values;
            values.fromUnitId = row.fromUnitId;
            values.toUnitId = row.toUnitId;
            values.conversionFactor = row.factor;
            values.synced = true;
            // Looked up inside the transaction, so an id that occurs twice in the answer updates
            // the row its first occurrence inserted, and the last one wins.
            const auto stored = connection.select(table).where(table.serverId.equals(row.serverId)).getSingleOrNull();
            if (stored) {
                connection.update(table).where(table.id.equals(stored->id)).write(values);
            } else {
                // Set on insertion only: an updated row was found by this id and already has it.
                values.serverId = row.serverId;
                connection.into(table).insert(values);
            }
        }
    });
    co_await std::move(write);
    qCInfo(lcDataSync, "DataSync: synced %lld unit conversions", qlonglong(list->size()));
}
