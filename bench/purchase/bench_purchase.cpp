// Times the purchase order reads at 50,000 orders of two lines each and 100,000 products: the
// next order number, the order list's first page under a search (the document list model,
// from a new query to its rows) and the line sheet's product search as a keystroke costs it
// (the list of the empty text shown, from the text the search bar hands over once its
// debounce ends to the rows of the new list, the old one gone); each beside plain SQL of the
// same read on the same file in the same run. Best of five.
// Run: build-release/bench/purchase/bench_purchase

#include "../bench_environment.h"
#include "../best_of_five.h"
#include "core/db/app_database.h"
#include "core/db/watched_list_model.h"
#include "features/purchase/data/purchase_order_kind.h"
#include "features/purchase/data/purchase_order_repository.h"
#include "features/purchase/providers/po_line_draft.h"
#include "features/purchase/purchase_module.h"
#include "shared/documents/document_list_model.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QApplication>
#include <QEventLoop>

#include <cstdio>
#include <utility>

namespace {

constexpr int orderCount = 50'000;
constexpr int productCount = 100'000;

// Dates in whole seconds, as the tables keep them; one order every two hours.
void fill(AppDatabase &db)
{
    waitForTask(db.transaction([](db::Connection &c) {
        c.rawStatement(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                "INSERT INTO products (id, name, name_ar, code, selling_price, purchase_price, quantity, created_at, "
                "updated_at) SELECT 'p-' || i, "
                "CASE i % 5 WHEN 0 THEN 'Green Tea ' WHEN 1 THEN 'Rice ' WHEN 2 THEN 'Olive Oil ' WHEN 3 THEN 'Soap ' "
                "ELSE 'Dates ' END || i, "
                "CASE i % 5 WHEN 0 THEN 'شاي أخضر ' WHEN 1 THEN 'أرز ' WHEN 2 THEN 'زيت زيتون ' WHEN 3 THEN 'صابون ' "
                "ELSE 'تمر ' END || i, "
                "'LD-' || substr('00000' || i, -6), 5 + i % 20, 3 + i % 15, i % 120, 1767254400, 1767254400 FROM n")
                .arg(productCount));
        c.rawStatement(QStringLiteral(
            "INSERT INTO contacts (id, name, is_supplier) VALUES ('s-1', 'Gulf Foods', 1), ('s-2', 'Sunrise', 1)"));
        c.rawStatement(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                "INSERT INTO purchase_orders (id, server_id, po_number, supplier_id, status, date, total_amount, "
                "synced, "
                "created_at, updated_at) SELECT 'po-' || i, CAST(i AS TEXT), 'PO-' || CASE WHEN i < 10000 THEN "
                "substr('000' || i, -4) ELSE i END, 's-' || (1 + i % 2), "
                "CASE i % 4 WHEN 0 THEN 'draft' WHEN 1 THEN 'approved' WHEN 2 THEN 'received' ELSE 'cancelled' END, "
                "1704096000 + i * 7200, 100 + i % 900, 1, 1704096000 + i * 7200, 1704096000 + i * 7200 FROM n")
                .arg(orderCount));
        c.rawStatement(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                "INSERT INTO purchase_order_items (id, purchase_order_id, product_id, quantity, unit_price, total) "
                "SELECT 'l-' || i, 'po-' || (1 + i / 2), 'p-' || (1 + i * 7 % %2), 2, 10, 20 FROM n")
                .arg(2 * orderCount - 1)
                .arg(productCount));
    }));
}

qsizetype plain(AppDatabase &db, const QString &sql, db::SqlValues values = {})
{
    return waitForTask(db.run([sql, values](db::Connection &c) { return c.rawSelect(sql, values).size(); }));
}

void print(const char *what, double ms, qsizetype rows)
{
    std::printf("%-62s %9.2f ms %7lld rows\n", what, ms, qlonglong(rows));
}

