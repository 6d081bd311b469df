#pragma once

#include "core/providers/wiring/beta/list_controller.h"

class AppScope;

// The second test feature's objects in the container: scope.module<BetaModule>().
class BetaModule
{
public:
    explicit BetaModule(AppScope &) { }
    virtual ~BetaModule() = default;

    BetaListController &listController() { return m_listController; }

private:
    BetaListController m_listController;
};
