#include "tenant_server/list_query.h"

using Json = nlohmann::ordered_json;

namespace {
QString textOf(const Json &value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString::fromStdString(value.dump());
}
} // namespace

Json shapedList(ListShape shape, const std::string &key, Json list)
{
    switch (shape) {
    case ListShape::Direct:
        return Json{{key, std::move(list)}};
    case ListShape::DataObject:
        return Json{{"data", Json{{key, std::move(list)}}}};
    case ListShape::DataList:
        return Json{{"data", std::move(list)}};
    case ListShape::DataData:
        return Json{{"data", Json{{"data", std::move(list)}}}};
    }
    return {};
}

ListQuery::ListQuery(const RecordedRequest &request, const QHash<QString, QString> &memberOf)
{
    bool limited = false;
    const qsizetype limit = request.queryValue(QStringLiteral("limit")).toLongLong(&limited);
    const qsizetype page = std::max<qsizetype>(1, request.queryValue(QStringLiteral("offset")).toLongLong());
    if (limited && limit >= 0) {
        m_size = limit;
        m_first = (page - 1) * limit;
    }
    for (const auto &[key, value] : request.query) {
        if (key == QLatin1String("limit") || key == QLatin1String("offset"))
            continue;
        if (key == QLatin1String("updated_since"))
            m_updatedSince = value;
        else
            m_members.append({memberOf.value(key, key).toStdString(), value});
    }
}

bool ListQuery::matches(const Json &item) const
{
    if (!m_updatedSince.isEmpty()) {
        const auto updated = item.find("updated_at");
        if (updated != item.end() && textOf(*updated) < m_updatedSince)
            return false;
    }
    for (const auto &[member, wanted] : m_members) {
        const auto found = item.find(member);
        if (found == item.end() || textOf(*found) != wanted)
            return false;
    }
    return true;
}
