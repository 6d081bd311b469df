#pragma once

#include <QString>

#include <exception>

// What the stock take screens show for a failure: a refused operation as its text form
// ("StockTakeValidationException: " and the English message), anything else as the error's
// message in the active language.
QString stockTakeFailureText(const std::exception &error);
