#pragma once

#include "core/providers/app_scope.h"
#include "core/providers/wiring/alpha/list_controller.h"
#include "core/utils/clock.h"

#include <memory>

// The test feature's objects in the container: scope.module<AlphaModule>().
class AlphaModule {
public:
    explicit AlphaModule(AppScope &scope) : m_scope(scope) { }
    virtual ~AlphaModule() = default;

    AlphaListController &listController()
    {
        if (!m_listController)
            m_listController = std::make_unique<AlphaListController>(
                QStringLiteral("Alpha at ") + m_scope.clock().now().toString(Qt::ISODate));
        return *m_listController;
    }

private:
    AppScope &m_scope;
    std::unique_ptr<AlphaListController> m_listController;
};
