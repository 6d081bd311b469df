#include "features/contacts/data/contact_sync.h"

#include "core/db/tables/contacts_table.h"
#include "core/sync/sync_queue_dao.h"
#include "core/sync/sync_write_back.h"
#include "features/contacts/data/contact_repository.h"

SyncedEntity contactSync()
{
    return SyncedEntity{.name = ContactRepository::entityType,
                        .pull = SyncedEntity::Pull{.phase = PullPhaseId::ContactsAccounts,
                                                   .order = 20,
                                                   .changeKey = QStringLiteral("contacts")},
                        .deletionType = QStringLiteral("contacts"),
                        .deletes = {.table = ContactsSchema::name},
                        .writeBack = {.table = ContactsSchema::name, .keepsServerId = true, .keepsVersion = true},
                        // "user_id": the customer of a sale.
                        .referenceKeys = {"contact_id", "supplier_id", "admin_id", "user_id"},
                        .answerWrite = &contactAnswerWrite};
}

SyncedEntity::AnswerWrite contactAnswerWrite(const QString &localId, const SyncedEntity::Json &answer)
{
    const std::optional<QString> serverId = SyncWriteBack::serverIdFromAnswer(answer);
    if (!serverId || *serverId == localId)
        return {};
    return [localId, serverId = *serverId](db::Connection &connection, const QDateTime &) {
        SyncQueueDao::renameInWaitingRows(connection, ContactRepository::entityType, localId, serverId);
    };
}
