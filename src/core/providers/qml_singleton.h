#pragma once

#include <QJSEngine>

// What a QML singleton's create() returns for an object the container owns: the same
// instance to every engine, never deleted by QML.
template <typename T> T *qmlSingletonFromScope(T &object)
{
    QJSEngine::setObjectOwnership(&object, QJSEngine::CppOwnership);
    return &object;
}
