#include "features/scanner/scanner_module.h"

ScannerModule::ScannerModule(AppScope &) { }

ScannerModule::~ScannerModule() = default;
