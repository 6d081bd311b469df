/*
 * Owns the picker and the share sheet, the desktop's own unless the caller passes others.
 */
#include "core/platform/platform_files_module.h"

#include "core/platform/desktop_file_picker.h"
#include "core/platform/desktop_share_sheet.h"

PlatformFilesModule::PlatformFilesModule(AppScope &) :
    PlatformFilesModule(std::make_unique<DesktopFilePicker>(), std::make_unique<DesktopShareSheet>())
{
}

PlatformFilesModule::PlatformFilesModule(std::unique_ptr<FilePicker> picker, std::unique_ptr<ShareSheet> shareSheet) :
    m_picker(std::move(picker)),
    m_shareSheet(std::move(shareSheet))
{
}

// Defined here because deleting through unique_ptr needs the complete types, which the header only
// declares.
PlatformFilesModule::~PlatformFilesModule() = default;
