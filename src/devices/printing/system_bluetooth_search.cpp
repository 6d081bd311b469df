/*
 * Runs one Bluetooth discovery for at most m_longest, keeps the devices that are paired or look
 * like printers, and returns them with the paired ones first.
 */
#include "devices/printing/system_bluetooth_search.h"

#include "devices/printing/printer_errors.h"

#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothLocalDevice>
#include <QBluetoothUuid>
#include <QLoggingCategory>
#include <qcoro/qcorosignal.h>

#include <algorithm>
#include <memory>

Q_LOGGING_CATEGORY(lcBluetoothSearch, "ledrova.devices.bluetooth")

namespace {

bool isPrinter(const QBluetoothDeviceInfo &info)
{
    // The minor class of an imaging device is a set of bits, as one device may both print and
    // scan, so the printer bit is tested by itself.
    const bool printerClass = info.majorDeviceClass() == QBluetoothDeviceInfo::ImagingDevice
        && (info.minorDeviceClass() & QBluetoothDeviceInfo::ImagePrinter) != 0;
    return printerClass || info.serviceUuids().contains(QBluetoothUuid(QBluetoothUuid::ServiceClassUuid::SerialPort));
}

} // namespace

QCoro::Task<QList<PrinterDevice>> SystemBluetoothSearch::search()
{
    if (QBluetoothLocalDevice::allDevices().isEmpty())
        throw NoBluetoothAdapterError();
    // Gone later: the search may end inside the agent's own signal.
    const std::unique_ptr<QBluetoothDeviceDiscoveryAgent, void (*)(QObject *)> agent(
        new QBluetoothDeviceDiscoveryAgent, [](QObject *object) { object->deleteLater(); });
    // An error ends the search as its end would.
    QObject::connect(agent.get(), &QBluetoothDeviceDiscoveryAgent::errorOccurred, agent.get(),
                     [agent = agent.get()](QBluetoothDeviceDiscoveryAgent::Error error) {
                         qCInfo(lcBluetoothSearch) << "BluetoothSearch: error" << error;
                         // Wakes the co_await below, which waits for finished().
                         Q_EMIT agent->finished();
                     });
    agent->start(QBluetoothDeviceDiscoveryAgent::ClassicMethod);
    // An error inside start() may have sent finished() before anything waits for it; without this
    // check the wait would then last the full m_longest.
    if (agent->isActive())
        co_await qCoro(agent.get(), &QBluetoothDeviceDiscoveryAgent::finished, m_longest);
    // After a timeout the agent may still be running; what it has found so far is used.
    agent->stop();

    const QBluetoothLocalDevice adapter;
    QList<PrinterDevice> printers;
    for (const QBluetoothDeviceInfo &info : agent->discoveredDevices()) {
        const bool paired = adapter.pairingStatus(info.address()) != QBluetoothLocalDevice::Unpaired;
        if (paired || isPrinter(info))
            printers.append({info.name(), info.address().toString(), paired});
    }
    // Stable, so the paired devices and the others each keep the order the agent gave them in.
    std::stable_sort(printers.begin(), printers.end(),
                     [](const PrinterDevice &a, const PrinterDevice &b) { return a.paired && !b.paired; });
    co_return printers;
}
