/*
 * Keeps the chosen theme mode in step with the preferences: a stored name is read once after
 * construction, and each valid choice is applied and then written back.
 */
#include "core/theme/theme_mode_notifier.h"

#include "core/storage/preferences.h"

#include <QMetaEnum>
#include <QTimer>

ThemeModeNotifier::ThemeModeNotifier(Preferences &preferences, QObject *parent) :
    QObject(parent),
    m_preferences(preferences)
{
    // Runs from the event loop, so listeners connected right after construction still get
    // modeChanged.
    QTimer::singleShot(0, this, &ThemeModeNotifier::load);
}

QString ThemeModeNotifier::name(Mode mode)
{
    return QString::fromLatin1(QMetaEnum::fromType<Mode>().valueToKey(mode)).toLower();
}

ThemeModeNotifier::Mode ThemeModeNotifier::fromName(const QString &name)
{
    // Matches lower-case names exactly, so "Dark" gives System.
    for (Mode mode : {System, Light, Dark}) {
        if (ThemeModeNotifier::name(mode) == name)
            return mode;
    }
    return System;
}

void ThemeModeNotifier::setMode(ThemeModeNotifier::Mode mode)
{
    // QML can pass any integer; one without a key is ignored.
    if (!QMetaEnum::fromType<Mode>().valueToKey(mode))
        return;
    apply(mode);
    m_preferences.setText(preferenceKey, name(mode));
}

void ThemeModeNotifier::load()
{
    if (const std::optional<QString> stored = m_preferences.optionalText(preferenceKey))
        apply(fromName(*stored));
}

void ThemeModeNotifier::apply(Mode mode)
{
    // Signals only a real change.
    if (mode == m_mode)
        return;
    m_mode = mode;
    Q_EMIT modeChanged();
}
