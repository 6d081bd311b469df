#pragma once

#include "core/platform/file_picker.h"

// The desktop's file picker: the shown screen's file dialog, opened on request.
class DesktopFilePicker final : public FilePicker
{
    Q_OBJECT

public:
    using FilePicker::FilePicker;

    QCoro::Task<std::optional<PickedFile>> pickFile(QString extension) override;
    void accept(const QUrl &file) override;
    void cancel() override;

Q_SIGNALS:
    // Empty when cancelled.
    void dialogClosed(const QUrl &file);
};
