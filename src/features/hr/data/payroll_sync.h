#pragma once

#include "core/sync/synced_entity.h"

// What the answer to a pushed payroll generation tells the device besides the payroll's
// server id: the server's lines (under "data" or at the top, in "items"), each naming its
// employee in "admin_id" (else "contact_id"), give the local lines of the same employee
// their server ids, so payments queued for them can be sent. Lines that already have one
// keep it.
SyncedEntity::AnswerWrite payrollLinesAnswerWrite(const QString &payrollLocalId, const nlohmann::ordered_json &answer);
