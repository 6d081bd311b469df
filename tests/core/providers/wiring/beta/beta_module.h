#pragma once

#include "core/providers/app_scope.h"
#include "core/providers/wiring/beta/list_controller.h"
#include "core/utils/clock.h"

#include <memory>

// The test feature's objects in the container: scope.module<BetaModule>().
class BetaModule {
public:
    explicit BetaModule(AppScope &scope) : m_scope(scope) { }
    virtual ~BetaModule() = default;

    BetaListController &listController()
    {
        if (!m_listController)
            m_listController = std::make_unique<BetaListController>(
                QStringLiteral("Beta at ") + m_scope.clock().now().toString(Qt::ISODate));
        return *m_listController;
    }

private:
    AppScope &m_scope;
    std::unique_ptr<BetaListController> m_listController;
};
