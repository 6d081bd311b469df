#pragma once

#include "core/platform/file_picker.h"
#include "core/platform/platform_files_module.h"
#include "core/platform/share_sheet.h"

#include <QStringList>

#include <memory>

// A file picker that answers at once with the file a test set (none: a cancel).
class FakeFilePicker final : public FilePicker
{
public:
    std::optional<PickedFile> answer;
    int asked = 0;

    QCoro::Task<std::optional<PickedFile>> pickFile(QString) override
    {
        ++asked;
        co_return answer;
    }
};

// A share sheet that keeps the paths it was given.
class FakeShareSheet final : public ShareSheet
{
public:
    QStringList shared;

    QCoro::Task<> share(QString path) override
    {
        shared.append(path);
        co_return;
    }
};

// Both fakes in the container in place of the desktop's.
struct FakePlatformFiles
{
    FakeFilePicker *picker;
    FakeShareSheet *shareSheet;

    explicit FakePlatformFiles(AppScope &scope)
    {
        auto ownPicker = std::make_unique<FakeFilePicker>();
        auto ownShare = std::make_unique<FakeShareSheet>();
        picker = ownPicker.get();
        shareSheet = ownShare.get();
        scope.setModule(std::make_unique<PlatformFilesModule>(std::move(ownPicker), std::move(ownShare)));
    }
};
