#include "core/storage/preferences.h"

Preferences::Preferences(const QString &filePath, QObject *parent) :
    QObject(parent),
    m_settings(filePath, QSettings::IniFormat)
{
}

bool Preferences::contains(const QString &key) const
{
    return m_settings.contains(key);
}

QString Preferences::text(const QString &key, const QString &fallback) const
{
    return m_settings.value(key, fallback).toString();
}

std::optional<QString> Preferences::optionalText(const QString &key) const
{
    if (!m_settings.contains(key))
        return std::nullopt;
    return m_settings.value(key).toString();
}

bool Preferences::flag(const QString &key, bool fallback) const
{
    const QVariant value = m_settings.value(key);
    if (!value.isValid())
        return fallback;
    // INI files hand booleans back as the texts "true"/"false".
    return value.toString() == QLatin1String("true") || value.toString() == QLatin1String("1");
}

qint64 Preferences::integer(const QString &key, qint64 fallback) const
{
    bool ok = false;
    const qint64 value = m_settings.value(key).toLongLong(&ok);
    return ok ? value : fallback;
}

void Preferences::setText(const QString &key, const QString &value)
{
    m_settings.setValue(key, value);
    Q_EMIT changed(key);
}

void Preferences::setFlag(const QString &key, bool value)
{
    m_settings.setValue(key, value);
    Q_EMIT changed(key);
}

void Preferences::setInteger(const QString &key, qint64 value)
{
    m_settings.setValue(key, value);
    Q_EMIT changed(key);
}

void Preferences::remove(const QString &key)
{
    m_settings.remove(key);
    Q_EMIT changed(key);
}

int Preferences::removeStartingWith(const QString &prefix)
{
    int removed = 0;
    const QStringList keys = m_settings.allKeys();
    for (const QString &key : keys) {
        if (key.startsWith(prefix)) {
            remove(key);
            ++removed;
        }
    }
    return removed;
}

void Preferences::sync()
{
    m_settings.sync();
}

QString Preferences::filePath() const
{
    return m_settings.fileName();
}
