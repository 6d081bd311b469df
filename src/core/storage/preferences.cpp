/*
 * Loads the whole INI file into a map once, then answers every read from that map. A change goes
 * into the map, marks it unsaved, queues one save for the event loop and announces the key. The
 * save builds the complete file text from the map and hands it to the writer, so the unsaved flag
 * covers all values and not single keys. The text is built here by hand, which is why the escaping
 * must match what QSettings reads at the next start.
 */
#include "core/storage/preferences.h"

#include <QLoggingCategory>
#include <QSettings>

Q_LOGGING_CATEGORY(lcPreferences, "ledrova.preferences")

namespace {
constexpr QFileDevice::Permissions readableByUser =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// A key as QSettings writes one: letters, digits, '_', '-' and '.' as they are, '/' (a group)
// as '\', anything else as %XX or %UXXXX.
QString iniKey(const QString &key)
{
    // For example "last sync/a" becomes "last%20sync\a", and U+0627 becomes "%U0627". The two
    // lengths matter: two digits after '%', four after "%U", padded with zeros.
    QString escaped;
    for (const QChar c : key) {
        const char16_t u = c.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_' || u == u'-'
            || u == u'.')
            escaped += c;
        else if (u == u'/')
            escaped += u'\\';
        else if (u <= 0xFF)
            escaped += QStringLiteral("%%1").arg(int(u), 2, 16, QLatin1Char('0')).toUpper();
        else
            escaped += QStringLiteral("%U%1").arg(int(u), 4, 16, QLatin1Char('0')).toUpper();
    }
    return escaped;
}

// A value as a quoted text: no comma makes a list of it, and a leading '@' is doubled, as
// QSettings reads "@..." as a typed value.
QString iniValue(const QString &value)
{
    QString escaped = QStringLiteral("\"");
    if (value.startsWith(u'@'))
        escaped += u'@';
    bool afterHexEscape = false;
    for (const QChar c : value) {
        const char16_t u = c.unicode();
        // A hex escape takes every hex digit after it: one that follows is escaped too.
        const bool hexEscaped = u < 0x20 && u != u'\n' && u != u'\r' && u != u'\t';
        // For example U+0001 followed by "ag" gives "\x1\x61g". Written plainly, the 'a' would be
        // read as part of the escape, as \x1a. The flag stays set after an escaped digit, since
        // that is a hex escape too, and the 'g' ends the run.
        if (hexEscaped || (afterHexEscape && isHexDigit(c))) {
            escaped += QStringLiteral("\\x%1").arg(int(u), 0, 16);
            afterHexEscape = true;
            continue;
        }
        afterHexEscape = false;
        switch (u) {
        case u'\n':
            escaped += QStringLiteral("\\n");
            break;
        case u'\r':
            escaped += QStringLiteral("\\r");
            break;
        case u'\t':
            escaped += QStringLiteral("\\t");
            break;
        case u'"':
            escaped += QStringLiteral("\\\"");
            break;
        case u'\\':
            escaped += QStringLiteral("\\\\");
            break;
        default:
            escaped += c;
        }
    }
    return escaped + u'"';
}
} // namespace

Preferences::Preferences(const QString &filePath, QObject *parent, std::shared_ptr<FileWriter> writer) :
    QObject(parent),
    m_path(filePath),
    m_writer(std::move(writer))
{
    // This object lives only for the constructor and is only read from; every later write goes
    // through m_writer.
    const QSettings file(m_path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError)
        qCWarning(lcPreferences).noquote() << "Preferences: the file" << m_path << "cannot be read; the defaults apply";
    const QStringList keys = file.allKeys();
    for (const QString &key : keys)
        m_values.insert(key, file.value(key));
}

Preferences::~Preferences()
{
    // The queued save() is dropped with the object, so changes still waiting for it are written
    // here.
    save();
}

bool Preferences::contains(const QString &key) const
{
    return m_values.contains(key);
}

QString Preferences::text(const QString &key, const QString &fallback) const
{
    // The fallback stands in for an absent key only; a stored empty text comes back empty.
    return m_values.value(key, fallback).toString();
}

