/*
 * Turns the entries of the adjustment sheet into one StockAdjustment, runs it through the
 * repository and has the summary computed again. submit() starts submitTask(), which checks the
 * input and hands adjustAndRecount() to the base class's runSave(); failureText() words an error
 * for display. The repository and the summary come from the constructor or from begin(), and must
 * be set before a submit, since submitTask() dereferences both.
 */
#include "features/stock/providers/stock_adjustment_editor.h"

#include "core/providers/app_scope.h"
#include "core/utils/number_check.h"
#include "core/utils/number_text.h"
#include "features/stock/data/stock_repository.h"
#include "features/stock/providers/stock_summary_state.h"
#include "features/stock/stock_module.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcStockAdjustment, "ledrova.stock.adjustment")

StockAdjustmentEditor::StockAdjustmentEditor(QObject *parent) : FormController(parent) { }

StockAdjustmentEditor::StockAdjustmentEditor(StockRepository &stock, StockSummaryState &summary, QObject *parent) :
    FormController(parent),
    m_stock(&stock),
    m_summary(&summary)
{
}

void StockAdjustmentEditor::begin()
{
    StockModule &module = scope().module<StockModule>();
    m_stock = &module.repository();
    m_summary = &module.summary();
}

void StockAdjustmentEditor::submit(const QString &productId, bool increase, const QString &amount,
                                   StockTypes::StockAdjustmentReason reason, const QString &note)
{
    submitTask(productId, increase, amount, reason, note);
}

bool StockAdjustmentEditor::isAmount(const QString &amount)
{
    return !amount.trimmed().isEmpty() && NumberCheck::count(amount) == NumberCheck::NoProblem;
}

namespace {
// The adjustment, then the summary computed again: both outlive the sheet, so this happens
// even when the sheet is gone.
QCoro::Task<> adjustAndRecount(StockRepository &stock, StockSummaryState &summary, StockAdjustment adjustment)
{
    QCoro::Task<double> adjusting = stock.adjustStock(std::move(adjustment));
    co_await std::move(adjusting);
    // Reached only when the adjustment did not throw: a refusal leaves the summary as it was.
    summary.invalidate();
}
} // namespace

// The strings are taken by value because the coroutine keeps its own copies across the wait, where
// references to the caller's strings could dangle.
QCoro::Task<> StockAdjustmentEditor::submitTask(QString productId, bool increase, QString amount,
                                                StockAdjustmentReason reason, QString note)
{
    if (saving() || !isAmount(amount))
        co_return;
    // The result is dereferenced unchecked below, so this relies on isAmount() accepting only text
    // that parseNumber() can read.
    const std::optional<double> parsed = parseNumber(amount.trimmed());
    StockAdjustment adjustment{.productId = productId, .increase = increase, .amount = *parsed, .reason = reason};
    if (const QString trimmed = note.trimmed(); !trimmed.isEmpty())
        adjustment.note = trimmed;
    co_await runSave(adjustAndRecount(*m_stock, *m_summary, std::move(adjustment)));
}

QString StockAdjustmentEditor::failureText(const std::exception &error) const
{
    // A missing product shows the refusal's own text in the active language; any other refusal
    // gets the translated sentence below.
    if (const auto *refused = dynamic_cast<const StockAdjustmentRefused *>(&error)) {
        if (refused->reason() == StockAdjustmentRefused::Reason::ProductNotFound)
            return activeLanguageText(*refused);
        return tr("Cannot decrease stock below zero");
    }
    // Shown like a refusal: the sheet stays open with its entries.
    qCWarning(lcStockAdjustment, "StockAdjustmentEditor: the adjustment failed: %s", error.what());
    return FormController::failureText(error);
}
