#pragma once

#include "core/providers/qml_scope.h"

#include <QString>

#include <exception>

// What a voucher entry screen (journal entry, quick receipt or payment) shows when its save
// fails, in the screen's language (as `scope` gives it): unbalanced totals and a cash account
// that would go below zero in their own words, the engine's other refusals by their message,
// anything else as "Failed to save voucher: " and its text.
QString voucherSaveFailureText(const std::exception &error, const ScopeOf &scope);
