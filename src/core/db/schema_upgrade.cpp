#include "core/db/schema_upgrade.h"

#include "core/db/connection.h"
#include "core/db/database.h"
#include "core/db/ledger_day_sums.h"
#include "core/db/product_search.h"
#include "core/db/tables/shifts_table.h"
#include "core/db/trigram_index.h"
#include "core/db/waiting_effects.h"
#include "core/manifest/feature_manifest.h"
#include "core/utils/money.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QStringList>

#include <algorithm>

#include <variant>
#include <vector>

Q_LOGGING_CATEGORY(lcSchemaUpgrade, "ledrova.db.upgrade")

namespace {

// The table's CREATE statement at its current definition.
struct CreateTable
{
    const char *table;
};

// A feature's table created at its current definition (SchemaStep).
struct CreateDeclaredTable
{
    const db::TableBase *table;
};

// A column added with the current definition of the table class.
struct AddCurrentColumn
{
    const char *table;
    const char *column;
};

// A column added by the raw statement "ALTER TABLE <table> ADD COLUMN <column> <definition>".
struct AddColumn
{
    const char *table;
    const char *column;
    const char *definition;
};

// The table rebuilt under a new definition, its rows copied back by column name.
struct Rebuild
{
    const char *table;
    QStringList definitionLines;
};

// A column just added takes another column's value in the rows that hold none yet.
struct FillColumn
{
    const char *table;
    const char *column;
    const char *from;
};

// The triggers of the ledger's day sums, and the sums of the lines the file holds.
struct KeepLedgerDaySums
{
};

// The triggers of the ledger's block sums, and the sums of the day sums the file holds.
struct KeepLedgerBlockSums
{
};

// The triggers that keep the waiting changes' effects on the figures the server keeps too
// (older ones dropped first).
struct KeepWaitingEffects
{
};

// The server's figures of the rows the file holds: what each shows less its waiting effects.
struct FillServerFigures
{
};

// The products' trigram index (an older one dropped first), its triggers, and its entries of
// the rows the file holds.
struct BuildProductSearch
{
};

// A refund stored before it held its tax ("refund:" + its sale's id in customer_id) takes its
// amount from its lines: each line's price and tax of one unit times its quantity, to the cent,
// as the server booked such a refund.
struct MendRefundAmounts
{
};

// The triggers that put the documents made on the device under the open shift.
struct KeepShiftDocuments
{
};

using Action = std::variant<CreateTable, CreateDeclaredTable, AddCurrentColumn, AddColumn, Rebuild, FillColumn,
                            KeepLedgerDaySums, KeepLedgerBlockSums, BuildProductSearch, MendRefundAmounts,
                            KeepWaitingEffects, FillServerFigures, KeepShiftDocuments>;

struct Step
{
    int version;
    std::vector<Action> actions;
};

AddColumn versionColumn(const char *table)
{
    return {table, "version", "INTEGER NOT NULL DEFAULT 1"};
}

// Core's steps; the features' follow (FeatureManifest::steps).
const std::vector<Step> &coreSteps()
{
    static const std::vector<Step> list = {
        {2, {CreateTable{"brands"}, CreateTable{"units"}}},
        {3, {CreateTable{"purchase_orders"}, CreateTable{"purchase_order_items"}}},
        {4, {CreateTable{"stock_takes"}, CreateTable{"stock_take_items"}}},
        {5,
         {CreateTable{"employee_salaries"}, CreateTable{"attendances"}, CreateTable{"payrolls"},
          CreateTable{"payroll_items"}}},
        {6, {AddCurrentColumn{"products", "reorder_level"}}},
        {7,
         {Rebuild{"products",
                  {QStringLiteral("CREATE TABLE products ("),
                   QStringLiteral("id TEXT NOT NULL PRIMARY KEY, server_id TEXT, name TEXT NOT NULL,"),
                   QStringLiteral("name_ar TEXT, code TEXT, selling_price REAL NOT NULL,"),
                   QStringLiteral("purchase_price REAL NOT NULL DEFAULT 0, quantity REAL NOT NULL DEFAULT 0,"),
                   QStringLiteral("tax REAL NOT NULL DEFAULT 0, discount REAL NOT NULL DEFAULT 0,"),
                   QStringLiteral("discount_type TEXT NOT NULL DEFAULT 'flat', category_id TEXT,"),
                   QStringLiteral("brand_id TEXT, unit_id TEXT, supplier_id TEXT, image TEXT,"),
                   QStringLiteral("product_type TEXT NOT NULL DEFAULT 'physical',"),
                   QStringLiteral("active INTEGER NOT NULL DEFAULT 1, reorder_level INTEGER NOT NULL DEFAULT 0,"),
                   QStringLiteral("synced INTEGER NOT NULL DEFAULT 0, last_synced INTEGER,"),
                   QStringLiteral("created_at INTEGER NOT NULL DEFAULT (strftime('%s','now')),"),
                   QStringLiteral("updated_at INTEGER NOT NULL DEFAULT (strftime('%s','now'))"), QStringLiteral(")")}},
          Rebuild{"order_items",
                  {QStringLiteral("CREATE TABLE order_items ("),
                   QStringLiteral("id TEXT NOT NULL PRIMARY KEY, order_id TEXT NOT NULL,"),
                   QStringLiteral("product_id TEXT NOT NULL, product_name TEXT NOT NULL,"),
                   QStringLiteral("quantity REAL NOT NULL, price REAL NOT NULL,"),
                   QStringLiteral("tax REAL NOT NULL DEFAULT 0, discount REAL NOT NULL DEFAULT 0"),
                   QStringLiteral(")")}},
          Rebuild{"purchase_order_items",
                  {QStringLiteral("CREATE TABLE purchase_order_items ("),
                   QStringLiteral("id TEXT NOT NULL PRIMARY KEY, purchase_order_id TEXT NOT NULL,"),
                   QStringLiteral("product_id TEXT NOT NULL, quantity REAL NOT NULL,"),
                   QStringLiteral("unit_price REAL NOT NULL, tax REAL NOT NULL DEFAULT 0,"),
                   QStringLiteral("discount REAL NOT NULL DEFAULT 0, total REAL NOT NULL,"),
                   QStringLiteral("received_quantity REAL NOT NULL DEFAULT 0,"),
                   QStringLiteral("synced INTEGER NOT NULL DEFAULT 0"), QStringLiteral(")")}},
          Rebuild{"stock_take_items",
                  {QStringLiteral("CREATE TABLE stock_take_items ("),
                   QStringLiteral("id TEXT NOT NULL PRIMARY KEY, stock_take_id TEXT NOT NULL,"),
                   QStringLiteral("product_id TEXT NOT NULL, product_name TEXT NOT NULL,"),
                   QStringLiteral("system_quantity REAL NOT NULL, counted_quantity REAL NOT NULL DEFAULT 0,"),
                   QStringLiteral("variance REAL NOT NULL DEFAULT 0, notes TEXT,"),
                   QStringLiteral("synced INTEGER NOT NULL DEFAULT 0"), QStringLiteral(")")}}}},
        {8,
         {AddColumn{"products", "expiry_date", "INTEGER"}, AddColumn{"products", "expiry_alert_days", "INTEGER"},
          AddColumn{"products", "multi_unit_enabled", "INTEGER NOT NULL DEFAULT 0"},
          AddColumn{"order_items", "unit_id", "TEXT"}, AddColumn{"order_items", "unit_quantity", "REAL"},
          AddColumn{"order_items", "conversion_factor", "REAL"}, AddColumn{"purchase_order_items", "unit_id", "TEXT"},
          AddColumn{"purchase_order_items", "unit_quantity", "REAL"},
          AddColumn{"purchase_order_items", "conversion_factor", "REAL"}, CreateTable{"unit_conversions"}}},
        {9, {CreateTable{"fixed_assets"}}},
        {10,
         {CreateTable{"sales_returns"}, CreateTable{"sales_return_items"}, CreateTable{"purchase_returns"},
          CreateTable{"purchase_return_items"}}},
        {11,
         {AddColumn{"stock_takes", "scope_type", "TEXT NOT NULL DEFAULT 'full'"},
          AddColumn{"stock_takes", "scope_value", "TEXT"}}},
        {12, {AddColumn{"payroll_items", "server_id", "TEXT"}}},
        {13, {AddColumn{"order_items", "purchase_price", "REAL NOT NULL DEFAULT 0"}}},
        {14, {CreateTable{"admin_roles"}}},
        {15,
         {CreateTable{"subscription_types"}, CreateTable{"customer_subscriptions"},
          CreateTable{"subscription_invoices"}}},
        {16, {CreateTable{"currencies"}}},
        {17,
         {versionColumn("products"), versionColumn("contacts"), versionColumn("categories"), versionColumn("brands"),
          versionColumn("units"), versionColumn("vouchers")}},
        {18, {AddColumn{"sync_queue", "idempotency_key", "TEXT NOT NULL DEFAULT ''"}}},
        {19, {CreateTable{"sync_archive"}}},
        {20, {CreateTable{"goods_received_notes"}, CreateTable{"goods_received_note_items"}}},
        {21,
         {AddColumn{"purchase_orders", "invoice_status", "TEXT NOT NULL DEFAULT 'no'"},
          AddColumn{"purchase_order_items", "qty_invoiced", "REAL NOT NULL DEFAULT 0"}}},
        // The one name a contact had is the Arabic one when the server had it: it stays the
        // Arabic name until the server's next answer brings both.
        {22, {AddCurrentColumn{"contacts", "name_ar"}, FillColumn{"contacts", "name_ar", "name"}}},
        {23, {CreateTable{"ledger_day_sums"}, KeepLedgerDaySums{}}},
        // The products' search index came at 24 keyed by the product's rowid; from 25 it is
        // keyed in the name's order, and from 27 a product with an empty name is keyed too
        // (at 25 and 26 its entry had a rowid of the index's own). A file below 27 builds
        // it once, at 27.
        {24, {CreateTable{"ledger_block_sums"}, KeepLedgerBlockSums{}}},
        {25, {}},
        {26, {CreateTable{"sync_held_rows"}}},
        {27, {BuildProductSearch{}}},
        {28, {MendRefundAmounts{}}},
        {29, {CreateTable{"sync_effects"}, KeepWaitingEffects{}, CreateTable{"contact_history"}}},
        {30, {AddCurrentColumn{"orders", "received_amount"}}},
        {31,
         {CreateTable{"shifts"}, CreateTable{"shift_cash_moves"}, CreateTable{"shift_documents"},
          KeepShiftDocuments{}}},
        // The server's last figure beside each figure it keeps too, and a figure set outright.
        {32,
         {CreateTable{"sync_server_figures"}, AddCurrentColumn{"sync_effects", "value"}, KeepWaitingEffects{},
          FillServerFigures{}}},
        // An account's balance joins the figures kept beside the server's; its server figure comes
        // with the next pull of the accounts.
        {33, {KeepWaitingEffects{}}},
    };
    return list;
}

// Core's steps and the features' declared ones, in version order.
std::vector<Step> steps(const FeatureManifests &manifests)
{
    std::vector<Step> all = coreSteps();
    for (const SchemaStep &declared : manifests.every(&FeatureManifest::steps)) {
        Step step{declared.version, {}};
        for (const db::TableBase *table : declared.creates)
            step.actions.emplace_back(CreateDeclaredTable{table});
        all.push_back(std::move(step));
    }
    std::stable_sort(all.begin(), all.end(), [](const Step &a, const Step &b) { return a.version < b.version; });
    return all;
}

SchemaUpgrade::StatementHook &statementHook()
{
    static SchemaUpgrade::StatementHook hook;
    return hook;
}

const db::TableBase &tableNamed(const QString &name, const FeatureManifests &manifests)
{
    for (const db::TableBase *table : AppDatabase::allSchemaEntities(manifests)) {
        if (table->tableName() == name)
            return *table;
    }
    throw db::SqliteException(SQLITE_ERROR, SQLITE_ERROR, QStringLiteral("no table definition for %1").arg(name),
                              QString());
}

// Runs the actions of the steps on one connection.
class StepRunner
{
public:
    StepRunner(db::Connection &connection, const FeatureManifests &manifests) :
        m_connection(connection),
        m_manifests(manifests)
    {
    }

