#pragma once

#include "tenant_server/tenant_http_server.h"

#include <QHash>
#include <QString>

#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>

// The four shapes in which a tenant answer may carry a list under its key K.
enum class ListShape {
    Direct,     // {"K": [...]}
    DataObject, // {"data": {"K": [...]}}
    DataList,   // {"data": [...]}
    DataData,   // {"data": {"data": [...]}}
};

nlohmann::ordered_json shapedList(ListShape shape, const std::string &key, nlohmann::ordered_json list);

// What a list request asks for: the page (`offset` is the page number from 1, `limit` the
// page size; no limit, or a negative one, gives everything; values past the list's end
// give an empty page, however large), the items whose "updated_at" text is not before
// `updated_since` (an item without one always matches), and the items whose members equal
// the request's other query parameters, as text. `memberOf` renames a parameter's member
// ("category_id" filtering on "parent_id").
class ListQuery
{
public:
    using Json = nlohmann::ordered_json;

    explicit ListQuery(const RecordedRequest &request, const QHash<QString, QString> &memberOf = {});

    // false when `limit` or `offset` is not a whole number.
    bool valid() const { return m_valid; }
    bool matches(const Json &item) const;

    struct Page
    {
        Json items = Json::array();
        qsizetype matching = 0; // every matching item, or those up to the page's end
    };
    // The page of `items` (any range of JSON objects, or of pairs whose second is one), in
    // their order; with `countAll` false the walk stops at the page's end.
    template <typename Range> Page page(const Range &items, bool countAll) const;

private:
    static const Json &itemOf(const Json &item) { return item; }
    template <typename Pair> static const Json &itemOf(const Pair &pair) { return pair.second; }

    qsizetype m_first = 0; // saturated: at most the largest qsizetype
    qsizetype m_size = -1; // -1: no limit
    bool m_valid = true;
    QString m_updatedSince;
    QList<QPair<std::string, QString>> m_members; // member, wanted text
};

template <typename Range> ListQuery::Page ListQuery::page(const Range &items, bool countAll) const
{
    Page page;
    const bool filtered = !m_updatedSince.isEmpty() || !m_members.isEmpty();
    if (!filtered) {
        // Every item matches: no need to look at those before or after the page.
        const qsizetype total = qsizetype(std::size(items));
        const qsizetype start = std::min(m_first, total);
        const qsizetype end = m_size < 0 ? total : start + std::min(total - start, m_size);
        auto entry = std::next(std::begin(items), start);
        for (qsizetype index = start; index < end; ++index, ++entry)
            page.items.push_back(itemOf(*entry));
        page.matching = countAll ? total : end;
        return page;
    }
    for (const auto &entry : items) {
        const Json &item = itemOf(entry);
        if (!matches(item))
            continue;
        if (page.matching >= m_first && (m_size < 0 || qsizetype(page.items.size()) < m_size))
            page.items.push_back(item);
        ++page.matching;
        if (!countAll && m_size >= 0 && qsizetype(page.items.size()) == m_size)
            break;
    }
    return page;
}
