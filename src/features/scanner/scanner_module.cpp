/*
 * Holds the camera pointer it is given and never deletes it.
 */
#include "features/scanner/scanner_module.h"

ScannerModule::ScannerModule(AppScope &, CameraSource *camera) : m_camera(camera) { }

ScannerModule::~ScannerModule() = default;
