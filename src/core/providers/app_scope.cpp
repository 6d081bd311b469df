/*
 * Keeps the modules and their makers in lists searched by type key, and takes the modules down in
 * reverse order of creation.
 */
#include "core/providers/app_scope.h"

AppScope::AppScope(QObject *parent) : QObject(parent) { }

AppScope::~AppScope()
{
    // Finds an empty list when the derived container has already called it.
    destroyModules();
}

void AppScope::destroyModules()
{
    // Popped one by one because clearing a vector promises no order: A, B, C go as C, B, A.
    while (!m_modules.empty())
        m_modules.pop_back();
}

void *AppScope::findModule(const void *key) const
{
    for (const ModuleSlot &slot : m_modules)
        if (slot.key == key)
            return slot.module.get();
    return nullptr;
}

const AppScope::ModuleMaker *AppScope::findMaker(const void *key) const
{
    for (const MakerSlot &slot : m_makers)
        if (slot.key == key)
            return &slot.make;
    return nullptr;
}
