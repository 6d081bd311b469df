#pragma once

#include <QObject>

// The one answer of a confirmation dialog. The dialog gives it when it closes; only the
// first answer counts.
class ConfirmDialogAnswer : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE void give(bool confirmed);
    bool isGiven() const { return m_given; }

Q_SIGNALS:
    void given(bool confirmed);

private:
    bool m_given = false;
};
