/*
 * Holds the printer's fields in memory, loaded once from the preferences and checked against what
 * is offered. The setters go through storeText() and storeNumber(), which write the preference,
 * update the field and emit changed() in that order. The printer type lives in its own notifier
 * and the port in m_port, so setup() joins them to the rest; printerName() builds its text from
 * that joined copy.
 */
#include "features/settings/providers/printer_settings.h"

#include "core/storage/preferences.h"
#include "core/utils/number_text.h"
#include "features/settings/providers/settings_preferences.h"

#include <cmath>

namespace {
// The constructor reads these keys and the setters write them; a renamed key would lose the value
// already stored under the old one.
const QString paperKey = QStringLiteral("printer_paper_width");
const QString hostKey = QStringLiteral("printer_host");
const QString portKey = QStringLiteral("printer_port");
const QString deviceKey = QStringLiteral("printer_device");
const QString serialPortKey = QStringLiteral("printer_serial_port");
const QString serialSpeedKey = QStringLiteral("printer_serial_speed");
const QString bluetoothAddressKey = QStringLiteral("printer_bluetooth_address");
const QString bluetoothNameKey = QStringLiteral("printer_bluetooth_name");

// A stored number that is not one of `offered` gives the first.
int offeredOr(qint64 stored, const QList<int> &offered)
{
    // A stored width of 72 is not among 58 and 80, so it gives 58. `offered` must not be empty,
    // since first() needs an element.
    return offered.contains(int(stored)) ? int(stored) : offered.first();
}
} // namespace

PrinterSettings::PrinterSettings(Preferences &preferences, PrinterTypeNotifier &type, QObject *parent) :
    QObject(parent),
    m_preferences(preferences),
    m_type(type)
{
    m_setup.paperMillimetres = offeredOr(preferences.integer(paperKey, 58), paperWidths());
    m_setup.host = preferences.text(hostKey);
    const qint64 port = preferences.integer(portKey, PrinterSetup::defaultPort);
    // The range is tested on the 64-bit value, before narrowing: a stored 70000 gives the default
    // port, not a wrapped number.
    m_port = port >= 1 && port <= 65535 ? int(port) : PrinterSetup::defaultPort;
    m_setup.devicePath = preferences.text(deviceKey);
    m_setup.serialPort = preferences.text(serialPortKey);
    m_setup.serialSpeed =
        offeredOr(preferences.integer(serialSpeedKey, PrinterSetup::defaultSerialSpeed), serialSpeeds());
    m_setup.bluetoothAddress = preferences.text(bluetoothAddressKey);
    m_bluetoothName = preferences.text(bluetoothNameKey);
    // setup() and printerName() depend on the type, so a change of type is passed on as a change
    // here.
    connect(&type, &PrinterTypeNotifier::typeChanged, this, &PrinterSettings::changed);
}

PrinterSetup PrinterSettings::setup() const
{
    // Type and port are filled in on a copy, because m_setup's own are not kept up to date.
    PrinterSetup setup = m_setup;
    setup.type = m_type.type();
    setup.port = quint16(m_port);
    return setup;
}

QString PrinterSettings::printerName() const
{
    const PrinterSetup printer = setup();
    if (!printer.namesAPrinter())
        return {};
    switch (printer.type) {
    case PrinterType::Network:
        return printer.host + u':' + QString::number(printer.port);
    case PrinterType::Usb:
        return printer.devicePath;
    case PrinterType::Serial:
        return printer.serialPort + QStringLiteral(" · ") + QString::number(printer.serialSpeed);
    // Bluetooth leaves the switch for the return below, which shows the address when the printer
    // gave no name.
    case PrinterType::Bluetooth:
        break;
    }
    return m_bluetoothName.isEmpty() ? printer.bluetoothAddress : m_bluetoothName;
}

void PrinterSettings::setPaperWidth(int millimetres)
{
    if (paperWidths().contains(millimetres))
        storeNumber(paperKey, m_setup.paperMillimetres, millimetres);
}

void PrinterSettings::setHost(const QString &host)
{
    storeText(hostKey, m_setup.host, host.trimmed());
}

QString PrinterSettings::setPort(const QString &text)
{
    const std::optional<double> port = parseNumber(text.trimmed());
    // The empty result is ruled out before it is dereferenced, and the range before the conversion
    // to int. 9100.5 is in range but differs from its floor, 9100, so it is refused.
    if (!port || *port < 1 || *port > 65535 || std::floor(*port) != *port)
        return tr("Enter a port from 1 to 65535");
    storeNumber(portKey, m_port, int(*port));
    return {};
}

void PrinterSettings::setDevicePath(const QString &path)
{
    storeText(deviceKey, m_setup.devicePath, path);
}

void PrinterSettings::setSerialPort(const QString &port)
{
    storeText(serialPortKey, m_setup.serialPort, port);
}

void PrinterSettings::setSerialSpeed(int speed)
{
    if (serialSpeeds().contains(speed))
        storeNumber(serialSpeedKey, m_setup.serialSpeed, speed);
}

void PrinterSettings::setBluetoothPrinter(const QString &name, const QString &address)
{
    // The name is set without a signal; storeText() then emits changed() once, when name and
    // address are both new.
    m_bluetoothName = name;
    m_preferences.setText(bluetoothNameKey, name);
    storeText(bluetoothAddressKey, m_setup.bluetoothAddress, address);
}

void PrinterSettings::storeText(const QString &key, QString &field, const QString &value)
{
    m_preferences.setText(key, value);
    field = value;
    // Emitted last, so a reader woken by the signal finds the new value in the field and in the
    // preferences.
    Q_EMIT changed();
}

void PrinterSettings::storeNumber(const QString &key, int &field, int value)
{
    m_preferences.setInteger(key, value);
    field = value;
    Q_EMIT changed();
}
