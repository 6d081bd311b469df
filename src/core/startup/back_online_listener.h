#pragma once

#include <QObject>

#include <functional>

class OnlineState;

// Calls its action once for every change of the online value from offline to online
// after the listener was made; the value current at that moment never calls it.
class BackOnlineListener : public QObject
{
    Q_OBJECT

public:
    BackOnlineListener(OnlineState &state, std::function<void()> onBackOnline, QObject *parent = nullptr);

private:
    std::function<void()> m_onBackOnline;
};
