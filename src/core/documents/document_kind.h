#pragma once

#include "core/sync/synced_entity.h"
#include "core/theme/status_colors.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

class LocaleNotifier;

// A text a document kind carries in both languages (its label, an action's question).
struct BilingualText
{
    QString en = {};
    QString ar = {};

    // The text of the screen's language (English when the Arabic one is empty).
    QString active(const LocaleNotifier &locale) const;
    // The Arabic text when `arabic` and there is one, else the English.
    QString in(bool arabic) const { return arabic && !ar.isEmpty() ? ar : en; }
};

// How a document's status is shown: its badge's label, colour (a base the kind's palette
// turns into the theme's pair, StatusColors) and icon.
struct DocumentStatus
{
    // The stored value ("draft"); compared without regard to case.
    QString value = {};
    // Empty: the stored value as it is.
    BilingualText label = {};
    QRgb colour = statushue::slate;
    QString icon = {};
    // The list's status chips filter on it.
    bool filters = true;
};

// The stored facts of one document the writer and its hooks work on.
struct DocumentRow
{
    QString id;
    std::optional<QString> serverId;
    QString number;
    QString status;
    // When the writer writes (its clock): a hook's time for what it records.
    QDateTime at = {};

    // How a request names the document: the server's id once it has one, else the local id
    // (which the push replaces once the creation has been answered; SyncedEntity::ownIdInPath).
    QString pathId() const { return serverId.value_or(id); }
};

// One step of a document's status machine: from a status, an action, to a status, the
// request it sends and what it asks first. An empty `to` removes the document; an empty
// `from` stands for every status no other row of the action names, but those of `except`.
struct DocumentTransition
{
    QString from;
    // With an empty `from`: the statuses it does not start from (the kind's refusal tells why).
    QStringList except = {};
    QString action;
    QString to = {};
    // The request: operation, method and path, where "{id}" stands for DocumentRow::pathId().
    // An empty path sends nothing.
    QString operation = QStringLiteral("update");
    QString method = QStringLiteral("POST");
    QString path = {};
    // The queue row's entity type; empty: the kind's name.
    QString entityType = {};

    // The action's button (its label and icon), its question (title, text, confirm button) and
    // what is told once done.
    BilingualText label = {};
    QString icon = {};
    BilingualText confirmTitle = {};
    BilingualText confirmText = {};
    BilingualText confirmLabel = {};
    BilingualText done = {};
    // The action removes data or cannot be undone: the question is asked as such.
    bool destructive = false;
    // The colour of the question's confirm button (ARGB); 0: the theme's.
    quint32 confirmColour = 0;
    // `done` is told as a warning (a reversal) rather than a success.
    bool warns = false;
    // `done` is told in `confirmColour` rather than in its kind's colour.
    bool doneInColour = false;

    // What the transition moves besides the status (balances, stock), inside the writer's
    // transaction after the status was claimed; what it throws refuses the whole action.
    std::function<void(db::Connection &connection, const DocumentRow &row)> moves = {};
    // The request body; none: {"id": pathId, "status": to}.
    std::function<QString(db::Connection &connection, const DocumentRow &row)> payload = {};
    // The queue row's priority when it is not the kind's (DocumentKind::queuePriority).
    std::optional<qint64> queuePriority = {};
};

// One kind of document (voucher, stock take, payroll, order, return, purchase order ...),
// owned by its feature and registered from its setup (DocumentKinds::add). The writer, the
// paged pull and the screen bases run it; its synced entity is derived from it.
struct DocumentKind
{
    // The queue rows' entity type ("voucher").
    QString name;
    BilingualText label = {};
    QString icon = {};

    // The header table and its lines (the rows of `lines` whose `linesParent` names the header).
    struct Tables
    {
        std::string_view header = {};
        std::string_view lines = {};
        std::string_view linesParent = {};
        std::string_view number = "number";
        std::string_view status = "status";
        // The column the lists sort on, newest first (a date); "rowid": newest stored first.
        std::string_view newest = "rowid";
        // Among equal `newest`, the column sorted on next, newest first (a month within its
        // year); empty: none.
        std::string_view newestWithin = {};
    };
    Tables tables = {};

    // A new document's status and number: `numberPrefix` and what `nextNumber` makes of it
    // (none: the prefix and the first 8 characters of a new id, upper case).
    QString initialStatus = QStringLiteral("draft");
    QString numberPrefix = {};
    std::function<QString(db::Connection &connection, const QString &prefix)> nextNumber = {};

    // Where a creation goes (POST), and whether the writer sends its requests at once when
    // the server can be named (ImmediatePush) rather than leaving them to the push.
    QString endpoint = {};
    bool sendsAtOnce = false;
    // How long a creation sent at once waits for the server's answer before it is left to the
    // push; none: the client's own time-outs.
    std::optional<std::chrono::milliseconds> answerWait = {};
    // The queue rows' priority (SyncQueueRequest::priority).
    qint64 queuePriority = 1;

    // The statuses a badge names, in the order of the list's chips; `otherStatus` shows any
    // other (by default its stored value on slate), `statusPalette` resolves their colours.
    std::vector<DocumentStatus> statuses = {};
    DocumentStatus otherStatus = {};
    StatusPalette statusPalette = StatusPalette::Soft;
    // The chip before them that lifts the filter.
    BilingualText allStatuses = {QStringLiteral("View All"), QStringLiteral("عرض الكل")};

    // The status machine, one row per (from, action).
    std::vector<DocumentTransition> transitions = {};
    // Throws the kind's refusal of `action` on a document of `status` (none: not found);
    // none: DocumentRefusedException.
    std::function<void(const QString &action, const std::optional<QString> &status)> refuse = {};
    // Undoes what a document the server never received moved on the device (stock, balances,
    // another document's status), before its rows go, when the user withdraws its refused
    // creation; none: it moved nothing but its own rows.
    std::function<void(db::Connection &connection, const DocumentRow &row)> takeBack = {};
    // The tables of other records takeBack writes (stock: "products"): after a withdrawal
    // their entities are pulled whole too, so what the server holds of them comes back.
    std::vector<std::string_view> takesBackIn = {};

    // The rest of its synced entity (pull, deletion type, answer write, reference keys);
    // syncedEntity() completes it from the fields above.
    SyncedEntity sync = {};

    // The row of `statuses` naming `value`, else `otherStatus`.
    const DocumentStatus &statusOf(const QString &value) const;
    // The transition of `action` from `status`; none when the table has none.
    const DocumentTransition *transition(const QString &status, const QString &action) const;
    // Whether the table has `action` from `status`.
    bool allows(const QString &status, const QString &action) const { return transition(status, action); }
    // The actions the table allows from `status`, in table order.
    std::vector<const DocumentTransition *> actionsFrom(const QString &status) const;
    // A new document's number.
    QString makeNumber(db::Connection &connection) const;
    // Its synced entity: the name, label and icon (where `sync` gives none of its own), the deletions of the header and
    // its lines, the write-back of server id and synced flag, the own id in the path (where a path has
    // "{id}"), never batched.
    SyncedEntity syncedEntity() const;
};
