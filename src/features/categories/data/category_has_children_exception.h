#pragma once

#include "core/utils/app_error.h"

// A category that still has active subcategories cannot be deleted.
class CategoryHasChildrenException : public AppError
{
public:
    CategoryHasChildrenException();
};
