#include "fake_connectivity_source.h"

#include <stdexcept>

QCoro::Task<ConnectionKinds> FakeConnectivitySource::currentKinds()
{
    ++m_queries;
    if (!m_failure.isEmpty())
        throw std::runtime_error(m_failure.toStdString());
    // A copy: QCoro's co_return moves from a non-const lvalue, which would empty the member.
    co_return ConnectionKinds(m_kinds);
}

void FakeConnectivitySource::report(const ConnectionKinds &kinds)
{
    m_kinds = kinds;
    Q_EMIT kindsReported(kinds);
}
