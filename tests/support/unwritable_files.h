#pragma once

#include "core/storage/file_writer.h"

#include <csignal>
#include <sys/resource.h>

// A writer over the disk that fails while `failing` is set, as in a read-only folder: no
// file can be made, replaced or removed there. (A folder made read-only with chmod does not
// stop root, who runs the tests in CI.)
class FailingFileWriter final : public FileWriter
{
public:
    static inline const QString reason = QStringLiteral("Read-only file system");

    std::optional<QString> replace(const QString &path, const QByteArray &bytes,
                                   QFileDevice::Permissions permissions) override
    {
        if (failing)
            return reason;
        return FileWriter::replace(path, bytes, permissions);
    }
    std::optional<QString> remove(const QString &path) override
    {
        if (failing)
            return reason;
        return FileWriter::remove(path);
    }

    bool failing = false;
};

// While it lives, no file of the process grows past `bytes`: a write beyond fails as on a
// full disk (RLIMIT_FSIZE, which holds for root too). Keep it to the one write under test:
// the database and the test's own log files are held too.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limited = m_previous;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousSignal);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_previous{};
    void (*m_previousSignal)(int) = nullptr;
};
