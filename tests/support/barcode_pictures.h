#pragma once

#include <QImage>
#include <QList>
#include <QPointF>

#include <ZXing/BarcodeFormat.h>

#include <utility>

// Barcode pictures for the camera's tests and benchmark, drawn by ZXing's writer.

// A code black on white, `scale` pixels a module, with a quiet zone around it; a linear
// code 80 pixels high.
QImage writtenBarcode(ZXing::BarcodeFormat format, const QString &text, int scale = 3);

// A 1280x720 camera picture, grey, with each code drawn centred at its place, turned by
// `angle` degrees.
QImage cameraScene(const QList<std::pair<QImage, QPointF>> &codes, double angle = 0);
