#pragma once

#include "core/sync/connection_kind.h"

#include <QObject>
#include <qcoro/qcorotask.h>

// The platform's connectivity service: the current connection kinds on demand, and every
// report of them as it comes.
class ConnectivitySource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // May throw when the platform cannot be asked.
    virtual QCoro::Task<ConnectionKinds> currentKinds() = 0;

Q_SIGNALS:
    void kindsReported(const ConnectionKinds &kinds);
};
