#pragma once

#include "core/storage/file_writer.h"

#include <QObject>
#include <QVariantMap>

#include <memory>
#include <optional>

// The preferences store: small named values (language, theme, printer, sync times, ...)
// kept in one INI file. Reads answer from memory; the changes of one turn of the event loop
// are written together (and at sync() and the end), whole or not at all (FileWriter): a
// write that fails (a full disk) leaves the file as it was, is logged and reported once
// until a write succeeds, and the run goes on with the values in memory.
class Preferences : public QObject
{
    Q_OBJECT

public:
    explicit Preferences(const QString &filePath, QObject *parent = nullptr,
                         std::shared_ptr<FileWriter> writer = std::make_shared<FileWriter>());
    ~Preferences() override;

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
    // Writes the changes not written yet, now.
    void sync();

    QString filePath() const { return m_path; }

    // The file's text for `values`, as QSettings reads INI files back: every value a quoted text.
    static QByteArray iniText(const QVariantMap &values);

Q_SIGNALS:
    void changed(const QString &key);
    // A write failed after the last one that succeeded (or since the start); `reason` in the
    // system's words.
    void saveFailed(const QString &reason);

private:
    void set(const QString &key, QVariant value);
    void scheduleSave();
    void save();

    QString m_path;
    std::shared_ptr<FileWriter> m_writer;
    QVariantMap m_values;
    bool m_unsaved = false;
    bool m_saveScheduled = false;
    bool m_lastSaveFailed = false;
};
