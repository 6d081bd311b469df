#pragma once

#include "core/utils/app_error.h"

// A thermal print on a platform that reaches no thermal printer: "Not connected to a
// printer".
class PrinterNotConnectedError : public AppError
{
public:
    PrinterNotConnectedError();
};

// The chosen printer or file could not take the receipt (no painter on it, or the file
// cannot be written).
class PrintFailedError : public AppError
{
public:
    PrintFailedError();
};