void ratio(double ours, double base)
{
    std::printf("%-62s %9.2f x\n", "ratio", ours / base);
}

// A new order list (as an opening of the screen makes) under the search; gives its rows.
qsizetype listed(AppScope &scope, const QString &search)
{
    DocumentListModel model(nullptr, &scope);
    model.setSearch(search);
    model.setKindName(purchaseorders::kindName);
    while (model.loading()) {
        QEventLoop loop;
        QObject::connect(&model, &DocumentListModel::stateChanged, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return model.count();
}

// The line sheet's search handed `text`: its list made anew and read.
qsizetype searched(PoProductSearch &products, const QString &text)
{
    products.setSearch(text);
    WatchedListModel &list = *products.watchedList();
    while (!list.isLoaded()) {
        QEventLoop loop;
        QObject::connect(&list, &WatchedListModel::loadedChanged, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return list.count();
}

} // namespace

int main(int argc, char *argv[])
{
    prepareBenchEnvironment();
    QApplication app(argc, argv);
    TestScope test;
    AppDatabase &db = test.scope().appDatabase();
    fill(db);
    PurchaseOrderRepository &orders = test.scope().module<PurchaseModule>().purchaseOrders();

    QString next;
    double ours = bestOfFive([&] { next = waitForTask(orders.getNextPoNumber()); });
    qsizetype plainRows = 0;
    const double base = bestOfFive([&] {
        plainRows = plain(db, QStringLiteral("SELECT MAX(CAST(substr(po_number, 4) AS INTEGER)) FROM purchase_orders"));
    });
    print(qPrintable(QStringLiteral("next PO number (%1)").arg(next)), ours, 1);
    print("plain SQL: the highest number", base, plainRows);
    ratio(ours, base);

    // A search most numbers hold, and one that a single number holds.
    for (const QString &search : {QStringLiteral("po-1"), QStringLiteral("PO-49999")}) {
        qsizetype rows = 0;
        ours = bestOfFive([&] { rows = listed(test.scope(), search); });
        const double page = bestOfFive([&] {
            plainRows = plain(db,
                              QStringLiteral("SELECT * FROM purchase_orders WHERE po_number LIKE ? "
                                             "ORDER BY date DESC LIMIT 50"),
                              db::sqlValues(QStringLiteral("%") + search + QStringLiteral("%")));
        });
        print(qPrintable(QStringLiteral("order list: first page, search \"%1\"").arg(search)), ours, rows);
        print("plain SQL: the same page", page, plainRows);
        ratio(ours, page);
    }

    // The texts the search bar hands over as a name, an Arabic name and a code are typed.
    PoProductSearch products(test.scope(), nullptr);
    for (const QString &text : {QStringLiteral("t"), QStringLiteral("tea"), QStringLiteral("tea 4321"),
                                QStringLiteral("زيت"), QStringLiteral("LD-0432")}) {
        qsizetype rows = 0;
        ours = bestOfFive([&] { searched(products, QString()); }, [&] { rows = searched(products, text); });
        print(qPrintable(QStringLiteral("line sheet: product search \"%1\"").arg(text)), ours, rows);
        // The list reads only what a row shows; plain SQL both ways.
        for (const auto &[columns, what] :
             {std::pair{"*", "plain SQL: the same rows, every column"},
              std::pair{"id, name, purchase_price, quantity", "plain SQL: the same rows, the columns a row shows"}}) {
            const double read = bestOfFive([&] {
                plainRows = plain(db,
                                  QStringLiteral("SELECT %1 FROM products WHERE active = 1 AND (name LIKE ?1 OR code "
                                                 "LIKE ?1 OR name_ar LIKE ?1) ORDER BY name LIMIT 100")
                                      .arg(QLatin1StringView(columns)),
                                  db::sqlValues(QStringLiteral("%") + text + QStringLiteral("%")));
            });
            print(what, read, plainRows);
            ratio(ours, read);
        }
    }
    return 0;
}
