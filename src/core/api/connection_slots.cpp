#include "core/api/connection_slots.h"

#include <QMetaObject>

bool ConnectionSlots::tryTake()
{
    if (m_free == 0)
        return false;
    --m_free;
    return true;
}

void ConnectionSlots::release()
{
    if (m_waiting.empty()) {
        ++m_free;
        return;
    }
    // The slot passes to the first waiter. It resumes on a later turn, not inside the
    // finishing transfer's clean-up.
    const std::coroutine_handle<> next = m_waiting.front();
    m_waiting.pop_front();
    QMetaObject::invokeMethod(
        this, [next] { next.resume(); }, Qt::QueuedConnection);
}
