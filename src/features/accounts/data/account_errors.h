#pragma once

#include "core/utils/app_error.h"

// An account of the server's standard chart cannot be deleted on the device.
class AccountIsSystemException : public AppError
{
public:
    AccountIsSystemException();
};

// An account with active sub-accounts cannot be deleted.
class AccountHasChildrenException : public AppError
{
public:
    AccountHasChildrenException();
};

// The chosen parent is the account itself or one of its sub-accounts.
class AccountParentCycleException : public AppError
{
public:
    AccountParentCycleException();
};
