/*
 * Turns a stock take failure into the text to show. stockTakeFailureOf() awaits an operation and
 * passes what it throws to stockTakeFailureText(), so its caller gets an optional text instead of
 * an exception.
 */
#include "features/stock_take/providers/stock_take_failure_text.h"

#include "features/stock_take/data/stock_take_validation_exception.h"

QString stockTakeFailureText(const std::exception &error, const ScopeOf &scope)
{
    // The pointer form of the cast gives null for other error types instead of throwing, and those
    // fall through to the scope's wording.
    if (const auto *refusal = dynamic_cast<const StockTakeValidationException *>(&error))
        return refusal->textForm();
    return scope.errorText(error);
}

QCoro::Task<std::optional<QString>> stockTakeFailureOf(QCoro::Task<> operation, AppScope *scope)
{
    try {
        // An exception from the operation is rethrown at this wait, so the wait has to stand
        // inside the try. Only errors derived from std::exception become text; others pass on to
        // the caller.
        co_await std::move(operation);
    } catch (const std::exception &error) {
        co_return stockTakeFailureText(error, ScopeOf(nullptr, scope));
    }
    co_return std::nullopt;
}
