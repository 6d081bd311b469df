/*
 * Converts printer types to stored names and back, using the position in one table.
 */
#include "features/settings/data/printer_type.h"

#include <array>

namespace PrinterTypes {

namespace {
// The order must follow the enum: Usb is 1, so "usb" stands at index 1.
const std::array<QString, 3> names = {QStringLiteral("bluetooth"), QStringLiteral("usb"), QStringLiteral("network")};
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

} // namespace PrinterTypes
