#pragma once

#include "core/utils/app_error.h"

// A change saved to a record that is no longer on this device (a form left open while a
// withdrawal or a pull took it off): queued, it would name a record the server does not hold.
// Nothing is written.
class RecordGoneException : public AppError
{
public:
    RecordGoneException();
};

// Said by a form whose record left this device while it was open (core/providers/record_presence.h).
class RecordLeftException : public AppError
{
public:
    RecordLeftException();
};
