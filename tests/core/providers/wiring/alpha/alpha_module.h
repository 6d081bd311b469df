#pragma once

#include "core/providers/wiring/alpha/list_controller.h"

#include <memory>

class AppScope;

// The test feature's objects in the container: scope.module<AlphaModule>(). Each is made
// at first use from the container's objects.
class AlphaModule
{
public:
    explicit AlphaModule(AppScope &scope);
    virtual ~AlphaModule();

    AlphaListController &listController();

private:
    AppScope &m_scope;
    std::unique_ptr<AlphaListController> m_listController;
};
