#pragma once

#include "features/dashboard/providers/dashboard_state.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

// QML's Dashboard: the home screen's figures, chart selection and refresh.
struct DashboardQml
{
    Q_GADGET
    QML_FOREIGN(DashboardState)
    QML_NAMED_ELEMENT(Dashboard)
    QML_SINGLETON

public:
    static DashboardState *create(QQmlEngine *, QJSEngine *);
};
