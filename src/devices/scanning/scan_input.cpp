/*
 * Keeps the takers in the order they came, the last one being served; entries whose owner is
 * destroyed are dropped on the next change or code.
 */
#include "devices/scanning/scan_input.h"

ScanInput::ScanInput(QObject *parent) : QObject(parent) { }

void ScanInput::take(QObject *owner, Taker taker)
{
    // One entry per owner: taking again replaces its old taker and makes it the newest.
    release(owner);
    m_takers.append({owner, std::move(taker)});
}

void ScanInput::release(QObject *owner)
{
    m_takers.removeIf([owner](const Entry &entry) { return entry.owner == owner; });
    dropGone();
}

bool ScanInput::hasTaker() const
{
    return std::any_of(m_takers.cbegin(), m_takers.cend(), [](const Entry &entry) { return !entry.owner.isNull(); });
}

bool ScanInput::hand(const QString &code)
{
    // Dropped first, so the last entry is one whose owner still lives.
    dropGone();
    if (m_takers.isEmpty() || code.isEmpty())
        return false;
    // A copy: the taker may take or release while it runs.
    const Taker taker = m_takers.constLast().taker;
    taker(code);
    return true;
}

void ScanInput::dropGone()
{
    m_takers.removeIf([](const Entry &entry) { return entry.owner.isNull(); });
}
