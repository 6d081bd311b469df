/*
 * Chooses the light or dark theme data and signals when the choice changes. Mode changes,
 * application palette changes and direct brightness calls all end in update(), where an explicit
 * light or dark mode wins over the stored platform brightness.
 */
#include "core/theme/active_theme.h"

#include "core/theme/app_theme.h"
#include "core/theme/theme_mode_notifier.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

namespace {
// Qt 6.4 tells the platform's colour scheme only through the palette it hands out.
Brightness::Value paletteBrightness()
{
    const QPalette palette = QGuiApplication::palette();
    // A window darker than its text means dark: lightness 30 under 220 gives Dark, while equal
    // values give Light.
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness()
        ? Brightness::Dark
        : Brightness::Light;
}
} // namespace

ActiveTheme::ActiveTheme(ThemeModeNotifier &mode, QObject *parent) :
    QObject(parent),
    m_mode(mode),
    m_platformBrightness(paletteBrightness())
{
    connect(&m_mode, &ThemeModeNotifier::modeChanged, this, &ActiveTheme::update);
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
    // update() compares with m_data.brightness and returns early on a match, so a complete light
    // theme must be there first.
    m_data = AppTheme::forBrightness(Brightness::Light);
    update();
}

void ActiveTheme::setPlatformBrightness(Brightness::Value brightness)
{
    m_platformBrightness = brightness;
    update();
}

bool ActiveTheme::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange)
        setPlatformBrightness(paletteBrightness());
    return QObject::eventFilter(watched, event);
}

void ActiveTheme::update()
{
    Brightness::Value brightness = m_platformBrightness;
    if (m_mode.mode() == ThemeModeNotifier::Light)
        brightness = Brightness::Light;
    else if (m_mode.mode() == ThemeModeNotifier::Dark)
        brightness = Brightness::Dark;
    // A platform change under a fixed mode ends here, without a rebuild or a signal.
    if (brightness == m_data.brightness)
        return;
    m_data = AppTheme::forBrightness(brightness);
    Q_EMIT changed();
}
