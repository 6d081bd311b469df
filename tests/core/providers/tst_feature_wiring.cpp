// Feature wiring: modules in the container, QML singletons through QML_FOREIGN wrappers,
// and two feature folders that both hold a list_controller.h (wiring/alpha, wiring/beta,
// registered into the QML module Ledrova.WiringTest by the generated registrations).
#include "core/providers/wiring/alpha/alpha_module.h"
#include "core/providers/wiring/beta/beta_module.h"
#include "support/test_environment.h"
#include "support/test_scope.h"

#include <QQmlEngine>

namespace {

// Writes its name to a shared log when it goes, so a test sees the order of destruction.
class LoggingAlphaModule : public AlphaModule
{
public:
    // Takes the log as a second argument, so the object is built by the test and handed to
    // setModule().
    LoggingAlphaModule(AppScope &scope, std::shared_ptr<QStringList> log) :
        AlphaModule(scope),
        m_log(std::move(log)) { }
    // Runs before the base class destructor, so the entry is written while the AlphaModule part
    // still exists.
    ~LoggingAlphaModule() override { m_log->append(QStringLiteral("alpha")); }

private:
    std::shared_ptr<QStringList> m_log;
};

class LoggingBetaModule : public BetaModule
{
public:
    // Has the constructor shape the container's modules share, so the log is assigned afterwards.
    // That must happen before the object goes, as the destructor writes through the pointer.
    explicit LoggingBetaModule(AppScope &scope) : BetaModule(scope) { }
    ~LoggingBetaModule() override { log->append(QStringLiteral("beta")); }
    std::shared_ptr<QStringList> log;
};

} // namespace

class TestFeatureWiring : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The same address on a second request shows that neither the module nor its controller is
    // made again. The title carries the test clock's fixed time.
    void moduleIsMadeOnceAtFirstUse()
    {
        TestScope test;
        AlphaModule &alpha = test.scope().module<AlphaModule>();
        QCOMPARE(&test.scope().module<AlphaModule>(), &alpha);
        QCOMPARE(&alpha.listController(), &alpha.listController());
        QCOMPARE(alpha.listController().title(), QStringLiteral("Alpha at 2026-12-13T14:05:00Z"));
        // The two module classes are unrelated, so their addresses compare only as void pointers.
        QVERIFY(static_cast<void *>(&test.scope().module<BetaModule>()) != static_cast<void *>(&alpha));
    }

    void testPutsItsOwnModuleInPlace()
    {
        TestScope test;
        auto log = std::make_shared<QStringList>();
        // Stored under AlphaModule although the object is a LoggingAlphaModule, so a request for
        // the base type finds the test's own object.
        auto &own = test.scope().setModule<AlphaModule>(std::make_unique<LoggingAlphaModule>(test.scope(), log));
        QCOMPARE(&test.scope().module<AlphaModule>(), &own);
    }

    void modulesGoNewestFirst()
    {
        // Declared outside the block, so it can still be read after the container and its modules
        // have gone.
        auto log = std::make_shared<QStringList>();
        {
            TestScope test;
            test.scope().setModule<AlphaModule>(std::make_unique<LoggingAlphaModule>(test.scope(), log));
            auto beta = std::make_unique<LoggingBetaModule>(test.scope());
            // Set before the move below, which leaves beta null.
            beta->log = log;
            test.scope().setModule<BetaModule>(std::move(beta));
        }
        // Alpha was put in first and beta second, so beta goes first.
        QCOMPARE(*log, QStringList({QStringLiteral("beta"), QStringLiteral("alpha")}));
    }

    void qmlSingletonsAreTheContainersObjects()
    {
        TestScope test;
        auto engine = test.makeEngine();
        std::unique_ptr<QObject> object =
            TestScope::createFromQml(*engine,
                                     "import QtQml\nimport Ledrova.WiringTest\nQtObject {\n"
                                     "  property QtObject alpha: AlphaListController\n"
                                     "  property QtObject beta: BetaListController\n"
                                     "  property string alphaTitle: AlphaListController.title\n"
                                     "  property int betaPageSize: BetaListController.pageSize\n}\n");
        QVERIFY(object);
        // Compares addresses: an equal title alone could come from another controller built at the
        // same clock time.
        QCOMPARE(object->property("alpha").value<QObject *>(), &test.scope().module<AlphaModule>().listController());
        QCOMPARE(object->property("beta").value<QObject *>(), &test.scope().module<BetaModule>().listController());
        QCOMPARE(object->property("alphaTitle").toString(), QStringLiteral("Alpha at 2026-12-13T14:05:00Z"));
        QCOMPARE(object->property("betaPageSize").toInt(), 20);
        // Default-constructible, yet QML took the container's controller from the wrapper,
        // and left it to the container.
        static_assert(std::is_default_constructible_v<AlphaListController>);
        // The QML object goes before the engine it belongs to. An engine deletes the singletons it
        // owns when it goes, so reading the title afterwards shows that this controller wasn't
        // among them.
        object.reset();
        engine.reset();
        QCOMPARE(test.scope().module<AlphaModule>().listController().title(),
                 QStringLiteral("Alpha at 2026-12-13T14:05:00Z"));
    }
};

LEDROVA_TEST_MAIN(TestFeatureWiring)
#include "tst_feature_wiring.moc"
