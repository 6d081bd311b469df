#pragma once

#include <memory>

class AppScope;
class FilePicker;
class ShareSheet;

// The platform's file picker and share sheet in the container; a test puts fakes in place.
class PlatformFilesModule
{
public:
    explicit PlatformFilesModule(AppScope &scope);
    PlatformFilesModule(std::unique_ptr<FilePicker> picker, std::unique_ptr<ShareSheet> shareSheet);
    ~PlatformFilesModule();

    FilePicker &filePicker() { return *m_picker; }
    ShareSheet &shareSheet() { return *m_shareSheet; }

private:
    std::unique_ptr<FilePicker> m_picker;
    std::unique_ptr<ShareSheet> m_shareSheet;
};
