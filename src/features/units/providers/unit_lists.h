#pragma once

#include <QObject>
#include <QVariantList>

class QAbstractItemModel;
class SearchedList;
class WatchedListModel;
Q_MOC_INCLUDE(<QAbstractItemModel>)
Q_MOC_INCLUDE("core/providers/searched_list.h")

// What the unit screen shows for the whole run: the active units with the shared search
// text, every conversion by from-unit, and the unit names the conversions and the
// conversion sheet take from the searched units.
class UnitLists : public QObject
{
    Q_OBJECT
    Q_PROPERTY(SearchedList *units READ units CONSTANT)
    // Every conversion (a WatchedListModel of UnitConversion rows).
    Q_PROPERTY(QAbstractItemModel *conversions READ conversions CONSTANT)
    // Changes whenever the searched units do, so bindings on unitName() follow them.
    Q_PROPERTY(int unitsRevision READ unitsRevision NOTIFY unitsChanged)

public:
    UnitLists(SearchedList &units, WatchedListModel &conversions, QObject *parent = nullptr);

    SearchedList *units() const { return &m_units; }
    QAbstractItemModel *conversions() const;
    int unitsRevision() const { return m_unitsRevision; }

    // The display name of the unit among the searched units (the Arabic name in a right to
    // left layout when it has one), else the id itself: a deleted unit, or one the search
    // text leaves out.
    Q_INVOKABLE QString unitName(const QString &unitId, bool rightToLeft) const;
    // The units a new conversion may join, as {id, text} by name: the searched units when
    // there are at least two of them, else none.
    Q_INVOKABLE QVariantList conversionChoices(bool rightToLeft) const;

Q_SIGNALS:
    void unitsChanged();

private:
    void followUnits();
    void bumpRevision();

    SearchedList &m_units;
    WatchedListModel &m_conversions;
    int m_unitsRevision = 0;
};
