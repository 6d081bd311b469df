#pragma once

#include "core/db/tables/brands_table.h"
#include "core/db/tables/categories_table.h"
#include "core/db/tables/units_table.h"
#include "core/providers/qml_scope.h"
#include "features/products/providers/product_grid_columns.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

// What the two bulk product grids share: the columns of the table view (the visible product
// columns between the grid's own leading and trailing cells, laid out from the end side
// when the layout runs right to left), the column chooser kept in the preferences store,
// the category, brand and unit choices read straight from their tables, and the cell edits
// a view sends. A grid says what its rows hold through cellData() and the write* hooks.
// A grid QML makes works in its engine's container, known once QML begins it (classBegin);
// C++ code gives the container to the constructor.
class ProductGridModel : public QAbstractTableModel, public QQmlParserStatus
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool rightToLeft READ rightToLeft WRITE setRightToLeft NOTIFY layoutDirectionChanged)
    Q_PROPERTY(double gridWidth READ gridWidth NOTIFY columnsChanged)
    Q_PROPERTY(int rowTotal READ rowTotal NOTIFY rowsChanged)
    // Maps {key, label, ticked}: the columns the chooser offers, ticked by its working copy.
    Q_PROPERTY(QVariantList chooserOptions READ chooserOptions NOTIFY chooserChanged)
    // Maps {id, label}: "—" (no value) first, then the rows in table order.
    Q_PROPERTY(QVariantList categoryOptions READ categoryOptions NOTIFY referencesChanged)
    Q_PROPERTY(QVariantList brandOptions READ brandOptions NOTIFY referencesChanged)
    Q_PROPERTY(QVariantList unitOptions READ unitOptions NOTIFY referencesChanged)
    Q_PROPERTY(QDate pickerFirstDate READ pickerFirstDate CONSTANT)
    Q_PROPERTY(QDate pickerLastDate READ pickerLastDate CONSTANT)

public:
    enum Role {
        // Qt::DisplayRole is the cell's text.
        KeyRole = Qt::UserRole + 1,
        RowNumberRole,
        ChoiceIndexRole,
        HasDateRole,
        RowDirtyRole,
        ChangeRole,
    };
    // What a snack bar reports: a notice, a success or a failure.
    enum ReportKind { Notice, Success, Failure };
    Q_ENUM(ReportKind)

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void classBegin() override { begin(); }
    void componentComplete() override { }

    bool rightToLeft() const { return m_rightToLeft; }
    void setRightToLeft(bool rightToLeft);
    double gridWidth() const;
    int rowTotal() const { return rowCount(); }
    QVariantList chooserOptions() const;
    QVariantList categoryOptions() const;
    QVariantList brandOptions() const;
    QVariantList unitOptions() const;
    QDate pickerFirstDate() const;
    QDate pickerLastDate() const;

    Q_INVOKABLE double columnWidth(int column) const;
    Q_INVOKABLE QString columnKey(int column) const;
    // The header text of a view column ("" for the grid's own cells but the row number).
    Q_INVOKABLE QString columnLabel(int column) const;
    // The text a cell keeps of what was typed (numbers lose other characters).
    Q_INVOKABLE QString setText(int row, int column, const QString &text);
    // "" chooses no value.
    Q_INVOKABLE void setChoice(int row, int column, const QString &id);
    Q_INVOKABLE void setDate(int row, const QDate &date);
    Q_INVOKABLE void clearDate(int row);
    // The row's date, else today plus 30 days, within the picker's bounds.
    Q_INVOKABLE QDate pickerInitialDate(int row) const;

    Q_INVOKABLE void beginColumnChoice();
    Q_INVOKABLE void toggleColumn(const QString &key);
    // Shows the working copy and stores it.
    Q_INVOKABLE void saveColumnChoice();

    // Reads the three choice lists again; ends once they are in place.
    QCoro::Task<> loadReferences();
    const GridColumnChoice &columns() const { return m_columns; }

Q_SIGNALS:
    void layoutDirectionChanged();
    void columnsChanged();
    void rowsChanged();
    void chooserChanged();
    void referencesChanged();
    // A snack bar's text and its ReportKind.
    void reported(const QString &message, int kind);

protected:
    // The grid's own cells (a row number, actions, a marker) stand before and after the
    // product columns. `scope`: none for a grid QML makes.
    ProductGridModel(GridColumnChoice columns, QList<GridColumn> leadingCells, QList<GridColumn> trailingCells,
                     QDate firstPickerDate, AppScope *scope, QObject *parent);

    // Reads the chosen columns and the choice lists from the container; a grid given its
    // container calls it from its constructor.
    virtual void begin();
    AppScope &scope() const { return m_scope.get(); }
    QDate today() const;
    const QList<Category> &categories() const { return m_categories; }
    virtual int rows() const = 0;
    virtual QVariant cellData(int row, const QString &key, int role) const = 0;
    virtual QString writeText(int row, const QString &key, const QString &text) = 0;
    virtual void writeChoice(int row, const QString &key, const QString &id) = 0;
    virtual void writeDate(int row, const std::optional<QDate> &date) = 0;
    virtual std::optional<QDate> rowDate(int row) const = 0;
    // The current choice of a category, brand or unit cell ("" for none).
    virtual QString choiceOf(int row, const QString &key) const = 0;
    // Tells the view that every cell of a row may show something new.
    void rowChanged(int row);
    // The reference list a choice column picks from.
    QVariantList optionsFor(const QString &key) const;
    // A category, brand or unit column.
    static bool isChoiceKey(const QString &key);

private:
    // A view column: a product column or one of the grid's own cells.
    struct Slot
    {
        GridColumn column;
        bool isProductColumn = false;
    };
    void rebuildSlots();

    ScopeOf m_scope;
    GridColumnChoice m_columns;
    QList<GridColumn> m_leadingCells;
    QList<GridColumn> m_trailingCells;
    QList<Slot> m_slots;
    bool m_rightToLeft = false;
    QDate m_firstPickerDate;
    QList<Category> m_categories;
    QList<Brand> m_brands;
    QList<Unit> m_units;
};
