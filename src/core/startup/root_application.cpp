/*
 * Sets up a QML engine and loads one window file into it. The constructor gives the engine its
 * import path, the scope and the language installer before start() loads any QML that may need
 * them. start() then checks for a root object, sizes the window and queues the listeners.
 */
#include "core/startup/root_application.h"

#include "core/l10n/language_installer.h"
#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"
#include "core/router/router.h"

#include <QLoggingCategory>
#include <QQmlApplicationEngine>
#include <QTimer>
#include <QWindow>

Q_LOGGING_CATEGORY(lcRootApplication, "ledrova.rootapplication")

RootApplication::RootApplication(AppScope &scope, QObject *parent) :
    QObject(parent),
    m_engine(std::make_unique<QQmlApplicationEngine>()),
    m_listeners(scope)
{
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    qmlscope::hand(*m_engine, scope);
    scope.languageInstaller().addEngine(m_engine.get());
}

// Defined here because unique_ptr needs the complete engine type to delete it.
RootApplication::~RootApplication() = default;

QUrl RootApplication::mainWindowUrl()
{
    return Router::moduleUrl(QStringLiteral("app/Main.qml"));
}

QUrl RootApplication::galleryWindowUrl()
{
    return Router::moduleUrl(QStringLiteral("shared/gallery/GalleryWindow.qml"));
}

bool RootApplication::start(const QUrl &windowUrl, QSize size)
{
    m_engine->load(windowUrl);
    // load() returns nothing, so an empty root list is the sign of failure.
    if (m_engine->rootObjects().isEmpty()) {
        qCCritical(lcRootApplication).noquote()
            << "RootApplication: the window could not be made from" << windowUrl.toString();
        return false;
    }
    // A default QSize is -1 by -1, hence invalid, and leaves the window's size alone.
    if (auto *window = qobject_cast<QWindow *>(this->window()); window && size.isValid())
        window->resize(size);
    QTimer::singleShot(0, this, [this] { m_listeners.start(); });
    return true;
}

QObject *RootApplication::window() const
{
    const QList<QObject *> roots = m_engine->rootObjects();
    return roots.isEmpty() ? nullptr : roots.first();
}
