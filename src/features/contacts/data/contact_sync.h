#pragma once

#include "core/sync/synced_entity.h"

// The contacts as a synced entity: the pull, server deletions, the write-back after a push,
// the payload keys naming a contact, and what a pushed contact's answer tells its later rows.
SyncedEntity contactSync();

// What the answer to a contact's push writes: the contact's rows still waiting that were
// queued naming its local id (a change or deletion made while its creation was on its way)
// name the server's id from the answer instead. Nothing when the answer holds no id.
SyncedEntity::AnswerWrite contactAnswerWrite(const QString &localId, const SyncedEntity::Json &answer);
