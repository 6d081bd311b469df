/*
 * Answers a client's polls for changes from state the test sets. change and deleteRow alter that
 * state and the two routes read it afresh on each request, so a test can move the feed on between
 * polls. The routes hold a plain pointer to the feed, which must outlive the requests the server
 * answers.
 */
#include "fake_change_feed.h"

#include "fake_tenant_server.h"

using Json = nlohmann::ordered_json;

FakeChangeFeed::FakeChangeFeed(FakeTenantServer &server) : m_lastChange(Json("mark-1"))
{
    server.route("GET", QStringLiteral("/sync/last-change"),
                 [this](const RecordedRequest &request) { return lastChangeReply(request); });
    server.route("GET", QStringLiteral("/sync/deletions"), [this](const RecordedRequest &request) {
        const QString since = request.queryValue(QStringLiteral("since"));
        Json deletions = Json::array();
        for (const Deletion &deletion : std::as_const(m_deletions)) {
            // Times are compared as text, so both need the same format for later to sort as
            // greater; a deletion at exactly `since` is left out.
            if (since.isEmpty() || deletion.at > since)
                deletions.push_back(
                    {{"entity_type", deletion.entityType.toStdString()}, {"entity_id", deletion.serverId}});
        }
        return FakeReply::json(200, {{"deletions", deletions}, {"server_time", m_serverTime.toStdString()}});
    });
}

FakeReply FakeChangeFeed::lastChangeReply(const RecordedRequest &request) const
{
    const QByteArray tag = etag().toUtf8();
    if (m_sendsETag && request.header("If-None-Match") == tag)
        return FakeReply::empty(304);
    Json body{{"last_change", m_lastChange}};
    if (m_changes)
        body["changes"] = *m_changes;
    const FakeReply reply = FakeReply::json(200, body);
    return m_sendsETag ? reply.withHeader("ETag", tag) : reply;
}

void FakeChangeFeed::change(Json lastChange, std::optional<Json> changes)
{
    m_lastChange = std::move(lastChange);
    m_changes = std::move(changes);
    // Counts up even when the mark stays the same, so a client holding "v1" gets a full answer
    // tagged "v2" after one change.
    ++m_version;
}

QString FakeChangeFeed::etag() const
{
    return QStringLiteral("\"v%1\"").arg(m_version);
}

void FakeChangeFeed::deleteRow(const QString &entityType, Json serverId, const QString &at)
{
    m_deletions.append({entityType, std::move(serverId), at});
}
