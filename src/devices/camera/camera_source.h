#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QVideoSink;

// One camera of this computer: the id a choice is stored by and the name shown.
struct CameraInfo
{
    QString id;
    QString name;
};

// Where the scanner page's pictures come from: the computer's camera, or in tests pictures
// played in turn. It shows into the page's video sink, whose frames the page reads.
class CameraSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The cameras there are now, the system's default first; empty: no camera.
    virtual QList<CameraInfo> cameras() const = 0;
    // Starts the camera with this id (empty or gone: the first) sending its frames into
    // `sink`, stopping one started before; false when there is no camera.
    virtual bool start(const QString &cameraId, QVideoSink *sink) = 0;
    virtual void stop() = 0;

Q_SIGNALS:
    // The started camera cannot be used: access was refused, or it failed.
    void failed();
};
