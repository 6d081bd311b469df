#pragma once

#include "core/startup/root_listeners.h"

#include <QObject>
#include <QSize>
#include <QUrl>

#include <memory>

class AppScope;
class QQmlApplicationEngine;

// The root of the user interface: the QML engine and the window made from Main.qml (or
// another window file, for the component gallery), and the root's listeners, started once
// on the first event-loop turn after the window exists.
class RootApplication : public QObject
{
    Q_OBJECT

public:
    explicit RootApplication(AppScope &scope, QObject *parent = nullptr);
    ~RootApplication() override;

    static QUrl mainWindowUrl();
    static QUrl galleryWindowUrl();

    // Creates the window (of `size` when given); false when the QML failed to load.
    bool start(const QUrl &windowUrl = mainWindowUrl(), QSize size = {});

    QQmlApplicationEngine &engine() { return *m_engine; }
    QObject *window() const;
    const RootListeners &listeners() const { return m_listeners; }

private:
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    RootListeners m_listeners;
};
