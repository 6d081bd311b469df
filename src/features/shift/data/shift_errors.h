#pragma once

#include "core/utils/app_error.h"
#include "core/utils/money.h"

// Why a step of the till's shift is refused; raised before anything is written, or rolls its
// transaction back.
class ShiftRefusedError : public AppError
{
public:
    enum class Reason {
        AlreadyOpen,        // a second shift on this device
        NoneOpen,           // a cash movement or a closing without an open shift
        AmountNotPositive,  // a cash movement of 0 or less
        NegativeCount,      // an opening or closing count below 0
        ReasonMissing,      // a cash movement without its reason
        AccountMissing,     // the other side of a cash movement is not an active account
        CashAccountMissing, // no main cash account
        OverShortAccountMissing,
        AboveExpected, // a cash out above the drawer's expected cash
    };

    explicit ShiftRefusedError(Reason reason, Money expected = {});

    Reason reason() const { return m_reason; }

private:
    Reason m_reason;
};
