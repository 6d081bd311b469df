#pragma once

#include <QObject>

#include <coroutine>
#include <deque>
#include <utility>

// Lets at most `capacity` transfers run at a time, first come first served. Qt opens six
// connections per host and holds any further request in its own queue, where no signal
// tells when it starts connecting; waiting here instead means a reply, once made, has its
// connection (new or kept alive) to itself, so its time-outs can start with it.
class ConnectionSlots : public QObject
{
public:
    // Qt's number of HTTP/1.1 connections per host.
    static constexpr int qtConnectionsPerHost = 6;

    explicit ConnectionSlots(int capacity = qtConnectionsPerHost) : m_free(capacity) { }

    // A held slot; handed to the next waiter (on a later event-loop turn) when destroyed.
    class Slot
    {
    public:
        explicit Slot(ConnectionSlots *owner) : m_owner(owner) { }
        Slot(Slot &&other) noexcept : m_owner(std::exchange(other.m_owner, nullptr)) { }
        Slot(const Slot &) = delete;
        Slot &operator=(const Slot &) = delete;
        Slot &operator=(Slot &&) = delete;
        ~Slot()
        {
            if (m_owner)
                m_owner->release();
        }

    private:
        ConnectionSlots *m_owner;
    };

    struct Acquire
    {
        ConnectionSlots &owner;

        bool await_ready() const noexcept { return owner.tryTake(); }
        void await_suspend(std::coroutine_handle<> waiter) { owner.m_waiting.push_back(waiter); }
        Slot await_resume() noexcept { return Slot(&owner); }
    };

    Acquire acquire() { return Acquire{*this}; }

private:
    bool tryTake();
    void release();

    int m_free;
    std::deque<std::coroutine_handle<>> m_waiting;
};
