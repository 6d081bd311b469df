#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

class QString;

namespace pull {

// The list of an answer to a list that not every shop's server offers: a text body is
// decoded first, and an HTML page (a server without the list), a text that is not JSON or
// a value that is no object gives none. Otherwise the first of `keys` that is present and
// not null, which must be a list (else std::runtime_error naming the key); none of them
// present is an empty list. `path` names the list in the log lines.
std::optional<nlohmann::ordered_json> looseList(const nlohmann::ordered_json &body,
                                                std::initializer_list<std::string_view> keys, const QString &path);

} // namespace pull
