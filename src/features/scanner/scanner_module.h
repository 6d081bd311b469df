#pragma once

class AppScope;
class CameraSource;

// The scanner feature's objects in the container. The camera is handed over when the
// application is put together; none (no camera) until then.
class ScannerModule
{
public:
    explicit ScannerModule(AppScope &scope);
    ~ScannerModule();

    CameraSource *camera() const { return m_camera; }
    void setCamera(CameraSource *camera) { m_camera = camera; }

private:
    CameraSource *m_camera = nullptr;
};
