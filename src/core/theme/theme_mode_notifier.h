#pragma once

#include <QObject>

class Preferences;
class QQmlEngine;
class QJSEngine;

// The chosen theme mode (preference `theme_mode`: "system", "light" or "dark"). System
// until the stored mode has been read just after construction; an unknown stored text
// also means system.
class ThemeModeNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Mode mode READ mode NOTIFY modeChanged)

public:
    enum Mode { System, Light, Dark };
    Q_ENUM(Mode)

    static inline const QString preferenceKey = QStringLiteral("theme_mode");

    explicit ThemeModeNotifier(Preferences &preferences, QObject *parent = nullptr);

    // The stored name of a mode, and the mode a stored name stands for (system when none).
    static QString name(Mode mode);
    static Mode fromName(const QString &name);

    Mode mode() const { return m_mode; }
    // Switches at once, then stores the mode's name.
    Q_INVOKABLE void setMode(ThemeModeNotifier::Mode mode);

Q_SIGNALS:
    void modeChanged();

private:
    void load();
    void apply(Mode mode);

    Preferences &m_preferences;
    Mode m_mode = System;
};
