#pragma once

class AppScope;
class CameraSource;

// The scanner feature's objects in the container.
class ScannerModule
{
public:
    // `camera` outlives the module; null: no camera.
    explicit ScannerModule(AppScope &scope, CameraSource *camera = nullptr);
    ~ScannerModule();

    CameraSource *camera() const { return m_camera; }

private:
    CameraSource *m_camera;
};
