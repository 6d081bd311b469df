#pragma once

#include "core/utils/app_error.h"
#include "devices/printing/printer_errors.h"

// The chosen printer or file could not take the receipt (no painter on it, or the file
// cannot be written).
class PrintFailedError : public AppError
{
public:
    PrintFailedError();
};
