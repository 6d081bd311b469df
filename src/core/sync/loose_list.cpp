/*
 * Turns an answer of uncertain shape into one JSON array in three steps: decode text, insist on an
 * object, then try the keys in the caller's order.
 */
#include "core/sync/loose_list.h"

#include "core/sync/sync_logging.h"
#include "core/utils/json_readers.h"

#include <stdexcept>

std::optional<nlohmann::ordered_json> pull::looseList(const nlohmann::ordered_json &body,
                                                      std::initializer_list<std::string_view> keys, const QString &path)
{
    using Json = nlohmann::ordered_json;
    Json decoded = body;
    if (body.is_string()) {
        // Trimming lets a page that opens with blank lines still be recognised by its "<".
        if (JsonReaders::textForm(body).trimmed().startsWith(u'<')) {
            qCInfo(lcDataSync).noquote() << "DataSyncService:" << path << "answered with an HTML page; skipped";
            return std::nullopt;
        }
        const std::string &raw = body.get_ref<const std::string &>();
        // With exceptions off, broken text yields a discarded value instead of a throw, so it ends
        // as nullopt below.
        decoded = Json::parse(raw.begin(), raw.end(), nullptr, false);
        if (decoded.is_discarded()) {
            qCInfo(lcDataSync).noquote() << "DataSyncService:" << path
                                         << "answered with text that is not JSON; skipped";
            return std::nullopt;
        }
    }
    if (!decoded.is_object())
        return std::nullopt;
    for (const std::string_view key : keys) {
        const Json &list = JsonReaders::member(decoded, key);
        // A null member passes the turn on: keys "data" and "items" with {"data": null, "items":
        // [1]} give [1].
        if (list.is_null())
            continue;
        if (!list.is_array())
            throw std::runtime_error(path.toStdString() + ": \"" + std::string(key) + "\" is not a list");
        return list;
    }
    return Json::array();
}
