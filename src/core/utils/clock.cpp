/*
 * Creates the real clock behind the Clock interface, with shared ownership.
 */
#include "core/utils/clock.h"

std::shared_ptr<Clock> makeSystemClock()
{
    return std::make_shared<SystemClock>();
}
