#pragma once

#include "core/auth/module_permission.h"
#include "core/db/number_sequence.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace db {
class TableBase;
}

// A page a shell menu opens. Its label is the English source text, translated in the context
// "ShellDestinations" (QT_TRANSLATE_NOOP where it is written).
struct MenuEntry
{
    QStringView routeName; // the route it opens, by the route table's name
    const char *label;
    QStringView iconName; // an LIcon name
    // The module a user needs to see the entry; none shows it to everybody.
    std::optional<ModulePermission> permission = std::nullopt;
    // Its place in the tablet sidebar, the More screen's grid and the phone bar, from 1;
    // 0: not in that menu.
    int sidebar = 0;
    int more = 0;
    int phoneTab = 0;
};

// An upgrade step of a feature's own tables: at `version`, the tables created at their
// current definition. A new step takes the schema version after the last one.
struct SchemaStep
{
    int version;
    std::vector<const db::TableBase *> creates;
};

// The lines of one kind of document that move a product's stock, and where the product's
// history lists them: each line names its product and its document; the history shows the
// document's `date` and two of the line's columns.
struct StockLines
{
    enum class History { sales, purchases, counts };
    History history;
    QString lines;    // the line table
    QString product;  // its product id column
    QString document; // its column naming the document
    QString header;   // the document table (by its "id")
    QString date;     // the document's date column
    // sales and purchases: the quantity and the unit price; counts: the quantity before
    // (the system's) and the one counted.
    QString first;
    QString second;
};

// What the tenant serves of one of the feature's synced entities; the feature's descriptors
// take the same values. The collection the tenant keeps it in (also its plural type in the
// deletions list), its type in the push queue, the base its writes go to ("<write>/store",
// "<write>/update", ...; empty: none), the change poll's key (empty: none) and its list: the
// path, the key of the answer's list and whether the answer counts the matches.
struct TenantEndpoints
{
    std::string collection;
    std::string entityType;
    std::string write = {};
    std::string changeKey = {};
    std::string list = {};
    std::string listKey = {};
    bool listCounts = false;
};

// What a feature declares of itself for core, the shell and the demo tenant, in one place.
// The feature's CMakeLists.txt names the function that fills it (ledrova_feature_manifest);
// FeatureManifests holds every feature's, in folder order.
struct FeatureManifest
{
    std::vector<MenuEntry> menu;
    // Its tables, created by a new file after core's, and their upgrade steps.
    std::vector<const db::TableBase *> tables;
    std::vector<SchemaStep> steps;
    // Its documents numbered on a running sequence (their indexes are the schema's).
    std::vector<numbersequence::Column> numbers;
    std::vector<StockLines> stockLines;
    std::vector<TenantEndpoints> endpoints;
};

// Every feature's manifest, in folder order: made by the composition from the features'
// functions and handed to what reads them (the container's manifests(), the database's).
class FeatureManifests
{
public:
    using Declare = void (*)(FeatureManifest &manifest);
    explicit FeatureManifests(std::span<const Declare> declared);

    const std::vector<FeatureManifest> &all() const { return m_all; }

    // Each feature's items of one member, in folder order.
    template <typename T> std::vector<T> every(std::vector<T> FeatureManifest::*member) const
    {
        std::vector<T> items;
        for (const FeatureManifest &manifest : m_all)
            items.insert(items.end(), (manifest.*member).begin(), (manifest.*member).end());
        return items;
    }

private:
    std::vector<FeatureManifest> m_all;
};
