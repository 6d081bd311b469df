#pragma once

#include "core/manifest/feature_manifest.h"

// Every feature's manifest (ledrova_feature_manifest() in its CMakeLists.txt), made at the
// first call; the composition hands it to the container, and tools and tests that make a
// database or a tenant of their own take it from here.
const FeatureManifests &featureManifests();
