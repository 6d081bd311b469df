#include "features/scanner/scanner_module.h"

#include "core/providers/app_scope.h"
#include "features/pos/pos_module.h"
#include "features/scanner/data/scanner_service.h"

ScannerModule::ScannerModule(AppScope &scope) : m_scope(scope) { }

ScannerModule::~ScannerModule() = default;

ScannerService &ScannerModule::service()
{
    if (!m_service)
        m_service = std::make_unique<ScannerService>(m_scope.module<PosModule>().repository());
    return *m_service;
}
