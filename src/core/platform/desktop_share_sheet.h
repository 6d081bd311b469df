#pragma once

#include "core/platform/share_sheet.h"

// The desktop's sharing: the file's folder opened in the file manager, where the user takes
// the file on.
class DesktopShareSheet final : public ShareSheet
{
public:
    QCoro::Task<> share(QString path) override;
};
