#include "test_scope.h"

#include <QQmlEngine>

TestScope::TestScope(QDateTime now) : TestScope([&now] {
    TestScopeOptions options;
    options.now = std::move(now);
    return options;
}())
{
}

TestScope::TestScope(TestScopeOptions options) :
    m_clock(std::make_shared<FixedClock>(std::move(options.now))),
    m_secureStore(std::make_shared<InMemorySecureStore>()),
    m_timers(std::make_shared<ManualTimerSource>(m_clock))
{
    Q_ASSERT(m_dir.isValid());
    m_scope = std::make_unique<AppScope>(AppScopeOptions{.documentsDir = documentsDir(),
                                                         .configDir = configDir(),
                                                         .clock = m_clock,
                                                         .secureStore = m_secureStore,
                                                         .deployment = std::move(options.deployment),
                                                         .httpTiming = std::move(options.httpTiming),
                                                         .connectivitySource = m_connectivity,
                                                         .timers = m_timers});
}

TestScope::~TestScope() = default;

std::unique_ptr<QQmlEngine> TestScope::makeEngine()
{
    auto engine = std::make_unique<QQmlEngine>();
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    return engine;
}
