/*
 * Computes which units a product can be sold in and remembers the answer per product. unitsOf()
 * answers at once from the cache or starts load(), which fills the cache from compute() and
 * announces it with loaded(). An entry without a value means the computation is under way, while
 * an empty list is a finished answer.
 */
#include "features/pos/providers/product_units.h"

#include "core/db/app_database.h"
#include "features/units/data/unit_conversion_repository.h"
#include "features/units/data/unit_repository.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcProductUnits, "ledrova.pos.units")

ProductUnits::ProductUnits(AppDatabase &database, UnitRepository &units, UnitConversionRepository &conversions,
                           QObject *parent) :
    QObject(parent),
    m_database(database),
    m_units(units),
    m_conversions(conversions)
{
}

std::optional<QList<UnitChoice>> ProductUnits::unitsOf(const QString &productId)
{
    // contains() is also true while the computation runs, so asking repeatedly, as a redrawn view
    // may, starts no second one.
    if (m_known.contains(productId))
        return m_known.value(productId);
    load(productId); // started, not awaited: loaded() tells
    return std::nullopt;
}

QCoro::Task<QList<UnitChoice>> ProductUnits::load(QString productId)
{
    if (const std::optional<QList<UnitChoice>> known = m_known.value(productId))
        co_return *known;
    // Entered before the first wait, so that unitsOf() already finds the key while this one is
    // suspended.
    m_known.insert(productId, std::nullopt);
    const QPointer<ProductUnits> self(this);
    QList<UnitChoice> units;
    try {
        auto computing = compute(productId);
        units = co_await std::move(computing);
    } catch (const std::exception &error) {
        // units is still empty here and is stored below like any result, which is why a failure is
        // not tried again.
        qCWarning(lcProductUnits) << "ProductUnits: the units of a product could not be read:" << error.what();
    }
    // If this object went away during the wait, the cache is skipped but the awaiting caller still
    // gets its list. Otherwise the list is stored before the signal, so a slot that calls
    // unitsOf() finds it.
    if (self) {
        self->m_known.insert(productId, units);
        Q_EMIT self->loaded(productId);
    }
    co_return units;
}

QCoro::Task<QList<UnitChoice>> ProductUnits::compute(QString productId)
{
    const auto &products = m_database.products();
    auto reading = m_database.select(products).where(products.id.equals(productId)).getSingleOrNull();
    const std::optional<Product> product = co_await std::move(reading);
    if (!product || !product->multiUnitEnabled || !product->unitId)
        co_return {};
    auto ownReading = m_units.getById(*product->unitId);
    const std::optional<Unit> own = co_await std::move(ownReading);
    if (!own)
        co_return {};
    QList<UnitChoice> choices{{1.0, own->id, own->name, own->nameAr}};
    auto conversionsReading = m_conversions.getForUnit(own->id);
    const QList<UnitConversion> conversions = co_await std::move(conversionsReading);
    for (const UnitConversion &conversion : conversions) {
        const bool fromOwn = conversion.fromUnitId == own->id;
        // A conversion from the own unit with factor 12 gives 12; one towards it with factor 12
        // gives 1/12, about 0.083. A reversed factor of 0 or less cannot be inverted and counts as
        // 1.
        const double factor = fromOwn         ? conversion.conversionFactor
            : conversion.conversionFactor > 0 ? 1 / conversion.conversionFactor
                                              : 1.0;
        auto otherReading = m_units.getById(fromOwn ? conversion.toUnitId : conversion.fromUnitId);
        const std::optional<Unit> other = co_await std::move(otherReading);
        // A conversion whose other unit no longer exists is left out and the rest keep their
        // order.
        if (other)
            choices.append({factor, other->id, other->name, other->nameAr});
    }
    co_return choices;
}
