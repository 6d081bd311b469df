#pragma once

#include "core/utils/app_error.h"

// A register's record whose refused creation the user withdraws while records on the device
// are filed under it (a subcategory, a sub-account): they would be left naming a record that
// is gone, so they are withdrawn or moved first. Nothing is written.
class RecordHoldsOthersException : public AppError
{
public:
    RecordHoldsOthersException();
};
