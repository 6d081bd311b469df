/*
 * Feeds the unit screen from two watched lists and counts the changes to the units. followUnits()
 * hooks onto the model behind the searched list, and each reset or data change there ends in
 * bumpRevision(), which makes bindings read the names again. unitName() and conversionChoices()
 * ask for the current model at each call, so they never keep one that a new search has replaced.
 */
#include "features/units/providers/unit_lists.h"

#include "core/db/tables/units_table.h"
#include "core/db/watched_list_model.h"
#include "core/l10n/display_name.h"
#include "core/providers/searched_list.h"

namespace {

QString displayName(const QAbstractItemModel &units, int row, bool rightToLeft)
{
    const QModelIndex index = units.index(row, 0);
    return DisplayName::of(index.data(Unit::nameRole).toString(), index.data(Unit::nameArRole), rightToLeft);
}

} // namespace

UnitLists::UnitLists(SearchedList &units, WatchedListModel &conversions, QObject *parent) :
    QObject(parent),
    m_units(units),
    m_conversions(conversions)
{
    connect(&m_units, &SearchedList::listChanged, this, &UnitLists::followUnits);
    // Hooks up the model that exists already; listChanged covers the later ones.
    followUnits();
}

QAbstractItemModel *UnitLists::conversions() const
{
    return &m_conversions;
}

void UnitLists::followUnits()
{
    // A new search text brings a new model; the old one goes with its connections.
    WatchedListModel *model = m_units.watchedList();
    // The unique flag keeps one connection per model, so a listChanged that comes with the same
    // model does not make each change count twice.
    connect(model, &QAbstractItemModel::modelReset, this, &UnitLists::bumpRevision, Qt::UniqueConnection);
    connect(model, &QAbstractItemModel::dataChanged, this, &UnitLists::bumpRevision, Qt::UniqueConnection);
    bumpRevision();
}

void UnitLists::bumpRevision()
{
    // Raised before the signal, so a binding that wakes up reads the new number.
    ++m_unitsRevision;
    Q_EMIT unitsChanged();
}

QString UnitLists::unitName(const QString &unitId, bool rightToLeft) const
{
    WatchedListModel *units = m_units.watchedList();
    const int row = units->indexOfId(unitId);
    return row < 0 ? unitId : displayName(*units, row, rightToLeft);
}

QVariantList UnitLists::conversionChoices(bool rightToLeft) const
{
    WatchedListModel *units = m_units.watchedList();
    QVariantList choices;
    // A conversion needs two different units: with one unit the choices are empty, with two both
    // are listed.
    if (units->count() < 2)
        return choices;
    for (int row = 0; row < units->count(); ++row)
        choices.append(QVariantMap{{QStringLiteral("id"), units->index(row, 0).data(Unit::idRole)},
                                   {QStringLiteral("text"), displayName(*units, row, rightToLeft)}});
    return choices;
}
