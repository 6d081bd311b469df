/*
 * Offers the cameras as a list whose first entry stands for no stored choice, and translates
 * between list places and stored camera ids. The choice itself lives only in the preferences and
 * is read again at each currentIndex().
 */
#include "features/scanner/providers/camera_setting.h"

#include "core/providers/app_scope.h"
#include "core/storage/preferences.h"
#include "devices/camera/camera_source.h"
#include "features/scanner/providers/scanner_page_controller.h"
#include "features/scanner/scanner_module.h"

CameraSetting::CameraSetting(QObject *parent) : QmlScoped(parent) { }

CameraSetting::CameraSetting(CameraSource *camera, Preferences &preferences, QObject *parent) :
    QmlScoped(parent),
    m_preferences(&preferences)
{
    list(camera);
}

void CameraSetting::begin()
{
    m_preferences = &scope().preferences();
    list(scope().module<ScannerModule>().camera());
}

void CameraSetting::list(CameraSource *camera)
{
    if (!camera)
        return;
    // Both lists grow together, so one position means the same camera in each.
    for (const CameraInfo &info : camera->cameras()) {
        m_cameraIds.append(info.id);
        m_names.append(info.name);
    }
}

QStringList CameraSetting::choices() const
{
    return QStringList{tr("First Camera")} + m_names;
}

int CameraSetting::currentIndex() const
{
    const QString stored = m_preferences->text(ScannerPageController::cameraKey);
    // The added 1 skips the first entry: the second camera, at 1, shows at 2. An id no longer
    // listed gives -1 and so lands on 0.
    return stored.isEmpty() ? 0 : int(m_cameraIds.indexOf(stored)) + 1;
}

void CameraSetting::choose(int index)
{
    Preferences &preferences = *m_preferences;
    // With two cameras, 2 stores the id at position 1, while 0, -1 or 3 removes the stored id.
    if (index <= 0 || index > m_cameraIds.size())
        preferences.remove(ScannerPageController::cameraKey);
    else
        preferences.setText(ScannerPageController::cameraKey, m_cameraIds.at(index - 1));
    Q_EMIT changed();
}
