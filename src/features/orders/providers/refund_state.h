#pragma once

#include "features/orders/data/refund_repository.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

// What the refund screen keeps for the whole run: the reason last chosen (still chosen when
// the screen opens again, for any order) and whether a refund is being processed.
class RefundState : public QObject
{
    Q_OBJECT
    // The index of the chosen reason in the order offered (customer request, defective, wrong
    // item, price error, other), -1 for none.
    Q_PROPERTY(int reasonIndex READ reasonIndex WRITE setReasonIndex NOTIFY reasonChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    using QObject::QObject;

    int reasonIndex() const;
    void setReasonIndex(int index);
    std::optional<RefundReason> reason() const { return m_reason; }
    bool busy() const { return m_busy; }
    void setBusy(bool busy);

Q_SIGNALS:
    void reasonChanged();
    void busyChanged();

private:
    std::optional<RefundReason> m_reason;
    bool m_busy = false;
};
