#pragma once

#include <QString>

#include <nlohmann/json.hpp>

// JSON compared as its compact text, which keeps key order and number types visible.
inline QString dumped(const nlohmann::ordered_json &json)
{
    return QString::fromStdString(json.dump());
}
