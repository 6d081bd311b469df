#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class LocaleNotifier;
class QQmlEngine;
class QTranslator;

// Puts the interface into the active language of a LocaleNotifier and keeps it there:
// installs the application's and Qt's translators, sets the application's layout
// direction and retranslates every added QML engine, at once on every change.
// Removing it undoes all of that.
class LanguageInstaller : public QObject
{
    Q_OBJECT

public:
    explicit LanguageInstaller(LocaleNotifier &locale, QObject *parent = nullptr);
    ~LanguageInstaller() override;

    // The engine's qsTr() bindings are refreshed on each change from now on.
    void addEngine(QQmlEngine *engine);

private:
    void install();
    void removeTranslators();

    LocaleNotifier &m_locale;
    QList<QPointer<QTranslator>> m_installed;
    QList<QPointer<QQmlEngine>> m_engines;
    Qt::LayoutDirection m_previousDirection;
};
