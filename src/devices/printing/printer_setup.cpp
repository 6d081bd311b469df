/*
 * Judges a setup by its current transport's fields alone: a host left from a network printer
 * doesn't count for a USB one.
 */
#include "devices/printing/printer_setup.h"

bool PrinterSetup::namesAPrinter() const
{
    switch (type) {
    case PrinterType::Network:
        return !host.isEmpty() && port > 0;
    case PrinterType::Usb:
        return !devicePath.isEmpty();
    case PrinterType::Serial:
        return !serialPort.isEmpty();
    case PrinterType::Bluetooth:
        break;
    }
    return !bluetoothAddress.isEmpty();
}
