#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// How the tenant server reads the members of a request body.
namespace tenantjson {

// A text as itself, null as empty, anything else as its JSON text.
inline QString textOf(const nlohmann::ordered_json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return value.is_null() ? QString() : QString::fromStdString(value.dump());
}

// A record's name as the messages give it: its English text when it has two.
inline QString englishOf(const nlohmann::ordered_json &name)
{
    return name.is_object() ? textOf(name.value("en", nlohmann::ordered_json())) : textOf(name);
}

// A server id given as a JSON integer or a decimal text; none for anything else (such as a
// device's own row id, which this server never handed out).
inline std::optional<qint64> idOf(const nlohmann::ordered_json &value)
{
    if (value.is_number_integer())
        return value.get<qint64>();
    bool ok = false;
    const qint64 id = textOf(value).toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

// A number given as a JSON number or a decimal text; 0 for anything else.
inline double numberOf(const nlohmann::ordered_json &value)
{
    if (value.is_number())
        return value.get<double>();
    return textOf(value).toDouble();
}

} // namespace tenantjson
