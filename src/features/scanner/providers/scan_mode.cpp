/*
 * Translates scan modes to names and back by searching one table, so the two directions cannot
 * disagree.
 */
#include "features/scanner/providers/scan_mode.h"

#include <array>
#include <utility>

namespace {
// A new mode needs a row here: without one, scanModeName() runs into Q_UNREACHABLE(), which is
// undefined behaviour.
constexpr std::array<std::pair<ScanMode, QStringView>, 3> kNames{{
    {ScanMode::pos, u"pos"},
    {ScanMode::productSearch, u"productSearch"},
    {ScanMode::stockTake, u"stockTake"},
}};
} // namespace

QString scanModeName(ScanMode mode)
{
    for (const auto &[value, name] : kNames) {
        if (value == mode)
            return name.toString();
    }
    Q_UNREACHABLE();
    return {};
}

ScanMode scanModeFromName(QStringView text)
{
    for (const auto &[value, name] : kNames) {
        if (name == text)
            return value;
    }
    return ScanMode::pos;
}
