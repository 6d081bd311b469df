#pragma once

#include "features/stock/data/stock_adjustment.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class StockModule;

// The adjustment sheet's save: one adjustment at a time; on success the stock summary is
// computed again, on a refusal nothing is written and the sheet keeps its entries.
class StockAdjustmentEditor : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)

public:
    explicit StockAdjustmentEditor(QObject *parent = nullptr);
    StockAdjustmentEditor(StockModule &module, QObject *parent);

    bool saving() const { return m_saving; }

    // An amount the sheet accepts: a number (a decimal point allowed) above 0.
    Q_INVOKABLE static bool isAmount(const QString &amount);
    // Adjusts the product by the amount typed; anything but an amount (isAmount) does
    // nothing. An empty note, once trimmed, is none.
    Q_INVOKABLE void submit(const QString &productId, bool increase, const QString &amount,
                            StockTypes::StockAdjustmentReason reason, const QString &note);
    QCoro::Task<> submitTask(QString productId, bool increase, QString amount, StockAdjustmentReason reason,
                             QString note);

Q_SIGNALS:
    void savingChanged();
    void adjusted();
    // The refusal's message in the active language.
    void refused(const QString &message);

private:
    void setSaving(bool saving);

    StockModule &m_module;
    bool m_saving = false;
};
