#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The two brightnesses of the interface (QML: Brightness.Light, Brightness.Dark).
namespace Brightness {
Q_NAMESPACE
QML_ELEMENT

enum Value { Light, Dark };
Q_ENUM_NS(Value)

} // namespace Brightness
