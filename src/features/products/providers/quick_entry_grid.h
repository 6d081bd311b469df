#pragma once

#include "features/products/providers/product_grid_model.h"

#include <QHash>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The quick product entry grid: one row per new product, created row by row through
// ProductRepository::create by "Save All". Rows without a name or a selling price are
// skipped. Rows that were stored leave the grid, so a second "Save All" after a partial
// failure creates only the rows that failed. Categories, brands and units can be created
// from a choice cell. Visible columns: preference "qpe_visible_cols". A code a scanner
// types while no cell has the focus fills the first row without a code, or a new row.
class QuickEntryGrid : public ProductGridModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    // "opening_inventory" or "purchase_invoice"; shown and kept, not part of the save.
    Q_PROPERTY(QString invoiceType READ invoiceType WRITE setInvoiceType NOTIFY invoiceTypeChanged)

public:
    static inline const QString preferenceKey = QStringLiteral("qpe_visible_cols");

    explicit QuickEntryGrid(QObject *parent = nullptr);
    // Given its container (its store, scanner, preferences and clock are its).
    QuickEntryGrid(AppScope &scope, QObject *parent);

    bool saving() const { return m_saving; }
    const QString &invoiceType() const { return m_invoiceType; }
    void setInvoiceType(const QString &type);

    Q_INVOKABLE void addRow();
    // A scanned code put in the code cell of the first row without one (a new row when
    // every row has one).
    Q_INVOKABLE void takeCode(const QString &code);
    // Does nothing while the grid has one row.
    Q_INVOKABLE void deleteRow(int row);
    Q_INVOKABLE void saveAll();
    QCoro::Task<> saveAllTask();
    // Creates a category, brand or unit ("category", "brand", "unit"), emits
    // quickCreateFinished() and, once the choice lists hold it, chooses it in `row`. False
    // (nothing started) when the trimmed name is empty.
    Q_INVOKABLE bool quickCreate(const QString &kind, int row, const QString &name, const QString &nameAr);
    QCoro::Task<> quickCreateTask(QString kind, quint64 rowSerial, QString name, std::optional<QString> nameAr);

    // A cell's text or choice by column key, for the tests and the view's helpers.
    QString textAt(int row, const QString &key) const;
    QString choiceAt(int row, const QString &key) const { return choiceOf(row, key); }

Q_SIGNALS:
    void savingChanged();
    void invoiceTypeChanged();
    // The create of a quickCreate() has ended, stored or not.
    void quickCreateFinished();

protected:
    void begin() override;
    int rows() const override { return int(m_rows.size()); }
    QVariant cellData(int row, const QString &key, int role) const override;
    QString writeText(int row, const QString &key, const QString &text) override;
    void writeChoice(int row, const QString &key, const QString &id) override;
    void writeDate(int row, const std::optional<QDate> &date) override;
    std::optional<QDate> rowDate(int row) const override;
    QString choiceOf(int row, const QString &key) const override;

private:
    QuickEntryGrid(AppScope *scope, QObject *parent);

    struct EntryRow
    {
        quint64 serial = 0;
        QHash<QString, QString> texts;
        QHash<QString, QString> choices;
        std::optional<QDate> expiryDate;
    };
    EntryRow freshRow();
    static QHash<QString, QString> freshTexts();
    // Nothing typed or chosen beyond what a fresh row holds.
    static bool isBlank(const EntryRow &row);
    // Keeps the rows whose serials are not in `gone`, and at least one row.
    void dropRows(const QSet<quint64> &gone);
    void setSaving(bool saving);

    QList<EntryRow> m_rows;
    quint64 m_nextSerial = 1;
    bool m_saving = false;
    QString m_invoiceType = QStringLiteral("opening_inventory");
};
