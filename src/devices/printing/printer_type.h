#pragma once

#include <QObject>
#include <QString>

// How the receipt printer is reached, stored by its name.
namespace PrinterTypes {
Q_NAMESPACE

enum PrinterType { Bluetooth, Usb, Network, Serial };
Q_ENUM_NS(PrinterType)

// "bluetooth", "usb", "network", "serial".
QString name(PrinterType type);
// The type with that name; a name that is no type gives Bluetooth.
PrinterType fromName(const QString &name);
// Whether `type` is one of the values above (a pick from QML may be anything).
bool isType(int type);

} // namespace PrinterTypes

using PrinterType = PrinterTypes::PrinterType;
