/*
 * Makes the shift repository and controller on first request and returns the same two objects from
 * then on. Asking for the controller makes the repository as well, since the controller holds a
 * reference to it.
 */
#include "features/shift/shift_module.h"

#include "core/auth/current_user_profile_notifier.h"
#include "core/documents/document_kinds.h"
#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/utils/device_info.h"
#include "features/receipts/printing/print_service.h"
#include "features/receipts/receipts_module.h"
#include "features/settings/providers/printer_settings.h"
#include "features/settings/settings_module.h"
#include "features/shift/data/shift_repository.h"
#include "features/shift/providers/shift_controller.h"
#include "features/vouchers/data/voucher_kind.h"

ShiftModule::ShiftModule(AppScope &scope) : m_scope(scope) { }

// Defined here, where both types are complete, as unique_ptr needs that to delete them. The
// controller is declared last and so goes first, before the repository it refers to.
ShiftModule::~ShiftModule() = default;

ShiftRepository &ShiftModule::repository()
{
    if (!m_repository)
        m_repository = std::make_unique<ShiftRepository>(m_scope.appDatabase(), m_scope.syncQueueDao(),
                                                         m_scope.documents().writer(voucherkind::entityType),
                                                         m_scope.sharedClock(), DeviceInfo::deviceId());
    return *m_repository;
}

ShiftController &ShiftModule::controller()
{
    // Later calls skip the arguments too, so the services are gathered just once.
    if (!m_controller)
        m_controller = std::make_unique<ShiftController>(
            repository(), m_scope.currentUserProfile(), m_scope.locale(), m_scope.preferences(),
            m_scope.module<ReceiptsModule>().printService().thermal(),
            m_scope.module<SettingsModule>().printerSettings(), m_scope.module<SettingsModule>().receiptSettings());
    return *m_controller;
}
