/*
 * Distributes one set of devices: receipts and settings get the same printer and Bluetooth search,
 * and the point of sale gets the drawer.
 */
#include "features/pos/printing_devices.h"

#include "core/providers/app_scope.h"
#include "features/pos/pos_module.h"
#include "features/receipts/receipts_module.h"
#include "features/settings/settings_module.h"

void handPrintingDevices(AppScope &scope, const PrintingDevices &devices)
{
    scope.module<ReceiptsModule>().setPrinting(devices.printer, devices.bluetoothSearch);
    scope.module<SettingsModule>().setPrinting(devices.printer, devices.bluetoothSearch);
    scope.module<PosModule>().setCashDrawer(devices.cashDrawer);
}
