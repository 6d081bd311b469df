#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>

// What the stock take screens show for a failure: a refused operation as its text form
// ("StockTakeValidationException: " and the English message), anything else as the error's
// message in the active language.
QString stockTakeFailureText(const std::exception &error);

// Runs a stock take operation: none when it succeeds, else its failure's text.
QCoro::Task<std::optional<QString>> stockTakeFailureOf(QCoro::Task<> operation);
