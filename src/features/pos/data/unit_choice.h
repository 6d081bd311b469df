#pragma once

#include <QString>

#include <optional>

// A unit a product can be sold in: how many of the product's own units one of it counts
// for, and the unit's id and names.
struct UnitChoice
{
    double factor = 1;
    QString unitId = {};
    QString unitName = {};
    std::optional<QString> unitNameAr = {};

    friend bool operator==(const UnitChoice &, const UnitChoice &) = default;
};
