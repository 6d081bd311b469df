#pragma once

#include "core/providers/form_controller.h"
#include "features/stock/data/stock_adjustment.h"

#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class StockRepository;
class StockSummaryState;

// The adjustment sheet's save: one adjustment at a time; on success (saved()) the stock
// summary is computed again, on a refusal (failed(), with the refusal's own words) nothing
// is written and the sheet keeps its entries.
class StockAdjustmentEditor : public FormController
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit StockAdjustmentEditor(QObject *parent = nullptr);
    // Adjusts through `stock`, then has `summary` computed again; both outlive the sheet.
    StockAdjustmentEditor(StockRepository &stock, StockSummaryState &summary, QObject *parent);

    // An amount the sheet accepts: a number (a decimal point allowed) above 0.
    Q_INVOKABLE static bool isAmount(const QString &amount);
    // Adjusts the product by the amount typed; anything but an amount (isAmount) does
    // nothing. An empty note, once trimmed, is none.
    Q_INVOKABLE void submit(const QString &productId, bool increase, const QString &amount,
                            StockTypes::StockAdjustmentReason reason, const QString &note);
    QCoro::Task<> submitTask(QString productId, bool increase, QString amount, StockAdjustmentReason reason,
                             QString note);

protected:
    QString failureText(const std::exception &error) const override;

private:
    void begin() override;

    // Those given, else the stock module's, known once QML has begun making the editor.
    StockRepository *m_stock = nullptr;
    StockSummaryState *m_summary = nullptr;
};
