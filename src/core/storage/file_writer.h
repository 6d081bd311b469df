#pragma once

#include <QFileDevice>
#include <QString>

#include <optional>

// Writes the small files kept beside the database (the sign-in, the settings) whole or not
// at all: the bytes go to a new file in the same folder, are checked and synced, and that
// file is renamed over the old one, so a full disk or a read-only folder leaves the old file
// as it was. (QSaveFile does not do: a short write on a full disk still commits.) A test
// hands its store a writer that fails.
class FileWriter
{
public:
    virtual ~FileWriter() = default;

    // Nothing when the file now holds `bytes`, else why not, in the system's words.
    virtual std::optional<QString> replace(const QString &path, const QByteArray &bytes,
                                           QFileDevice::Permissions permissions);
    // Nothing when the file is gone (or was never there).
    virtual std::optional<QString> remove(const QString &path);
};
