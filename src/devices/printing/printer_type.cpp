/*
 * Turns printer types into their stored names and back, using one array for both directions.
 */
#include "devices/printing/printer_type.h"

#include <array>

namespace PrinterTypes {

namespace {
// In the order of the enum, whose value is the index: Usb is 1 and gives "usb".
const std::array<QString, 4> names = {QStringLiteral("bluetooth"), QStringLiteral("usb"), QStringLiteral("network"),
                                      QStringLiteral("serial")};
}

QString name(PrinterType type)
{
    return names.at(static_cast<std::size_t>(type));
}

PrinterType fromName(const QString &name)
{
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return static_cast<PrinterType>(i);
    return Bluetooth;
}

bool isType(int type)
{
    return type >= 0 && static_cast<std::size_t>(type) < names.size();
}

} // namespace PrinterTypes
