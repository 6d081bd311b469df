/*
 * Replaces or deletes a file and returns a failure as text, with an empty optional for success.
 * replace() writes to a neighbour with ".new" added to the name, checks it, and only then renames
 * it over the target. A failure before that leaves the target as it was, and the new file is
 * removed.
 */
#include "core/storage/file_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {
std::filesystem::path nativePath(const QString &path)
{
    return std::filesystem::path(path.toStdU16String());
}

bool syncToDisk(QFile &file)
{
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0;
#else
    Q_UNUSED(file);
    return true;
#endif
}

// Writes the whole of `bytes` to the new file, or says why not.
std::optional<QString> writeWhole(QFile &file, const QByteArray &bytes, QFileDevice::Permissions permissions)
{
    // Unbuffered, so a short write shows at write() and not in a flush that nobody checks.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return file.errorString();
    // The mode is set before a byte is written; the rename keeps it.
    if (!file.setPermissions(permissions))
        return file.errorString();
    if (file.write(bytes) != bytes.size() || file.error() != QFileDevice::NoError)
        return file.error() == QFileDevice::NoError ? QStringLiteral("short write") : file.errorString();
    // On Unix this puts the bytes on disk before the rename, which might otherwise survive a power
    // cut while the contents did not.
    if (!syncToDisk(file))
        return QString::fromLocal8Bit(std::strerror(errno));
    file.close();
    if (QFileInfo(file.fileName()).size() != bytes.size())
        return QStringLiteral("short write");
    return std::nullopt;
}
} // namespace

std::optional<QString> FileWriter::replace(const QString &path, const QByteArray &bytes,
                                           QFileDevice::Permissions permissions)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("the folder %1 cannot be made").arg(folder);
    QFile file(path + QStringLiteral(".new"));
    std::optional<QString> failure = writeWhole(file, bytes, permissions);
    if (!failure) {
        std::error_code error;
        // QFile::rename() refuses when the target exists; this call replaces it.
        std::filesystem::rename(nativePath(file.fileName()), nativePath(path), error);
        if (error)
            failure = QString::fromStdString(error.message());
    }
    if (failure) {
        // writeWhole() can return with the file still open, and some platforms will not delete an
        // open file.
        file.close();
        QFile::remove(file.fileName());
    }
    return failure;
}

std::optional<QString> FileWriter::remove(const QString &path)
{
    QFile file(path);
    // A file that is already gone counts as removed.
    if (!file.exists() || file.remove())
        return std::nullopt;
    return file.errorString();
}
