#pragma once

#include "features/pos/data/unit_choice.h"

#include <QHash>
#include <QList>
#include <QObject>

#include <optional>

#include <qcoro/qcorotask.h>

class AppDatabase;
class UnitConversionRepository;
class UnitRepository;

// The units each product can be sold in (_productAvailableUnitsProvider): the product's
// own unit first, with factor 1, then the other unit of every conversion from or to it, in
// the table's order. A product without multi-unit selling, without a unit or whose unit is
// gone has none. Each product's list is computed once, at its first use, and kept for the
// run; a failed computation counts as none and is not tried again.
class ProductUnits : public QObject
{
    Q_OBJECT

public:
    ProductUnits(AppDatabase &database, UnitRepository &units, UnitConversionRepository &conversions,
                 QObject *parent = nullptr);

    // The product's list once computed; none until then. The first ask starts the
    // computation, and loaded() tells when it is there.
    std::optional<QList<UnitChoice>> unitsOf(const QString &productId);
    // The product's list when computed, without asking for it.
    std::optional<QList<UnitChoice>> known(const QString &productId) const { return m_known.value(productId); }
    // The list, computed if need be.
    QCoro::Task<QList<UnitChoice>> load(QString productId);

Q_SIGNALS:
    void loaded(const QString &productId);

private:
    QCoro::Task<QList<UnitChoice>> compute(QString productId);

    AppDatabase &m_database;
    UnitRepository &m_units;
    UnitConversionRepository &m_conversions;
    // A key is there from the first ask; its value once computed.
    QHash<QString, std::optional<QList<UnitChoice>>> m_known;
};
