#include "features/stock_take/providers/stock_take_failure_text.h"

#include "core/providers/form_controller.h"
#include "features/stock_take/data/stock_take_validation_exception.h"

QString stockTakeFailureText(const std::exception &error)
{
    if (const auto *refusal = dynamic_cast<const StockTakeValidationException *>(&error))
        return refusal->textForm();
    return FormController::activeLanguageText(error);
}

QCoro::Task<std::optional<QString>> stockTakeFailureOf(QCoro::Task<> operation)
{
    try {
        co_await std::move(operation);
    } catch (const std::exception &error) {
        co_return stockTakeFailureText(error);
    }
    co_return std::nullopt;
}
