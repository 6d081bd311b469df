#pragma once

#include "core/providers/qml_scope.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
Q_MOC_INCLUDE(<QQuickItem>)

class AppScope;
struct ShellDestination;

// A menu of the shell for QML: the sidebar's entries or the More screen's modules that the
// signed-in user may see, with their labels in the active language, recomputed at once when
// the profile or the language changes. Also what both menus do: open a page, sign out.
class ShellMenu : public QmlScoped
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY kindChanged)
    // Each entry: { path, label, iconName }.
    Q_PROPERTY(QVariantList entries READ entries NOTIFY entriesChanged)
    Q_PROPERTY(bool showsPosButton READ showsPosButton NOTIFY entriesChanged)
    Q_PROPERTY(QString userName READ userName NOTIFY entriesChanged)
    // "Logout" in the active language.
    Q_PROPERTY(QString signOutLabel READ signOutLabel NOTIFY entriesChanged)

public:
    enum Kind { Sidebar, MoreModules };
    Q_ENUM(Kind)

    explicit ShellMenu(QObject *parent = nullptr);
    ShellMenu(AppScope &scope, QObject *parent);

    Kind kind() const { return m_kind; }
    void setKind(Kind kind);
    QVariantList entries() const;
    bool showsPosButton() const;
    QString userName() const;
    QString signOutLabel() const;

    // Replaces the current page of the shell.
    Q_INVOKABLE void open(const QString &path);
    // The sign-out confirmation over `context`, then the sign-out.
    Q_INVOKABLE void signOut(QQuickItem *context);

Q_SIGNALS:
    void kindChanged();
    void entriesChanged();

private:
    void begin() override;

    Kind m_kind = Sidebar;
};
