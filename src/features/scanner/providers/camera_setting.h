#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class CameraSource;

// The settings' camera choice for the scanner page: "First Camera", then each camera of
// this computer by name. The choice is stored at once; the first entry stores none.
class CameraSetting : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList choices READ choices NOTIFY changed)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY changed)
    Q_PROPERTY(bool hasCamera READ hasCamera NOTIFY changed)

public:
    explicit CameraSetting(QObject *parent = nullptr);

    QStringList choices() const;
    // The stored camera's place in choices(); 0 when none is stored or it is gone.
    int currentIndex() const;
    bool hasCamera() const { return !m_cameraIds.isEmpty(); }
    Q_INVOKABLE void choose(int index);

Q_SIGNALS:
    void changed();

private:
    QStringList m_cameraIds;
    QStringList m_names;
};
