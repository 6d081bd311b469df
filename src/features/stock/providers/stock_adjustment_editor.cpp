#include "features/stock/providers/stock_adjustment_editor.h"

#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/utils/error_message.h"
#include "core/utils/number_text.h"
#include "features/stock/data/stock_repository.h"
#include "features/stock/providers/stock_summary_state.h"
#include "features/stock/stock_module.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcStockAdjustment, "ledrova.stock.adjustment")

StockAdjustmentEditor::StockAdjustmentEditor(QObject *parent) :
    StockAdjustmentEditor(AppScope::instance().module<StockModule>(), parent)
{
}

StockAdjustmentEditor::StockAdjustmentEditor(StockModule &module, QObject *parent) : QObject(parent), m_module(module)
{
}

void StockAdjustmentEditor::submit(const QString &productId, bool increase, const QString &amount,
                                   StockTypes::StockAdjustmentReason reason, const QString &note)
{
    submitTask(productId, increase, amount, reason, note);
}

bool StockAdjustmentEditor::isAmount(const QString &amount)
{
    const std::optional<double> parsed = parseNumber(amount.trimmed());
    return parsed && *parsed > 0;
}

QCoro::Task<> StockAdjustmentEditor::submitTask(QString productId, bool increase, QString amount,
                                                StockAdjustmentReason reason, QString note)
{
    if (m_saving || !isAmount(amount))
        co_return;
    const std::optional<double> parsed = parseNumber(amount.trimmed());
    const QPointer<StockAdjustmentEditor> self(this);
    // The module outlives the sheet: the summary is computed again even when it is gone.
    StockModule &module = m_module;
    setSaving(true);
    StockAdjustment adjustment{.productId = productId, .increase = increase, .amount = *parsed, .reason = reason};
    if (const QString trimmed = note.trimmed(); !trimmed.isEmpty())
        adjustment.note = trimmed;
    std::optional<StockAdjustmentRefused::Reason> refusal;
    QString failure;
    bool done = false;
    try {
        QCoro::Task<double> adjusting = module.repository().adjustStock(std::move(adjustment));
        co_await std::move(adjusting);
        done = true;
    } catch (const StockAdjustmentRefused &refused) {
        refusal = refused.reason();
    } catch (const std::exception &error) {
        // Shown like a refusal: the sheet stays open with its entries.
        qCWarning(lcStockAdjustment, "StockAdjustmentEditor: the adjustment failed: %s", error.what());
        failure = errorMessage(error, AppScope::instance().locale().activeLanguage());
    }
    if (done)
        module.summary().invalidate();
    if (!self)
        co_return;
    setSaving(false);
    if (done) {
        Q_EMIT adjusted();
    } else if (refusal == StockAdjustmentRefused::Reason::ProductNotFound) {
        Q_EMIT refused(StockAdjustmentRefused(*refusal).message(AppScope::instance().locale().activeLanguage()));
    } else if (refusal) {
        Q_EMIT refused(tr("Cannot decrease stock below zero"));
    } else {
        Q_EMIT refused(failure);
    }
}

void StockAdjustmentEditor::setSaving(bool saving)
{
    if (m_saving == saving)
        return;
    m_saving = saving;
    Q_EMIT savingChanged();
}