    void operator()(const CreateTable &action)
    {
        exec(tableNamed(QString::fromLatin1(action.table), m_manifests).createTableStatement());
    }

    void operator()(const CreateDeclaredTable &action) { exec(action.table->createTableStatement()); }

    void operator()(const AddCurrentColumn &action)
    {
        const QString table = QString::fromLatin1(action.table);
        const QString column = QString::fromLatin1(action.column);
        if (has(table, column))
            return;
        const db::TableBase &definition = tableNamed(table, m_manifests);
        for (const db::ColumnInfo &info : definition.columns()) {
            if (info.sqlName() == column) {
                exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2;")
                         .arg(db::quotedName(definition.actualTableName()), definition.columnDefinition(info)));
                return;
            }
        }
        throw db::SqliteException(SQLITE_ERROR, SQLITE_ERROR,
                                  QStringLiteral("no column %1 in the definition of %2").arg(column, table), QString());
    }

    void operator()(const AddColumn &action)
    {
        const QString table = QString::fromLatin1(action.table);
        const QString column = QString::fromLatin1(action.column);
        if (has(table, column))
            return;
        exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                 .arg(table, column, QString::fromLatin1(action.definition)));
    }

    void operator()(const Rebuild &action)
    {
        const QString table = QString::fromLatin1(action.table);
        const QString copy = table + QStringLiteral("_tmp");
        exec(QStringLiteral("CREATE TABLE %1 AS SELECT * FROM %2").arg(copy, table));
        exec(QStringLiteral("DROP TABLE %1").arg(table));
        exec(definitionText(action.definitionLines));
        // By name: an older file may hold the columns in another order, or lack some (they
        // take their defaults).
        QStringList old = columnNames(copy);
        QStringList shared;
        for (const QString &column : columnNames(table)) {
            if (old.removeOne(column))
                shared.append(db::quotedName(column.toStdString()));
        }
        // Only a table that an earlier step of this run created holds more (and no rows).
        if (!old.isEmpty())
            qCInfo(lcSchemaUpgrade, "SchemaUpgrade: %s rebuilt without %s", qPrintable(table),
                   qPrintable(old.join(QStringLiteral(", "))));
        const QString list = shared.join(QStringLiteral(", "));
        exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(table, list, copy));
        exec(QStringLiteral("DROP TABLE %1").arg(copy));
    }

    void operator()(const FillColumn &action)
    {
        exec(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 IS NULL")
                 .arg(QString::fromLatin1(action.table), QString::fromLatin1(action.column),
                      QString::fromLatin1(action.from)));
    }

    void operator()(const KeepLedgerDaySums &)
    {
        for (const QString &statement : ledgerdaysums::triggerStatements())
            exec(statement);
        const qint64 lastLine =
            m_connection.rawSelect(QStringLiteral("SELECT COALESCE(max(rowid), 0) AS last FROM voucher_items"), {})
                .constFirst()
                .read<qint64>(QStringLiteral("last"));
        for (const QString &statement : ledgerdaysums::fillStatements(lastLine))
            exec(statement);
    }

    void operator()(const KeepLedgerBlockSums &)
    {
        for (const QString &statement : ledgerdaysums::blockTriggerStatements())
            exec(statement);
        exec(ledgerdaysums::blockFillStatement());
    }

    void operator()(const KeepWaitingEffects &)
    {
        for (const QString &name : waitingeffects::triggerNames())
            exec(QStringLiteral("DROP TRIGGER IF EXISTS \"%1\"").arg(name));
        for (const QString &statement : waitingeffects::createStatements())
            exec(statement);
    }

    void operator()(const FillServerFigures &)
    {
        for (const QString &statement : waitingeffects::fillStatements())
            exec(statement);
    }

    void operator()(const BuildProductSearch &)
    {
        QElapsedTimer timer;
        timer.start();
        for (const QString &statement : productsearch::index().rebuildStatements())
            exec(statement);
        qCInfo(lcSchemaUpgrade, "SchemaUpgrade: the product search index built in %lld ms", qlonglong(timer.elapsed()));
    }

    void operator()(const MendRefundAmounts &)
    {
        const QString lines = QStringLiteral("FROM order_items l WHERE l.order_id = orders.id");
        exec(QStringLiteral("UPDATE orders SET order_amount = -(SELECT TOTAL(%1 + %2) / 100.0 %3) "
                            "WHERE customer_id LIKE 'refund:%' AND EXISTS (SELECT 1 %3)")
                 .arg(money::sqlCents(QStringLiteral("ABS(l.quantity) * l.price")),
                      money::sqlCents(QStringLiteral("ABS(l.quantity) * l.tax")), lines));
    }

    void operator()(const KeepShiftDocuments &)
    {
        for (const QString &statement : shiftdocuments::triggerStatements())
            exec(statement);
    }

    // An older release rebuilt tables without a transaction; one cut short leaves the copy
    // `<table>_tmp` behind, which would fail the rebuild. The copy holds the rows when the
    // table itself is gone, or was made again and is still empty while the copy is not (the
    // copying INSERT runs whole or not at all); otherwise it is a spare copy.
    void restoreLeftover(const QString &table)
    {
        const QString copy = table + QStringLiteral("_tmp");
        if (!exists(copy))
            return;
        if (!exists(table) || (isEmpty(table) && !isEmpty(copy))) {
            qCInfo(lcSchemaUpgrade, "SchemaUpgrade: %s restored from %s", qPrintable(table), qPrintable(copy));
            if (exists(table))
                exec(QStringLiteral("DROP TABLE %1").arg(table));
            exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(copy, table));
        } else {
            qCInfo(lcSchemaUpgrade, "SchemaUpgrade: %s left over, dropped", qPrintable(copy));
            exec(QStringLiteral("DROP TABLE %1").arg(copy));
        }
    }

