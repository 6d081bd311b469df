#include "test_scope.h"

#include <QQmlEngine>

TestScope::TestScope(QDateTime now) : m_clock(std::make_shared<FixedClock>(std::move(now)))
{
    Q_ASSERT(m_dir.isValid());
    m_scope = std::make_unique<AppScope>(AppScopeOptions{documentsDir(), configDir(), m_clock, m_connectivity});
}

TestScope::~TestScope() = default;

std::unique_ptr<QQmlEngine> TestScope::makeEngine()
{
    auto engine = std::make_unique<QQmlEngine>();
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    return engine;
}
