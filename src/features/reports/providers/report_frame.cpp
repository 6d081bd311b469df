#include "features/reports/providers/report_frame.h"

#include "core/providers/form_controller.h"

void ReportFrame::ensureLoaded()
{
    if (m_started)
        return;
    m_started = true;
    read();
}

void ReportFrame::refresh()
{
    m_started = true;
    setStatus(m_status, m_errorText, m_status != Loading);
    read();
}

void ReportFrame::reload()
{
    m_started = true;
    setStatus(Loading, QString(), false);
    read();
}

void ReportFrame::finish(std::exception_ptr error)
{
    if (!error) {
        setStatus(Ready, QString(), false);
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &failure) {
        setStatus(Failed, FormController::activeLanguageText(failure), false);
    } catch (...) {
        setStatus(Failed, QStringLiteral("unknown error"), false);
    }
}

void ReportFrame::setStatus(Status status, QString errorText, bool refreshing)
{
    if (m_status == status && m_errorText == errorText && m_refreshing == refreshing)
        return;
    m_status = status;
    m_errorText = std::move(errorText);
    m_refreshing = refreshing;
    Q_EMIT statusChanged();
}
