#include "core/startup/back_online_listener.h"

#include "core/sync/online_state.h"

BackOnlineListener::BackOnlineListener(OnlineState &state, std::function<void()> onBackOnline, QObject *parent) :
    QObject(parent),
    m_onBackOnline(std::move(onBackOnline))
{
    // The state signals only real changes, so an online value here was offline before.
    connect(&state, &OnlineState::isOnlineChanged, this, [this](bool online) {
        if (online)
            m_onBackOnline();
    });
}