private:
    bool exists(const QString &table)
    {
        return !m_connection
                    .rawSelect(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"), {table})
                    .isEmpty();
    }

    bool isEmpty(const QString &table)
    {
        return m_connection.rawSelect(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(table), {}).isEmpty();
    }

    // The first line as it is, the lines between indented by 16 blanks, the last by 14.
    static QString definitionText(const QStringList &lines)
    {
        QStringList indented;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const qsizetype blanks = i == 0 ? 0 : (i == lines.size() - 1 ? 14 : 16);
            indented.append(QString(blanks, QLatin1Char(' ')) + lines.at(i));
        }
        return indented.join(QLatin1Char('\n'));
    }

    QStringList columnNames(const QString &table)
    {
        QStringList names;
        for (const db::QueryRow &row :
             m_connection.rawSelect(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table}))
            names.append(row.read<QString>(QStringLiteral("name")));
        return names;
    }

    bool has(const QString &table, const QString &column)
    {
        if (!columnNames(table).contains(column))
            return false;
        qCInfo(lcSchemaUpgrade, "SchemaUpgrade: %s.%s is there already, not added", qPrintable(table),
               qPrintable(column));
        return true;
    }

    void exec(const QString &sql)
    {
        if (statementHook())
            statementHook()(sql);
        m_connection.rawStatement(sql);
    }

    db::Connection &m_connection;
    const FeatureManifests &m_manifests;
};

} // namespace

void SchemaUpgrade::run(db::Connection &connection, int fromVersion, const FeatureManifests &manifests)
{
    StepRunner runner(connection, manifests);
    const std::vector<Step> all = steps(manifests);
    // Before any step: a step ahead of the rebuild may already need the table.
    for (const Step &step : all) {
        for (const Action &action : step.actions) {
            if (const auto *rebuild = std::get_if<Rebuild>(&action); rebuild && step.version > fromVersion)
                runner.restoreLeftover(QString::fromLatin1(rebuild->table));
        }
    }
    for (const Step &step : all) {
        if (step.version <= fromVersion)
            continue;
        qCInfo(lcSchemaUpgrade, "SchemaUpgrade: step %d", step.version);
        for (const Action &action : step.actions)
            std::visit(runner, action);
    }
}

int SchemaUpgrade::lastVersion(const FeatureManifests &manifests)
{
    return steps(manifests).back().version;
}

void SchemaUpgrade::setStatementHookForTesting(StatementHook hook)
{
    statementHook() = std::move(hook);
}
