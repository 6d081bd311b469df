#pragma once

#include "core/providers/qml_scope.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>

// What the stock take screens show for a failure: a refused operation as its text form
// ("StockTakeValidationException: " and the English message), anything else as the error's
// message in the screen's language (as `scope` gives it).
QString stockTakeFailureText(const std::exception &error, const ScopeOf &scope);

// Runs a stock take operation: none when it succeeds, else its failure's text in the language of
// `scope` (none: English).
QCoro::Task<std::optional<QString>> stockTakeFailureOf(QCoro::Task<> operation, AppScope *scope);
