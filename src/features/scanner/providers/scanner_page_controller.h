#pragma once

#include <QObject>
#include <QPointer>
#include <QVideoSink>
#include <QtQml/qqmlregistration.h>

class CameraSource;
class FrameReader;

// The scanner page's camera: it shows the chosen camera (the first when none is chosen or
// the chosen one is gone) in the page's video output and reads its frames; the first code
// read is told (codeRead), for the page to hand back to its opener. Without a camera, or
// when the camera fails or its access is refused, `cameraShown` is false and the page says
// it cannot scan. The camera stops while the application is not active.
class ScannerPageController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The page's video output's sink: the camera starts once it is given.
    Q_PROPERTY(QVideoSink *videoSink READ videoSink WRITE setVideoSink NOTIFY videoSinkChanged)
    Q_PROPERTY(bool cameraShown READ cameraShown NOTIFY cameraShownChanged)

public:
    // The preference that holds the chosen camera's id.
    static inline const QString cameraKey = QStringLiteral("scanner_camera");

    explicit ScannerPageController(QObject *parent = nullptr);
    ~ScannerPageController() override;

    QVideoSink *videoSink() const { return m_sink; }
    void setVideoSink(QVideoSink *sink);
    bool cameraShown() const { return m_shown; }

Q_SIGNALS:
    void videoSinkChanged();
    void cameraShownChanged();
    void codeRead(const QString &code);

private:
    void start();
    void stop();
    void setShown(bool shown);

    QPointer<CameraSource> m_camera;
    QPointer<QVideoSink> m_sink;
    FrameReader *m_reader;
    bool m_shown;
    bool m_started = false;
    bool m_told = false;
};
