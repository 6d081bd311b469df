#pragma once

#include "core/utils/app_error.h"

// Why a receipt printer did not take a job; the sale or the document behind it stays as it
// was, and the caller says so with printFailureText().

// "Print failed: " and the reason in `language` (the screen's, "en" or "ar"): what every print
// action says when a printer, or the system's print dialog, did not take its job.
QString printFailureText(const std::exception &error, const QString &language);

// No printer is chosen for the transport (or the platform reaches none): "Not connected to
// a printer".
class PrinterNotConnectedError : public AppError
{
public:
    PrinterNotConnectedError();
};

// The printer could not be reached, or did not answer the status it was asked for.
class PrinterNotAnsweringError : public AppError
{
public:
    PrinterNotAnsweringError();
};

// The printer, or the link to it, closed the connection before the job was done.
class PrinterClosedError : public AppError
{
public:
    PrinterClosedError();
};

// The printer stopped taking the job: it gave no sign of having taken it in time.
class PrinterStalledError : public AppError
{
public:
    PrinterStalledError();
};

// The printer reported that its paper has run out.
class PaperOutError : public AppError
{
public:
    PaperOutError();
};

// A Bluetooth printer search on a machine without a Bluetooth adapter.
class NoBluetoothAdapterError : public AppError
{
public:
    NoBluetoothAdapterError();
};
