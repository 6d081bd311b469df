#pragma once

#include <QRgb>
#include <QStringView>

// A colour family of the Material palette: its base and its 600 and 700 shades.
struct MaterialHue
{
    QStringView name;
    QRgb base, shade600, shade700;
};

// "green", "orange", "red", "blue", "purple", "teal", "grey", "amber"; grey for any other.
const MaterialHue &materialHue(QStringView name);
// The family whose base is `base`; grey for any other colour.
const MaterialHue &materialHueOf(QRgb base);
