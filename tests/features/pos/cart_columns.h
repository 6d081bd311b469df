#pragma once

#include "features/pos/data/cart.h"

#include <QMetaType>

// Cart lines as a column of data-driven tests (declared once for every file of the group).
Q_DECLARE_METATYPE(CartItem)
