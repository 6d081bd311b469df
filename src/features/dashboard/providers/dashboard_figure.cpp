/*
 * Fills the value by running the stored source, either over the last value or after dropping it.
 */
#include "features/dashboard/providers/dashboard_figure.h"

DashboardFigure::DashboardFigure(Source source, QObject *parent) : FutureState(parent), m_source(std::move(source))
{
    invalidate();
}

void DashboardFigure::invalidate()
{
    m_source(*this);
}

void DashboardFigure::restart()
{
    // Cleared and announced before the source runs.
    m_hasValue = false;
    m_value = QVariant();
    Q_EMIT valueChanged();
    invalidate();
}

void DashboardFigure::setValue(QVariant value)
{
    m_value = std::move(value);
    m_hasValue = true;
    Q_EMIT valueChanged();
}
