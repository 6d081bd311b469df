/*
 * Fills one new manifest per declare function, in the order given; the reference it receives holds
 * only for that call, since adding the next may move them.
 */
#include "core/manifest/feature_manifest.h"

FeatureManifests::FeatureManifests(std::span<const Declare> declared)
{
    for (const Declare declare : declared)
        declare(m_all.emplace_back());
}
