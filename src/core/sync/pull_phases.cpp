#include "core/sync/pull_phases.h"

#include <QtGlobal>

#include <array>

namespace {

// An entity's pull reads the server-id maps that the pulls before it filled: an entity
// names its place (phase and order) in its descriptor.
constexpr std::array phases{
    PullPhase{"master_data", 15, "phase2", QT_TRANSLATE_NOOP("PullPhase", "Connection lost during master data sync")},
    PullPhase{"contacts_accounts", 35, "phase3",
              QT_TRANSLATE_NOOP("PullPhase", "Connection lost during contacts/accounts sync")},
    PullPhase{"products", 55, "phase4", QT_TRANSLATE_NOOP("PullPhase", "Connection lost during products sync")},
    PullPhase{"orders", 72, "phase5", QT_TRANSLATE_NOOP("PullPhase", "Connection lost during orders sync")},
    PullPhase{"grn", 78, "phase5b", QT_TRANSLATE_NOOP("PullPhase", "Connection lost during GRN sync")},
    PullPhase{"returns", 88, "phase6", QT_TRANSLATE_NOOP("PullPhase", "Connection lost during returns/vouchers sync")},
};

} // namespace

std::span<const PullPhase> pullPhases()
{
    return phases;
}