std::optional<QString> Preferences::optionalText(const QString &key) const
{
    const auto found = m_values.constFind(key);
    if (found == m_values.constEnd())
        return std::nullopt;
    return found->toString();
}

bool Preferences::flag(const QString &key, bool fallback) const
{
    const QVariant value = m_values.value(key);
    // The fallback serves an absent key only: a stored text other than "true" or "1" is false. A
    // bool set in this run also turns into "true" or "false", so it reads the same before and
    // after a reload.
    if (!value.isValid())
        return fallback;
    // INI files hand booleans back as the texts "true"/"false".
    return value.toString() == QLatin1String("true") || value.toString() == QLatin1String("1");
}

qint64 Preferences::integer(const QString &key, qint64 fallback) const
{
    bool ok = false;
    const qint64 value = m_values.value(key).toLongLong(&ok);
    // An absent key gives an invalid value, which fails to convert just as a text that is no
    // number does, so both end in the fallback.
    return ok ? value : fallback;
}

void Preferences::set(const QString &key, QVariant value)
{
    m_values.insert(key, std::move(value));
    // Runs for an equal value too: nothing here compares it with the old one. Listeners to
    // changed() already read the new value from memory, while the file is written later.
    scheduleSave();
    Q_EMIT changed(key);
}

void Preferences::setText(const QString &key, const QString &value)
{
    set(key, value);
}

void Preferences::setFlag(const QString &key, bool value)
{
    set(key, value);
}

void Preferences::setInteger(const QString &key, qint64 value)
{
    set(key, value);
}

void Preferences::remove(const QString &key)
{
    m_values.remove(key);
    scheduleSave();
    Q_EMIT changed(key);
}

int Preferences::removeStartingWith(const QString &prefix)
{
    int removed = 0;
    // A separate list of the keys, because remove() changes the map during the loop. Each match
    // emits its own changed(), yet all of them share one queued save. An empty prefix matches
    // every key.
    const QStringList keys = m_values.keys();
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
    save();
}

void Preferences::scheduleSave()
{
    m_unsaved = true;
    // Three changes in one turn of the event loop queue a single save(), which writes the map as
    // it stands by then.
    if (m_saveScheduled)
        return;
    m_saveScheduled = true;
    QMetaObject::invokeMethod(this, &Preferences::save, Qt::QueuedConnection);
}

void Preferences::save()
{
    // Cleared before the write, so that after a failure the next change can queue another save.
    // When sync() has already written, the queued call still comes, finds nothing unsaved and
    // returns.
    m_saveScheduled = false;
    if (!m_unsaved)
        return;
    const std::optional<QString> failure = m_writer->replace(m_path, iniText(m_values), readableByUser);
    if (!failure) {
        m_unsaved = false;
        m_lastSaveFailed = false;
        return;
    }
    // Still unsaved: the next change tries again with every value.
    if (std::exchange(m_lastSaveFailed, true))
        return;
    qCWarning(lcPreferences).noquote() << "Preferences: the file" << m_path
                                       << "cannot be written; the settings it had stay, this run's changes last until "
                                          "it ends:"
                                       << *failure;
    Q_EMIT saveFailed(*failure);
}

QByteArray Preferences::iniText(const QVariantMap &values)
{
    // QSettings gives the keys of [General] back without a group name, so "sync\last" in this
    // section is read as "sync/last". The map is sorted by key, so equal values give the same
    // text.
    QString text = QStringLiteral("[General]\n");
    for (auto it = values.begin(); it != values.end(); ++it) {
        const QVariant &value = it.value();
        // A list of several items has no text form of its own in QVariant, so it is joined: "a"
        // and "b" are stored as "a,b" and come back as that one text, not as a list.
        const QString plain =
            value.typeId() == QMetaType::QStringList ? value.toStringList().join(u',') : value.toString();
        text += iniKey(it.key()) + u'=' + iniValue(plain) + u'\n';
    }
    return text.toUtf8();
}
