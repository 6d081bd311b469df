#pragma once

#include "core/sync/synced_entity.h"

#include <optional>

// The voucher's reversal as a synced entity of its own (the voucher itself is a document
// kind, voucher_kind.h). It names the voucher in its path; the push puts the server's id
// there once the creation has been answered.
SyncedEntity voucherReversalSync();

// The id of the reversal voucher the server made, from the answer to a reversal: the text
// form of `id` inside the answer's `data` object; none for any other answer.
std::optional<QString> reversalServerIdOf(const SyncedEntity::Json &answer);
// Gives the local reversal of `reversedId` the server's id of it and, when the answer names
// it, the server's number; marks it synced.
void linkReversal(db::Connection &connection, const QString &reversedId, const QString &reversalServerId,
                  const std::optional<QString> &number = std::nullopt);
