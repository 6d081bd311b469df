/*
 * Turns a request's query string into a page window and a set of filters, and tests JSON items
 * against them. The constructor reads limit and offset into m_first and m_size and keeps the other
 * parameters as filters; matches() applies those, and the page() template in the header cuts the
 * window. Filter values are compared as text. Callers check valid() first, since a malformed limit
 * or offset leaves the window at its defaults, which would list everything.
 */
#include "tenant_server/list_query.h"

#include <QRegularExpression>
#include <QtNumeric>

#include <limits>
#include <optional>

using Json = nlohmann::ordered_json;

namespace {
// A string gives its bare characters and anything else its JSON dump, so the number 5 and the
// string "5" both read as 5.
QString textOf(const Json &value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString::fromStdString(value.dump());
}

// A whole number as text, held to the range of qsizetype (a longer one is saturated);
// nullopt for any other text.
std::optional<qsizetype> wholeNumber(const QString &text)
{
    // Sign and digits are captured apart, so a number too long for toLongLong() still counts as a
    // number and is saturated below.
    static const QRegularExpression digits(QStringLiteral("^\\s*([-+]?)(\\d+)\\s*$"));
    const QRegularExpressionMatch match = digits.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    bool fits = false;
    const qsizetype value = match.captured(2).toLongLong(&fits);
    const qsizetype magnitude = fits ? value : std::numeric_limits<qsizetype>::max();
    return match.captured(1) == u"-" ? -magnitude : magnitude;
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
    const QString limitText = request.queryValue(QStringLiteral("limit"));
    const QString offsetText = request.queryValue(QStringLiteral("offset"));
    const std::optional<qsizetype> limit = limitText.isEmpty() ? std::optional<qsizetype>(-1) : wholeNumber(limitText);
    const std::optional<qsizetype> page = offsetText.isEmpty() ? std::optional<qsizetype>(1) : wholeNumber(offsetText);
    m_valid = limit && page;
    if (m_valid && *limit >= 0) {
        m_size = *limit;
        // The first item's index, saturated rather than overflowing for huge pages.
        const qsizetype pagesBefore = std::max<qsizetype>(1, *page) - 1;
        // limit=20 with offset=3 gives two pages before and a first index of 40; an offset of zero
        // or less counts as page 1.
        if (qMulOverflow(pagesBefore, m_size, &m_first))
            m_first = std::numeric_limits<qsizetype>::max();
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
    // The filters are joined by "and": one missing member or one differing text rejects the item.
    for (const auto &[member, wanted] : m_members) {
        const auto found = item.find(member);
        if (found == item.end() || textOf(*found) != wanted)
            return false;
    }
    return true;
}
