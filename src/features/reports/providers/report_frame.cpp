/*
 * Each way to start a read sets m_keepShown before read(), because show() passes it on to load().
 */
#include "features/reports/providers/report_frame.h"

void ReportFrame::ensureLoaded()
{
    if (m_started)
        return;
    m_started = true;
    m_keepShown = false;
    read();
}

void ReportFrame::refresh()
{
    m_started = true;
    m_keepShown = true;
    read();
}

void ReportFrame::reload()
{
    m_started = true;
    m_keepShown = false;
    read();
}
