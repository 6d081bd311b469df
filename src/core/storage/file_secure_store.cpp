#include "core/storage/file_secure_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSaveFile>

Q_DECLARE_LOGGING_CATEGORY(lcSecureStore)

namespace {
constexpr QFileDevice::Permissions userOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}

FileSecureStore::FileSecureStore(QString path, QString signInKey) :
    m_path(std::move(path)),
    m_signInKey(std::move(signInKey))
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
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcSecureStore).noquote() << "SecureStore: the sign-in file cannot be read:" << file.errorString();
        throw SecureStoreError();
    }
    // A damaged file reads as empty: the user signs in again, which writes it anew.
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = object.begin(); it != object.end(); ++it)
        m_values.insert(it.key(), it.value().toString());
    m_loaded = true;
}

void FileSecureStore::replaceWith(QHash<QString, QString> values)
{
    if (values.isEmpty()) {
        if (QFile::exists(m_path) && !QFile::remove(m_path))
            throw SecureStoreError();
        m_values.clear();
        return;
    }
    QJsonObject object;
    for (auto it = values.begin(); it != values.end(); ++it)
        object.insert(it.key(), it.value());
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile file(m_path);
    // The temporary file gets the user-only mode before a byte is written; the rename keeps it.
    const bool saved = file.open(QIODevice::WriteOnly) && file.setPermissions(userOnly)
        && file.write(QJsonDocument(object).toJson(QJsonDocument::Compact)) >= 0 && file.commit();
    if (!saved) {
        qCWarning(lcSecureStore).noquote() << "SecureStore: the sign-in file cannot be written:" << file.errorString();
        throw SecureStoreError();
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
