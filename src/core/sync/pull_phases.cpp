/*
 * Keeps one constant table of the full pull's phases and gives it out whole, in order, or one
 * entry at a time by its text. Both functions point into that static array, so callers free
 * nothing and the entries stay valid while the program runs.
 */
#include "core/sync/pull_phases.h"

#include <QtGlobal>

#include <array>

namespace {

// An entity's pull reads the server-id maps that the pulls before it filled: an entity
// names its place (phase and order) in its descriptor.
constexpr std::array phases{
    PullPhase{"master_data", 15, "phase2", QT_TRANSLATE_NOOP("PullPhase", "Connection lost during master data sync"),
              QT_TRANSLATE_NOOP("PullPhase", "Master data")},
    PullPhase{"contacts_accounts", 35, "phase3",
              QT_TRANSLATE_NOOP("PullPhase", "Connection lost during contacts/accounts sync"),
              QT_TRANSLATE_NOOP("PullPhase", "Contacts and accounts")},
    PullPhase{"products", 55, "phase4", QT_TRANSLATE_NOOP("PullPhase", "Connection lost during products sync"),
              QT_TRANSLATE_NOOP("PullPhase", "Products")},
    PullPhase{"orders", 72, "phase5", QT_TRANSLATE_NOOP("PullPhase", "Connection lost during orders sync"),
              QT_TRANSLATE_NOOP("PullPhase", "Orders")},
    PullPhase{"grn", 78, "phase5b", QT_TRANSLATE_NOOP("PullPhase", "Connection lost during GRN sync"),
              QT_TRANSLATE_NOOP("PullPhase", "Goods received")},
    PullPhase{"returns", 88, "phase6", QT_TRANSLATE_NOOP("PullPhase", "Connection lost during returns/vouchers sync"),
              QT_TRANSLATE_NOOP("PullPhase", "Returns and vouchers")},
};

} // namespace

std::span<const PullPhase> pullPhases()
{
    return phases;
}

// Compares the whole text, case included, with each entry's first field: "grn" finds the entry
// with progress 78, while its group "phase5b" finds none and gives null, so callers must check the
// result.
const PullPhase *pullPhaseOf(QStringView text)
{
    for (const PullPhase &phase : phases) {
        if (text == QLatin1StringView(phase.text))
            return &phase;
    }
    return nullptr;
}
