#pragma once

#include "support/root_window.h"

class AppScope;

// The root window at a voucher screen, open while it lives, and the steps the voucher
// screen tests drive it with.
class VoucherScreen : public RootWindow
{
public:
    VoucherScreen(AppScope &scope, const QString &location, const QString &screenName, const QString &language,
                  QSize size);
    ~VoucherScreen();

    template <typename T> T *controller() const { return screen()->findChild<T *>(); }
};
