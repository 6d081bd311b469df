#pragma once

#include "core/utils/app_error.h"

// A navigation the route table cannot serve: an unknown location or route name, a missing
// path parameter, or an extra value of a kind the route does not take.
class RouteError : public AppError
{
public:
    using AppError::AppError;
};
