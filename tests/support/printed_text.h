#pragma once

#include <QImage>
#include <QString>

// Reads a printed page back as a shop's customer would: with OCR (tesseract-ocr, and
// tesseract-ocr-ara for Arabic).
namespace printedtext {

// The text on `page` in `languages` ("eng", "ara+eng"); empty when the reader fails.
QString read(const QImage &page, const QString &languages);

// Whether `amount` stands whole in `text`: no digit, point or comma runs on before it and no
// digit after it ("16.5" is not in "16.55").
bool holdsWhole(const QString &text, const QString &amount);

// Whether `amount` stands in `text` with its last digit cut off ("16.5" for "16.55").
bool holdsCut(const QString &text, const QString &amount);

} // namespace printedtext
