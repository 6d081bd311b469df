#pragma once

#include <QObject>
#include <QSettings>
#include <QVariant>

// The preferences store: small named values (language, theme, printer, sync times, ...)
// kept in one INI file. Reads and writes are synchronous and cheap; QSettings caches
// and writes back in the background.
class Preferences : public QObject
{
    Q_OBJECT

public:
    explicit Preferences(const QString &filePath, QObject *parent = nullptr);

    bool contains(const QString &key) const;
    QString text(const QString &key, const QString &fallback = {}) const;
    // An absent key gives std::nullopt; callers that must tell "unset" from "empty" use this.
    std::optional<QString> optionalText(const QString &key) const;
    bool flag(const QString &key, bool fallback) const;
    qint64 integer(const QString &key, qint64 fallback) const;

    void setText(const QString &key, const QString &value);
    void setFlag(const QString &key, bool value);
    void setInteger(const QString &key, qint64 value);
    void remove(const QString &key);
    // Removes every key that starts with `prefix`; gives how many went.
    int removeStartingWith(const QString &prefix);
    void sync();

    QString filePath() const;

Q_SIGNALS:
    void changed(const QString &key);

private:
    mutable QSettings m_settings;
};
