#pragma once

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>
#include <optional>

class FakeTenantServer;
struct FakeReply;
struct RecordedRequest;

// The change side of a fake tenant: GET "/sync/last-change" answers the current mark and
// change map with an ETag (304 when If-None-Match names the current one), and GET
// "/sync/deletions" lists the deletions made after `since`, with the server's time.
class FakeChangeFeed
{
public:
    explicit FakeChangeFeed(FakeTenantServer &server);

    // A new last-change mark with its change map (key → change time); no map: the answer
    // carries none. Each change makes a new ETag.
    void change(nlohmann::ordered_json lastChange, std::optional<nlohmann::ordered_json> changes = std::nullopt);
    // Whether answers carry an ETag (they do at first).
    void setSendsETag(bool sends) { m_sendsETag = sends; }
    QString etag() const;

    // What GET "/sync/last-change" answers to `request`.
    FakeReply lastChangeReply(const RecordedRequest &request) const;

    // A row deleted on the server at `at` (the server's time text).
    void deleteRow(const QString &entityType, nlohmann::ordered_json serverId, const QString &at);
    // The time the deletions answer reports.
    void setServerTime(const QString &time) { m_serverTime = time; }

private:
    struct Deletion
    {
        QString entityType;
        nlohmann::ordered_json serverId;
        QString at;
    };

    nlohmann::ordered_json m_lastChange;
    std::optional<nlohmann::ordered_json> m_changes;
    int m_version = 1;
    bool m_sendsETag = true;
    QList<Deletion> m_deletions;
    QString m_serverTime = QStringLiteral("2026-12-13T14:05:00.000Z");
};
