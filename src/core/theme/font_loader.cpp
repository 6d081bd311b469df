/*
 * Registers the font files from the application's resources and then switches the application font
 * to that family.
 */
#include "core/theme/font_loader.h"

#include "core/theme/app_theme.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcFonts, "ledrova.theme.fonts")

namespace FontLoader {

bool loadBundledFonts()
{
    bool allLoaded = true;
    const QDir fonts(QStringLiteral(":/fonts"), QStringLiteral("*.ttf"));
    for (const QString &file : fonts.entryList()) {
        // addApplicationFont returns -1 on failure; the loop goes on so that the other faces still
        // load.
        if (QFontDatabase::addApplicationFont(fonts.filePath(file)) < 0) {
            qCWarning(lcFonts) << "FontLoader: cannot load" << file;
            allLoaded = false;
        }
    }
    // Starts from the current font so that only the family changes, not the size.
    QFont font = QGuiApplication::font();
    font.setFamilies({AppTheme::fontFamily});
    QGuiApplication::setFont(font);
    // An empty folder never clears allLoaded, so it is checked separately.
    return allLoaded && !fonts.entryList().isEmpty();
}

} // namespace FontLoader
