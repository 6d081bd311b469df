#include "features/scanner/providers/camera_setting.h"

#include "core/providers/app_scope.h"
#include "core/storage/preferences.h"
#include "devices/camera/camera_source.h"
#include "features/scanner/providers/scanner_page_controller.h"
#include "features/scanner/scanner_module.h"

CameraSetting::CameraSetting(QObject *parent) : QObject(parent)
{
    if (CameraSource *camera = AppScope::instance().module<ScannerModule>().camera()) {
        for (const CameraInfo &info : camera->cameras()) {
            m_cameraIds.append(info.id);
            m_names.append(info.name);
        }
    }
}

QStringList CameraSetting::choices() const
{
    return QStringList{tr("First Camera")} + m_names;
}

int CameraSetting::currentIndex() const
{
    const QString stored = AppScope::instance().preferences().text(ScannerPageController::cameraKey);
    return stored.isEmpty() ? 0 : int(m_cameraIds.indexOf(stored)) + 1;
}

void CameraSetting::choose(int index)
{
    Preferences &preferences = AppScope::instance().preferences();
    if (index <= 0 || index > m_cameraIds.size())
        preferences.remove(ScannerPageController::cameraKey);
    else
        preferences.setText(ScannerPageController::cameraKey, m_cameraIds.at(index - 1));
    Q_EMIT changed();
}
