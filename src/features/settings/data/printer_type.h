#pragma once

#include <QObject>
#include <QString>

// The kind of receipt printer, stored by its name.
namespace PrinterTypes {
Q_NAMESPACE

enum PrinterType { Bluetooth, Usb, Network };
Q_ENUM_NS(PrinterType)

// "bluetooth", "usb", "network".
QString name(PrinterType type);
// The type with that name; a name that is no type gives Bluetooth.
PrinterType fromName(const QString &name);

} // namespace PrinterTypes

using PrinterType = PrinterTypes::PrinterType;
