#pragma once

#include <QString>
#include <QStringView>

// What the barcode scanner does with what it reads, told by who opens it. The names are the
// texts of the scanner route's query parameter "mode", which the route hands the screen as
// it is (its `modeName`).
enum class ScanMode { pos, productSearch, stockTake };

QString scanModeName(ScanMode mode);

// The mode whose name equals `text` exactly (case included); pos for any other text,
// the empty one included.
ScanMode scanModeFromName(QStringView text);
