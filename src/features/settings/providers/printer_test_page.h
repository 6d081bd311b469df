#pragma once

#include "devices/printing/printer_setup.h"

#include <QImage>

// The test page "Print Test Page" prints: the application's name, "Test Page" in both
// languages (so Arabic shaping shows), the transport and paper width, digits of both kinds,
// and a rule across the whole width, so the paper width can be checked.
namespace PrinterTestPage {

QImage page(const PrinterSetup &printer);

} // namespace PrinterTestPage
