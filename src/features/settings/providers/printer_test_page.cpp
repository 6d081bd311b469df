/*
 * Draws the printer's test page as an image exactly as wide as its dots, five centred lines of
 * text above a black rule.
 */
#include "features/settings/providers/printer_test_page.h"

#include "core/theme/app_theme.h"
#include "core/theme/font_loader.h"

#include <QFontDatabase>
#include <QPainter>

namespace PrinterTestPage {

QImage page(const PrinterSetup &printer)
{
    // The bundled fonts are loaded only if the family is not yet registered.
    if (!QFontDatabase::hasFamily(AppTheme::fontFamily))
        FontLoader::loadBundledFonts();
    const QStringList lines = {
        QStringLiteral("Ledrova POS"),
        QStringLiteral("Test Page"),
        QStringLiteral("صفحة اختبار"),
        PrinterTypes::name(printer.type)
            + QStringLiteral(" · %1 mm · %2 dots").arg(printer.paperMillimetres).arg(printer.dots()),
        QStringLiteral("0123456789 ٠١٢٣٤٥٦٧٨٩"),
    };
    const int lineHeight = 40;
    const int rule = 4;
    // The height is five lines of 40 plus three rule heights of 4, so 212 pixels.
    QImage image(printer.dots(), lineHeight * int(lines.size()) + 3 * rule, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(AppTheme::fontFamily);
    font.setPixelSize(26);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (qsizetype i = 0; i < lines.size(); ++i)
        painter.drawText(QRect(0, int(i) * lineHeight, image.width(), lineHeight), Qt::AlignCenter, lines[i]);
    // The rule fills rows 208 to 211; the text area ends at 200, which leaves 8 white rows between
    // them.
    painter.fillRect(QRect(0, image.height() - rule, image.width(), rule), Qt::black);
    return image;
}

} // namespace PrinterTestPage
