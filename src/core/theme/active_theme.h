#pragma once

#include "core/theme/theme_data.h"

#include <QObject>

class ThemeModeNotifier;
class QQmlEngine;
class QJSEngine;

// The theme the screens show (QML singleton `Theme`): the light or the dark one, as the
// theme mode says; in system mode, following the platform's brightness.
class ActiveTheme : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Brightness::Value brightness READ brightness NOTIFY changed)
    Q_PROPERTY(bool isDark READ isDark NOTIFY changed)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(ThemeData data READ data NOTIFY changed)
    Q_PROPERTY(ColorScheme colors READ colors NOTIFY changed)
    Q_PROPERTY(TextTheme textTheme READ textTheme NOTIFY changed)
    Q_PROPERTY(ComponentThemes components READ components NOTIFY changed)

public:
    explicit ActiveTheme(ThemeModeNotifier &mode, QObject *parent = nullptr);

    Brightness::Value brightness() const { return m_data.brightness; }
    bool isDark() const { return m_data.brightness == Brightness::Dark; }
    QString fontFamily() const { return m_data.fontFamily; }
    const ThemeData &data() const { return m_data; }
    ColorScheme colors() const { return m_data.colors; }
    TextTheme textTheme() const { return m_data.textTheme; }
    ComponentThemes components() const { return m_data.components; }

    // What system mode follows; read from the application palette and updated when the
    // platform changes it.
    void setPlatformBrightness(Brightness::Value brightness);

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void update();

    ThemeModeNotifier &m_mode;
    Brightness::Value m_platformBrightness;
    ThemeData m_data;
};
