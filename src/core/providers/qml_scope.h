#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <exception>

class AppScope;
class QJSEngine;
class QQmlEngine;

// The container a QML engine's objects are given: the code that makes an engine hands it its
// container, and the engine's singletons (create()) and the objects it makes read it back here.
namespace qmlscope {

void hand(QQmlEngine &engine, AppScope &scope);
// The container handed to `engine`; asserts that one was.
AppScope &of(QJSEngine *engine);
// The container of the engine that made `object`; asserts that a QML engine made it.
AppScope &of(const QObject *object);

// The container handed to the engine that made `object`; null when none did.
AppScope *find(const QObject *object);

} // namespace qmlscope

// The container of an object a screen owns: the one the C++ code that made it gave, else the
// one handed to the QML engine that made it. QML has begun making an object only after its
// constructor, so the constructor of an object QML makes never asks for it.
class ScopeOf
{
public:
    explicit ScopeOf(const QObject *owner, AppScope *given = nullptr) : m_owner(owner), m_scope(given) { }
    // None yet: the engine's, once an owner keeps it.
    ScopeOf() : ScopeOf(nullptr) { }
    // Implicit: a container passes where one is asked for.
    ScopeOf(AppScope &given) : ScopeOf(nullptr, &given) { }
    // `scope` as `owner` keeps it.
    ScopeOf(const ScopeOf &scope, const QObject *owner) : ScopeOf(owner, scope.m_scope) { }

    AppScope &get() const;
    AppScope *operator->() const { return &get(); }
    AppScope &operator*() const { return get(); }
    // Null when neither gave one (an object made by C++ code that gave none).
    AppScope *find() const;
    // An error's text in the screen's language (English when no container is found).
    QString errorText(const std::exception &error) const;

private:
    const QObject *m_owner;
    mutable AppScope *m_scope;
};

// The base of an object a screen owns that works in the container: the C++ code that makes it
// may give the container; for an object QML makes, it is the one handed to its engine, known once
// QML has begun making the object (classBegin, before any of its properties are set).
class QmlScoped : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_INTERFACES(QQmlParserStatus)

public:
    void classBegin() override { begin(); }
    void componentComplete() override { }

protected:
    explicit QmlScoped(QObject *parent = nullptr, AppScope *scope = nullptr) : QObject(parent), m_scope(this, scope) { }

    // What the object sets up in the container as it is made; a constructor given the container
    // calls it itself.
    virtual void begin() { }
    AppScope &scope() const { return m_scope.get(); }
    const ScopeOf &scopeOf() const { return m_scope; }

private:
    ScopeOf m_scope;
};
