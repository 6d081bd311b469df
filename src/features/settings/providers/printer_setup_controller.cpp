/*
 * Runs the printer screen's actions and holds the state it shows. Test printing and the Bluetooth
 * search are coroutines: each sets a busy flag before its first wait, turns exceptions into text,
 * and touches the object again only if it still exists. Services come from the constructor or, for
 * an object made by QML, from begin(), which must run before any action but refreshDevices().
 */
#include "features/settings/providers/printer_setup_controller.h"

#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/utils/error_message.h"
#include "devices/printing/escpos.h"
#include "devices/printing/escpos_printer.h"
#include "devices/printing/printer_errors.h"
#include "devices/printing/receipt_printer.h"
#include "features/settings/providers/printer_settings.h"
#include "features/settings/providers/printer_test_page.h"
#include "features/settings/settings_module.h"

#include <QPointer>

PrinterSetupController::PrinterSetupController(QObject *parent) : QmlScoped(parent)
{
    // Listing devices needs no services, so it can run before begin(); the other constructor
    // delegates here and gets the lists too.
    refreshDevices();
}

PrinterSetupController::PrinterSetupController(Services services, QObject *parent) : PrinterSetupController(parent)
{
    m_services.emplace(std::move(services));
}

void PrinterSetupController::begin()
{
    m_services.emplace(scope().module<SettingsModule>().printerSetupServices());
}

QStringList PrinterSetupController::foundPrinters() const
{
    QStringList names;
    // Names keep the order of m_found, since chooseFound() takes a row of this list as its index
    // there.
    for (const PrinterDevice &printer : m_found)
        names.append(printer.name.isEmpty() ? printer.address : printer.name);
    return names;
}

void PrinterSetupController::refreshDevices()
{
    m_usbDevices = EscPosPrinter::usbDevices();
    m_serialPorts = EscPosPrinter::serialPorts();
    Q_EMIT devicesChanged();
}

void PrinterSetupController::commitPort(const QString &text)
{
    // An accepted port returns "", which also clears an earlier error.
    m_portError = services().settings.setPort(text);
    Q_EMIT stateChanged();
}

void PrinterSetupController::printTestPage()
{
    printTestPageTask();
}

QCoro::Task<> PrinterSetupController::printTestPageTask()
{
    // Set until the job ends, the flag makes a second press return here instead of sending another
    // page.
    if (m_printing)
        co_return;
    m_printing = true;
    Q_EMIT stateChanged();
    const QPointer<PrinterSetupController> self(this);
    // Kept before the wait: the screen may be gone after it.
    const LocaleNotifier &locale = services().locale;
    // This shared copy keeps the printer alive through the wait, even if the controller is
    // destroyed.
    const std::shared_ptr<ReceiptPrinter> printer = services().printer;
    // One snapshot serves both the page and the sending, so a setting changed meanwhile cannot
    // make them disagree.
    const PrinterSetup setup = services().settings.setup();
    QString message = tr("Test page printed");
    bool failure = false;
    try {
        // Thrown inside the try, so a missing printer is reported the same way as a failed job.
        if (!printer)
            throw PrinterNotConnectedError();
        auto sending = printer->send(setup, PrinterJob{escpos::pageJob(PrinterTestPage::page(setup)), true});
        co_await std::move(sending);
    } catch (const std::exception &error) {
        failure = true;
        message = printFailureText(error, locale.activeLanguage());
    }
    if (!self)
        co_return;
    m_printing = false;
    Q_EMIT stateChanged();
    Q_EMIT reported(message, failure);
}

void PrinterSetupController::searchBluetooth()
{
    searchBluetoothTask();
}

QCoro::Task<> PrinterSetupController::searchBluetoothTask()
{
    if (m_searching)
        co_return;
    m_searching = true;
    m_searchError.clear();
    // The old results go before the signal, so the list is empty while the search runs.
    m_found.clear();
    Q_EMIT stateChanged();
    const QPointer<PrinterSetupController> self(this);
    const LocaleNotifier &locale = services().locale;
    const std::shared_ptr<BluetoothPrinterSearch> search = services().search;
    // Results stay in locals until the object is known to exist.
    QList<PrinterDevice> found;
    QString error;
    try {
        if (!search)
            throw NoBluetoothAdapterError();
        auto searching = search->search();
        found = co_await std::move(searching);
        // Finding nothing raises no exception, so its message is set here.
        if (found.isEmpty())
            error = tr("No printer found");
    } catch (const std::exception &failure) {
        error = errorMessage(failure, locale.activeLanguage());
    }
    if (!self)
        co_return;
    m_found = found;
    m_searchError = error;
    m_searching = false;
    Q_EMIT stateChanged();
}

void PrinterSetupController::chooseFound(int index)
{
    if (index < 0 || index >= m_found.size())
        return;
    const PrinterDevice &printer = m_found.at(index);
    services().settings.setBluetoothPrinter(printer.name, printer.address);
}
