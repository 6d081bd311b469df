#pragma once

#include "core/providers/qml_scope.h"
#include "devices/printing/bluetooth_printer_search.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class BluetoothPrinterSearch;
class LocaleNotifier;
class PrinterSettings;
class ReceiptPrinter;

// The printer settings' actions: the USB devices and serial ports present, the port as
// typed, the Bluetooth search whose printer the user picks, and "Print Test Page" on the
// printer as set. Every outcome is told by reported(); nothing blocks the screen.
class PrinterSetupController : public QmlScoped
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList usbDevices READ usbDevices NOTIFY devicesChanged)
    Q_PROPERTY(QStringList serialPorts READ serialPorts NOTIFY devicesChanged)
    Q_PROPERTY(bool printing READ printing NOTIFY stateChanged)
    Q_PROPERTY(bool searching READ searching NOTIFY stateChanged)
    // The printers the last search found: their names, the address when a name is empty.
    Q_PROPERTY(QStringList foundPrinters READ foundPrinters NOTIFY stateChanged)
    // Why the last search found nothing ("No printer found", "No Bluetooth adapter"); "".
    Q_PROPERTY(QString searchError READ searchError NOTIFY stateChanged)
    // Why the typed port is refused, under its field; "" when it is stored.
    Q_PROPERTY(QString portError READ portError NOTIFY stateChanged)

public:
    struct Services
    {
        PrinterSettings &settings;
        // The screen's, in which a failure is told.
        const LocaleNotifier &locale;
        std::shared_ptr<ReceiptPrinter> printer;
        std::shared_ptr<BluetoothPrinterSearch> search;
    };

    // Made by QML: the settings module's services of its engine's container, once QML begins it.
    explicit PrinterSetupController(QObject *parent = nullptr);
    PrinterSetupController(Services services, QObject *parent = nullptr);

    const QStringList &usbDevices() const { return m_usbDevices; }
    const QStringList &serialPorts() const { return m_serialPorts; }
    bool printing() const { return m_printing; }
    bool searching() const { return m_searching; }
    QStringList foundPrinters() const;
    const QString &searchError() const { return m_searchError; }
    const QString &portError() const { return m_portError; }

    // Lists the devices and ports present now.
    Q_INVOKABLE void refreshDevices();
    Q_INVOKABLE void commitPort(const QString &text);
    // Does nothing while a test page prints.
    Q_INVOKABLE void printTestPage();
    QCoro::Task<> printTestPageTask();
    Q_INVOKABLE void searchBluetooth();
    QCoro::Task<> searchBluetoothTask();
    // Makes the found printer at `index` the Bluetooth printer.
    Q_INVOKABLE void chooseFound(int index);

Q_SIGNALS:
    void devicesChanged();
    void stateChanged();
    // In the active language.
    void reported(const QString &message, bool failure);

private:
    void begin() override;
    const Services &services() const { return *m_services; }

    std::optional<Services> m_services;
    QStringList m_usbDevices;
    QStringList m_serialPorts;
    bool m_printing = false;
    bool m_searching = false;
    QList<PrinterDevice> m_found;
    QString m_searchError;
    QString m_portError;
};
