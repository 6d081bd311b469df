/*
 * Keeps the chosen refund reason and the busy flag, translating between a reason and its position
 * in a fixed list; signals go out only on a real change.
 */
#include "features/orders/providers/refund_state.h"

namespace {

// The position here is the index seen outside: wrongItem is 2.
constexpr RefundReason offered[] = {RefundReason::customerRequest, RefundReason::defective, RefundReason::wrongItem,
                                    RefundReason::priceError, RefundReason::other};

} // namespace

int RefundState::reasonIndex() const
{
    for (int index = 0; index < int(std::size(offered)); ++index) {
        // An unset reason equals no entry, so the loop ends in -1.
        if (m_reason == offered[index])
            return index;
    }
    return -1;
}

void RefundState::setReasonIndex(int index)
{
    // An index outside the list, such as -1 or 5, clears the reason.
    const std::optional<RefundReason> reason =
        index >= 0 && index < int(std::size(offered)) ? std::optional(offered[index]) : std::nullopt;
    if (reason == m_reason)
        return;
    m_reason = reason;
    Q_EMIT reasonChanged();
}

void RefundState::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}
