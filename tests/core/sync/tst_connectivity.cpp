/*
 * Checks how lists of connection kinds become one answer, online or offline, at three levels: a
 * question put to the monitor, the monitor's stream of reports, and the state object that
 * remembers the latest report. A fake source inside each test's own container plays the platform,
 * and a test feeds it lists and compares what comes out. The last test asks the real platform
 * source instead.
 */
#include "core/sync/connectivity_monitor.h"
#include "core/sync/network_information_source.h"
#include "core/sync/online_state.h"
#include "support/task_outcome.h"
#include "support/test_environment.h"
#include "support/test_scope.h"

#include <QSignalSpy>
#include <qcoro/qcorotask.h>

using Kind = ConnectionKind;

class TestConnectivity : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void onlineMeansSomeConnection_data()
    {
        QTest::addColumn<ConnectionKinds>("kinds");
        QTest::addColumn<bool>("online");
        QTest::newRow("empty") << ConnectionKinds{} << false;
        // A list that holds nothing but none is offline, however long it is; one other kind beside
        // it is enough for online.
        QTest::newRow("none") << ConnectionKinds{Kind::none} << false;
        QTest::newRow("none twice") << ConnectionKinds{Kind::none, Kind::none} << false;
        QTest::newRow("wifi and none") << ConnectionKinds{Kind::wifi, Kind::none} << true;
        QTest::newRow("none and vpn") << ConnectionKinds{Kind::none, Kind::vpn} << true;
        QTest::newRow("ethernet") << ConnectionKinds{Kind::ethernet} << true;
        QTest::newRow("mobile") << ConnectionKinds{Kind::mobile} << true;
        QTest::newRow("bluetooth") << ConnectionKinds{Kind::bluetooth} << true;
        QTest::newRow("other") << ConnectionKinds{Kind::other} << true;
    }

    void onlineMeansSomeConnection()
    {
        QFETCH(ConnectionKinds, kinds);
        QFETCH(bool, online);
        TestScope test;
        test.connectivity().report(kinds);
        QCOMPARE(QCoro::waitFor(test.scope().connectivityMonitor().isOnline()), online);
    }

    void isOnlineAsksAfreshAndPassesFailuresOn()
    {
        TestScope test;
        ConnectivityMonitor &monitor = test.scope().connectivityMonitor();
        QVERIFY(QCoro::waitFor(monitor.isOnline()));
        test.connectivity().report({Kind::none});
        QVERIFY(!QCoro::waitFor(monitor.isOnline()));
        // Two questions made two queries, so the monitor does not answer from an earlier result.
        QCOMPARE(test.connectivity().queryCount(), 2);

        test.connectivity().failQueries(QStringLiteral("platform gone"));
        // runTask keeps the exception for inspection, which shows that a failed query is passed on
        // and not turned into offline.
        const auto failure = runTask(monitor.isOnline()).errorAs<std::runtime_error>();
        QVERIFY(failure);
        QCOMPARE(failure->what(), "platform gone");
    }

    void streamDropsRepeatedListsOnly()
    {
        TestScope test;
        QSignalSpy reports(&test.scope().connectivityMonitor(), &ConnectivityMonitor::reported);
        FakeConnectivitySource &source = test.connectivity();
        source.report({Kind::wifi});
        source.report({Kind::wifi});            // same list: dropped
        source.report({Kind::wifi, Kind::vpn}); // another list, online again
        source.report({Kind::vpn, Kind::wifi}); // order counts
        source.report({Kind::none});
        // An empty list differs from a list with none, so it is reported although both mean
        // offline. Six lists went in and one was dropped, which leaves five values.
        source.report({});
        QList<bool> values;
        for (const QList<QVariant> &report : reports)
            values << report.first().toBool();
        QCOMPARE(values, (QList<bool>{true, true, true, false, false}));
    }

    void onlineStateIsOnlineUntilTheFirstReport()
    {
        TestScope test;
        test.connectivity().report({Kind::none}); // before anybody listens: not seen
        OnlineState &state = test.scope().isOnline();
        // The spy is attached before the reports, so its count covers each change from here on.
        QSignalSpy changes(&state, &OnlineState::isOnlineChanged);
        QVERIFY(state.isOnline());
        QVERIFY(!state.lastReport());

        test.connectivity().report({Kind::wifi});
        QVERIFY(state.isOnline());
        QCOMPARE(state.lastReport(), std::optional<bool>(true));
        // The first report is remembered, but online was already assumed, so no change is
        // signalled.
        QCOMPARE(changes.count(), 0);

        test.connectivity().report({Kind::none});
        QVERIFY(!state.isOnline());
        test.connectivity().report({Kind::none, Kind::none});
        test.connectivity().report({Kind::ethernet});
        test.connectivity().report({Kind::ethernet, Kind::vpn});
        // Four lists, two changes: none turns the state off, the doubled none keeps it off,
        // ethernet turns it on, and ethernet with vpn keeps it on.
        QCOMPARE(changes.count(), 2);
        QCOMPARE(changes.at(0).first().toBool(), false);
        QCOMPARE(changes.at(1).first().toBool(), true);
    }

    void platformSourceAlwaysAnswers()
    {
        // Whatever backend this machine has (or none), the answer is a usable list.
        NetworkInformationSource source;
        const ConnectionKinds kinds = QCoro::waitFor(source.currentKinds());
        QVERIFY(!kinds.isEmpty());
    }
};

// The class is declared in this source file, so the code moc generates for it has to be included
// after the class.
LEDROVA_TEST_MAIN(TestConnectivity)
#include "tst_connectivity.moc"
