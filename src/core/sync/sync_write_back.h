#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// Records the server's answer to a push in the pushed entity's own local row.
class SyncWriteBack
{
public:
    // The created row's server id in an answer (or one batch result): the first present,
    // non-null of `id`, `order_id`, `purchase_order_id`, `voucher_id`, `stock_take_id`,
    // `stock_take.id` and `data.id`, as text ("42" for 42). None for anything else.
    static std::optional<QString> serverIdFromAnswer(const nlohmann::ordered_json &answer);
};
