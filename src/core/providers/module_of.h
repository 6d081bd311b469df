#pragma once

#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"

// A feature module an object a screen owns works with: the one the C++ code that made the object
// gave, else that of the container handed to the QML engine that made it, known once QML has
// begun making it (so never asked for in the constructor of an object QML makes).
template <typename M> class ModuleOf
{
public:
    ModuleOf() = default;
    // Implicit: a module passes where one is asked for.
    ModuleOf(M &given) : m_module(&given) { }
    // `module` as `owner` keeps it.
    ModuleOf(ModuleOf module, const QObject *owner) : m_owner(owner), m_module(module.m_module) { }

    M &get() const
    {
        if (!m_module)
            m_module = &qmlscope::of(m_owner).template module<M>();
        return *m_module;
    }
    M *operator->() const { return &get(); }
    // Asked in the owner's constructor: the C++ code that made the owner gave the module (else
    // it is known only once QML has begun making the owner).
    bool given() const { return m_module != nullptr; }

private:
    const QObject *m_owner = nullptr;
    mutable M *m_module = nullptr;
};
