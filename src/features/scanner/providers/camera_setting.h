#pragma once

#include "core/providers/qml_scope.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class CameraSource;
class Preferences;

// The settings' camera choice for the scanner page: "First Camera", then each camera of
// this computer by name. The choice is stored at once; the first entry stores none.
class CameraSetting : public QmlScoped
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList choices READ choices NOTIFY changed)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY changed)
    Q_PROPERTY(bool hasCamera READ hasCamera NOTIFY changed)

public:
    // Made by QML: the camera and preferences of its engine's container, once QML begins it.
    explicit CameraSetting(QObject *parent = nullptr);
    // `camera` null: none.
    CameraSetting(CameraSource *camera, Preferences &preferences, QObject *parent = nullptr);

    QStringList choices() const;
    // The stored camera's place in choices(); 0 when none is stored or it is gone.
    int currentIndex() const;
    bool hasCamera() const { return !m_cameraIds.isEmpty(); }
    Q_INVOKABLE void choose(int index);

Q_SIGNALS:
    void changed();

private:
    void begin() override;
    void list(CameraSource *camera);

    Preferences *m_preferences = nullptr;
    QStringList m_cameraIds;
    QStringList m_names;
};
