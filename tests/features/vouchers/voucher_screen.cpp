/*
 * Opens the root window at a voucher screen on construction and closes it on destruction.
 */
#include "voucher_screen.h"

VoucherScreen::VoucherScreen(AppScope &scope, const QString &location, const QString &screenName,
                             const QString &language, QSize size)
{
    open(scope, language, size, location, screenName);
}

VoucherScreen::~VoucherScreen()
{
    close();
}
