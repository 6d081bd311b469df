#pragma once

#include <QByteArray>

namespace appversion {
// The application's version, "1.0.0": the project's VERSION in the top CMakeLists.txt, which
// the package carries too.
QByteArray text();
} // namespace appversion
