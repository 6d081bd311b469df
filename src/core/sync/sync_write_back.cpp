#include "core/sync/sync_write_back.h"

#include <array>

using nlohmann::ordered_json;

namespace {

struct ServerIdPlace
{
    const char *key;
    const char *nestedKey = nullptr; // the id inside an object under `key`
};

constexpr std::array serverIdPlaces{
    ServerIdPlace{"id"},          ServerIdPlace{"order_id"},      ServerIdPlace{"purchase_order_id"},
    ServerIdPlace{"voucher_id"},  ServerIdPlace{"stock_take_id"}, ServerIdPlace{"stock_take", "id"},
    ServerIdPlace{"data", "id"},
};

const ordered_json *member(const ordered_json &object, const char *key)
{
    const auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

} // namespace

std::optional<QString> SyncWriteBack::serverIdFromAnswer(const ordered_json &answer)
{
    if (!answer.is_object())
        return std::nullopt;
    for (const ServerIdPlace &place : serverIdPlaces) {
        const ordered_json *value = member(answer, place.key);
        if (value && place.nestedKey)
            value = value->is_object() ? member(*value, place.nestedKey) : nullptr;
        if (value)
            return QString::fromStdString(value->is_string() ? value->get<std::string>() : value->dump());
    }
    return std::nullopt;
}
