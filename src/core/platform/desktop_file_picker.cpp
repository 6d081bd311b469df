/*
 * Turns a dialog shown by a screen into an awaited result: pickFile() asks for the dialog and
 * stays suspended until accept() or cancel() emits dialogClosed().
 */
#include "core/platform/desktop_file_picker.h"

#include <QFileInfo>
#include <qcoro/qcorosignal.h>

QCoro::Task<std::optional<PickedFile>> DesktopFilePicker::pickFile(QString extension)
{
    // Listening starts before the request goes out, so an answer given directly inside a handler
    // of dialogRequested() is not missed.
    auto closed = qCoro(this, &DesktopFilePicker::dialogClosed);
    Q_EMIT dialogRequested(extension);
    const QUrl file = co_await std::move(closed);
    // The empty URL from cancel() is not a local file, and neither is a remote one: both give
    // none.
    if (!file.isLocalFile())
        co_return std::nullopt;
    const QString path = file.toLocalFile();
    co_return PickedFile{path, QFileInfo(path).fileName()};
}

void DesktopFilePicker::accept(const QUrl &file)
{
    Q_EMIT dialogClosed(file);
}

void DesktopFilePicker::cancel()
{
    Q_EMIT dialogClosed(QUrl());
}
