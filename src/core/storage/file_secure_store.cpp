/*
 * Mirrors in memory the string values of one JSON object on disk. Each operation calls load()
 * first; write() and remove() then change a copy of the values and pass it to replaceWith(), which
 * saves the copy before adopting it. A failed save throws, so memory does not run ahead of the
 * file.
 */
#include "core/storage/file_secure_store.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcSecureStore)

namespace {
constexpr QFileDevice::Permissions userOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}

FileSecureStore::FileSecureStore(QString path, QString signInKey, std::shared_ptr<FileWriter> writer) :
    m_path(std::move(path)),
    m_signInKey(std::move(signInKey)),
    m_writer(std::move(writer))
{
}

void FileSecureStore::load()
{
    if (m_loaded)
        return;
    QFile file(m_path);
    if (!file.exists()) {
        m_loaded = true;
        return;
    }
    // m_loaded stays false when this throws, so the next call tries again. It also stops write()
    // from replacing an unread file with nothing but its own value.
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcSecureStore).noquote() << "SecureStore: the sign-in file cannot be read:" << file.errorString();
        throw SecureStoreError();
    }
    // A damaged file reads as empty: the user signs in again, which writes it anew.
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    // A value that is not a JSON string is kept as empty text.
    for (auto it = object.begin(); it != object.end(); ++it)
        m_values.insert(it.key(), it.value().toString());
    m_loaded = true;
}

void FileSecureStore::replaceWith(QHash<QString, QString> values)
{
    std::optional<QString> failure;
    if (values.isEmpty()) {
        failure = m_writer->remove(m_path);
    } else {
        QJsonObject object;
        for (auto it = values.begin(); it != values.end(); ++it)
            object.insert(it.key(), it.value());
        failure = m_writer->replace(m_path, QJsonDocument(object).toJson(QJsonDocument::Compact), userOnly);
    }
    if (failure) {
        qCWarning(lcSecureStore).noquote() << "SecureStore: the sign-in file cannot be written:" << *failure;
        throw SecureStoreError(*failure);
    }
    m_values = std::move(values);
}

QCoro::Task<std::optional<QString>> FileSecureStore::read(QString key)
{
    load();
    co_return m_values.contains(key) ? std::optional(m_values.value(key)) : std::nullopt;
}

QCoro::Task<void> FileSecureStore::write(QString key, QString value)
{
    load();
    QHash<QString, QString> values = m_values;
    values.insert(key, value);
    replaceWith(std::move(values));
    co_return;
}

QCoro::Task<void> FileSecureStore::remove(QString key)
{
    load();
    // Checked after load(), so keys known only from the file count. An absent key causes no write.
    if (!m_values.contains(key))
        co_return;
    QHash<QString, QString> values = m_values;
    if (!m_signInKey.isEmpty() && key == m_signInKey)
        values.clear();
    else
        values.remove(key);
    replaceWith(std::move(values));
    co_return;
}
