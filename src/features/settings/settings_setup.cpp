// What the settings feature registers with the container (see app/feature_setups.h).

#include "core/auth/current_user_profile_notifier.h"
#include "core/providers/app_scope.h"
#include "features/settings/providers/receipt_settings.h"
#include "features/settings/settings_module.h"

void setUpSettings(AppScope &scope)
{
    // The receipt names the shop as the tenant is named until the shop names itself.
    scope.addProfileHook([](AppScope &hooked) -> QCoro::Task<> {
        if (const std::optional<QString> &company = hooked.currentUserProfile().profile().companyName)
            hooked.module<SettingsModule>().receiptSettings().offerCompanyName(*company);
        co_return;
    });
}
