#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

// The platform's way of handing a file to another program.
class ShareSheet
{
public:
    virtual ~ShareSheet() = default;
    // Ends when the platform has taken the file; throws when it could not.
    virtual QCoro::Task<> share(QString path) = 0;
};
