#pragma once

#include <QString>
#include <QStringView>

// What the barcode scanner does with what it reads. The names are the texts of the
// scanner route's query parameter "mode".
enum class ScanMode { pos, productSearch, stockTake };

QString scanModeName(ScanMode mode);

// The mode whose name equals `text` exactly (case included); pos for any other text,
// the empty one included.
ScanMode scanModeFromName(QStringView text);
