#pragma once

#include "features/orders/data/give_back.h"
#include "features/returns/data/return_repository.h"

// The lines a sales return made from a sale starts with: each sold line in the unit it was
// sold in, at its price and cost, with its share of the tax paid, for what is left to give
// back of its product (lines of one product take it in sale order); a line with nothing
// left is not offered.
QList<ReturnItemInput> returnLinesOf(const giveback::SoldLines &sold);
