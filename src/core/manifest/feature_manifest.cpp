#include "core/manifest/feature_manifest.h"

const std::vector<FeatureManifest> &FeatureManifests::all()
{
    static const std::vector<FeatureManifest> manifests = [] {
        std::vector<FeatureManifest> list;
        for (const Declare declare : declared())
            declare(list.emplace_back());
        return list;
    }();
    return manifests;
}
