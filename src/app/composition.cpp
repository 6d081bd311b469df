/*
 * Assembles the container with the features that need counter devices. Each such module is
 * registered with a factory that adds its device to the scope, and setUpFeatures then runs on the
 * finished set before the container is returned.
 */
#include "app/composition.h"

#include "app/application_scope.h"
#include "app/feature_manifests.h"
#include "app/feature_setups.h"
#include "features/pos/pos_module.h"
#include "features/products/products_module.h"
#include "features/receipts/receipts_module.h"
#include "features/scanner/scanner_module.h"
#include "features/settings/settings_module.h"

std::unique_ptr<AppScope> composeApplication(AppScopeOptions options, CounterDevices devices)
{
    auto scope = std::make_unique<ApplicationScope>(std::move(options), featureManifests());
    // The scan input and the camera are captured as raw pointers, so the caller must keep both
    // alive longer than the returned scope.
    scope->makeModuleWith<ProductsModule>(
        [input = devices.scanInput](AppScope &s) { return std::make_unique<ProductsModule>(s, input); });
    scope->makeModuleWith<ScannerModule>(
        [camera = devices.camera](AppScope &s) { return std::make_unique<ScannerModule>(s, camera); });
    // Receipts and settings receive the same printer and search objects, held by shared pointers,
    // so both features act on one printer.
    scope->makeModuleWith<ReceiptsModule>([printer = devices.printer, search = devices.bluetoothSearch](AppScope &s) {
        return std::make_unique<ReceiptsModule>(s, printer, search);
    });
    scope->makeModuleWith<SettingsModule>([printer = devices.printer, search = devices.bluetoothSearch](AppScope &s) {
        return std::make_unique<SettingsModule>(s, printer, search);
    });
    scope->makeModuleWith<PosModule>(
        [drawer = devices.cashDrawer](AppScope &s) { return std::make_unique<PosModule>(s, drawer); });
    setUpFeatures(*scope);
    return scope;
}
