#pragma once

#include <QString>

#include <functional>

class FeatureManifests;

namespace db {
class Connection;
}

// Brings a file of an older schema version up to the current one, step by step, step N
// running when the file's version is below N. It runs inside the transaction in which the
// opening also writes the new user_version, so a statement that fails leaves the file
// exactly as it was.
//
// Two things differ from a plain run of the steps' statements, so that files from before
// version 7 keep every value in its own column: a step that adds a column skips it when the
// table has it already (tables created by earlier steps at their current definition), and
// the rebuild of version 7 copies the rows back by column name, not by position.
class SchemaUpgrade
{
public:
    // Runs every step above `fromVersion`, core's and those the manifests declare (the last
    // step is the current schema version, so a file at or above it runs none).
    static void run(db::Connection &connection, int fromVersion, const FeatureManifests &manifests);
    // The last step's version: core's steps and the features' (FeatureManifest::steps).
    static int lastVersion(const FeatureManifests &manifests);

    // For tests: called with each statement's SQL before it runs; throwing fails it.
    using StatementHook = std::function<void(const QString &sql)>;
    static void setStatementHookForTesting(StatementHook hook);
};
