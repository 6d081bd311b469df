/*
 * Ends a read by turning its outcome into Ready or Failed, and publishes status, text and
 * refreshing together through one signal.
 */
#include "core/providers/future_state.h"

void FutureState::finish(std::exception_ptr error)
{
    if (!error) {
        setStatus(Ready, QString());
        return;
    }
    // An exception_ptr gives access to its error only by rethrowing it.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &failure) {
        // Shown on the screen: a typed error in the active language, not what()'s English.
        setStatus(Failed, scopeOf().errorText(failure));
    } catch (...) {
        setStatus(Failed, QStringLiteral("unknown error"));
    }
}

void FutureState::setStatus(Status status, QString errorText, bool refreshing)
{
    // A refresh that ends with the same status and text still signals, because refreshing goes
    // from true to false.
    if (m_status == status && m_errorText == errorText && m_refreshing == refreshing)
        return;
    m_status = status;
    m_errorText = std::move(errorText);
    m_refreshing = refreshing;
    Q_EMIT statusChanged();
}
