#pragma once

#include "core/sync/connectivity_source.h"

#include <QStringList>

// Connectivity for tests: reports what the test tells it. Starts with a wifi connection
// and without having reported anything.
class FakeConnectivitySource final : public ConnectivitySource
{
    Q_OBJECT

public:
    using ConnectivitySource::ConnectivitySource;

    QCoro::Task<ConnectionKinds> currentKinds() override;

    // Sets the current kinds and reports them.
    void report(const ConnectionKinds &kinds);
    // Makes the next queries fail with this message (empty: answer again).
    void failQueries(const QString &message) { m_failure = message; }

    int queryCount() const { return m_queries; }

private:
    ConnectionKinds m_kinds{ConnectionKind::wifi};
    QString m_failure;
    int m_queries = 0;
};
