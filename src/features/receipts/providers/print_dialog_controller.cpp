/*
 * Runs the dialog's A4 print, printer search and thermal print as coroutines on the object's own
 * state. A run sets its flag, clears the last error and emits stateChanged before it awaits the
 * service, then stores the result and emits again. The dialog may be closed and the controller
 * deleted during the wait, so a QPointer is tested before members are touched afterwards.
 * Exceptions end as errorText, since the callers from QML have no task to await.
 */
#include "features/receipts/providers/print_dialog_controller.h"

#include "core/l10n/locale_notifier.h"
#include "core/utils/error_message.h"
#include "devices/printing/printer_errors.h"
#include "features/receipts/printing/print_service.h"

#include <QPointer>

PrintDialogController::PrintDialogController(PrintService &service, const LocaleNotifier &locale, ReceiptData receipt,
                                             PrinterSetup printer, PrintLanguage language, QObject *parent) :
    QObject(parent),
    m_service(service),
    m_locale(locale),
    m_receipt(std::move(receipt)),
    m_printer(std::move(printer)),
    m_language(language)
{
}

void PrintDialogController::printA4()
{
    // A QCoro task starts at once and runs on when its handle is dropped, so the result can be
    // ignored here.
    printA4Task();
}

QCoro::Task<> PrintDialogController::printA4Task()
{
    // A second tap leaves at this point, before it could clear the error or emit anything.
    if (m_a4Printing)
        co_return;
    m_a4Printing = true;
    m_errorText.clear();
    Q_EMIT stateChanged();
    const QPointer<PrintDialogController> self(this);
    try {
        QCoro::Task<PrintOutcome> printing = m_service.printA4(m_receipt);
        const PrintOutcome outcome = co_await std::move(printing);
        if (!self)
            co_return;
        if (outcome == PrintOutcome::Printed) {
            // The dialog closes: the flag stays set so that nothing reacts meanwhile.
            Q_EMIT printed(tr("Receipt printed successfully"));
            co_return;
        }
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        m_errorText = printFailureText(error, m_locale.activeLanguage());
    }
    // Reached after a cancelled print and after a failure, so the user can try again; a cancelled
    // one leaves errorText empty.
    m_a4Printing = false;
    Q_EMIT stateChanged();
}

void PrintDialogController::searchThermal()
{
    searchThermalTask();
}

QCoro::Task<> PrintDialogController::searchThermalTask()
{
    m_scanning = true;
    m_errorText.clear();
    // The two lists are emptied together because a row in m_printers is used as an index into
    // m_found.
    m_printers.clear();
    m_found.clear();
    Q_EMIT stateChanged();
    const QPointer<PrintDialogController> self(this);
    try {
        QCoro::Task<QList<PrinterDevice>> searching = m_service.thermal().scanBluetoothPrinters();
        const QList<PrinterDevice> found = co_await std::move(searching);
        if (!self)
            co_return;
        m_found = found;
        // A printer without a name is listed by its address rather than skipped, which keeps both
        // lists the same length and the indexes matching.
        for (const PrinterDevice &printer : found)
            m_printers.append(printer.name.isEmpty() ? printer.address : printer.name);
        if (m_printers.isEmpty())
            m_errorText = tr("No printer found");
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        m_errorText = errorMessage(error, m_locale.activeLanguage());
    }
    m_scanning = false;
    Q_EMIT stateChanged();
}

void PrintDialogController::printOnFound(int index)
{
    printOnFoundTask(index);
}

QCoro::Task<> PrintDialogController::printOnFoundTask(int index)
{
    // The range check also covers a tap on a row whose list a new search has just emptied.
    if (m_thermalBusy || m_a4Printing || index < 0 || index >= m_found.size())
        co_return;
    // Starts from the printer of the settings, so the paper width stays, and replaces just the
    // connection. The address is copied before the wait, as a search started meanwhile clears
    // m_found.
    PrinterSetup printer = m_printer;
    printer.type = PrinterType::Bluetooth;
    printer.bluetoothAddress = m_found.at(index).address;
    m_thermalBusy = true;
    m_errorText.clear();
    Q_EMIT stateChanged();
    const QPointer<PrintDialogController> self(this);
    try {
        QCoro::Task<PrintOutcome> printing = m_service.printThermal(m_receipt, printer, m_language);
        co_await std::move(printing);
        if (self)
            Q_EMIT self->printed(tr("Receipt printed successfully"));
        // Leaves with m_thermalBusy still set, as a successful A4 print leaves its own flag, so
        // further taps are ignored while the dialog closes.
        co_return;
    } catch (const std::exception &error) {
        if (!self)
            co_return;
        m_errorText = printFailureText(error, m_locale.activeLanguage());
    }
    m_thermalBusy = false;
    Q_EMIT stateChanged();
}
