#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Preferences;

// One column a bulk product grid can show.
struct GridColumn
{
    QString key;
    double width = 0;
    // Always shown and never offered in the column chooser.
    bool required = false;
    bool shownByDefault = false;
};

// The header text of a grid column in the active language; one table for both grids.
QString gridColumnLabel(const QString &key);

// Which columns of a grid are visible, kept in the preferences store under `preferenceKey`
// as a JSON list of the keys of the visible columns that are not required, in the order
// they were ticked. The grid shows the visible columns in the order of `columns`; a stored
// key that names no column stays in the set and shows nothing.
class GridColumnChoice
{
public:
    GridColumnChoice(QList<GridColumn> columns, QString preferenceKey);

    // The stored choice, when there is a readable one; the defaults otherwise.
    void load(const Preferences &preferences);
    void save(Preferences &preferences) const;

    const QList<GridColumn> &all() const { return m_columns; }
    // The visible columns in the grid's order.
    QList<GridColumn> shown() const;
    bool isVisible(const QString &key) const { return m_visible.contains(key); }

    // The column chooser works on a copy: begin, toggle keys, then commit (true when the
    // visible set changed) or drop it by beginning again.
    void beginChoice();
    void toggle(const QString &key);
    bool isTicked(const QString &key) const { return m_working.contains(key); }
    bool commitChoice();

private:
    QStringList requiredKeys() const;

    QList<GridColumn> m_columns;
    QString m_preferenceKey;
    QStringList m_visible;
    QStringList m_working;
};
