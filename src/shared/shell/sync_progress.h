#pragma once

#include "core/sync/sync_state.h"

#include <QString>
#include <QVariantMap>

// What the shell's progress strip shows while a long full pull runs (a list of it ran past
// one page: a new device of a big shop), so the user sees what arrives and how far it is
// and keeps working meanwhile; a short pull shows only in the sync status.
namespace ShellSyncProgress {

// In a language: shown, title ("Fetching Products"), detail ("Product: 12,400 of 50,000",
// or "Product: 12,400 received" without the server's total), indeterminate (no total),
// value (0 to 1 of the total) and note (that the rest of the app can be used).
QVariantMap view(const SyncState &state, const std::optional<SyncFetch> &fetching, const QString &languageCode);

// The sync status rows' text while a sync runs, in a language: what the running phase fetches
// ("Fetching Products"), else "Syncing..." (a push, the profile, a targeted pull).
QString runningText(const SyncState &state, const QString &languageCode);

} // namespace ShellSyncProgress
