/*
 * Shares a file by opening the folder that holds it; when the desktop refuses, the awaiting caller
 * gets an exception with a text in both languages.
 */
#include "core/platform/desktop_share_sheet.h"

#include "core/utils/app_error.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {

class FolderNotOpened : public AppError
{
public:
    FolderNotOpened() :
        AppError(QStringLiteral("The file's folder could not be opened"), QStringLiteral("تعذر فتح مجلد الملف"))
    {
    }
};

} // namespace

QCoro::Task<> DesktopShareSheet::share(QString path)
{
    // For "/data/out/x.csv" this opens "/data/out"; a relative path is resolved against the
    // working directory first.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath())))
        throw FolderNotOpened();
    co_return;
}
