// Every product search of the app over 100,000 products, for the kinds of text a user types: a
// common word (one product in ten), a rarer one (one in twenty, every one in the same stretch
// of the name order), a rare one (a few dozen), a whole code, a part of one, a text no product holds, in
// English and Arabic, and a one-letter text (shorter than the trigram index serves).
// For each, the first page as the screen reads it (the product list and the return picker,
// the sales grid, the purchase order line sheet, the stock list), best of five, beside the
// plain read of the same rows by hand on a bare sqlite3 handle over the same file, the faster
// of two: the trigram index's rows for the whole text (or a scan of the table for the short
// text), then sorted; and a walk of the order's index testing each row until the page is full.
// Last, a scanned code's exact lookup beside the same by hand.
// Goal: each page within 5 ms and 1.5 times its plain read.
// Run: build/bench/products/bench_product_search

#include "../bench_environment.h"
#include "../best_of_five.h"
#include "../plain_product_rows.h"
#include "../plain_sqlite.h"
#include "core/db/database.h"
#include "core/db/tables/products_table.h"
#include "features/pos/data/pos_repository.h"
#include "features/products/data/product_code_lookup.h"
#include "features/products/data/product_repository.h"
#include "features/products/products_module.h"
#include "features/purchase/providers/po_line_draft.h"
#include "features/stock/data/stock_repository.h"
#include "features/stock/stock_module.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <functional>

namespace {

constexpr int productCount = 100'000;
constexpr qint64 firstCode = 6'291'041'500'000;

const QStringList &words()
{
    static const QStringList list{"Milk",   "Bread",  "Rice",  "Sugar", "Salt",   "Oil",   "Soap",
                                  "Cheese", "Butter", "Juice", "Water", "Coffee", "Flour", "Beans",
                                  "Pasta",  "Sauce",  "Honey", "Jam",   "Nuts",   "Dates"};
    return list;
}

const QStringList &arabicWords()
{
    static const QStringList list{"حليب", "خبز", "أرز", "سكر", "ملح", "زيت", "صابون", "جبن", "زبدة", "عصير"};
    return list;
}

// Two words of twenty and a number; one product in twenty is a green tea.
void fill(AppDatabase &db)
{
    waitForTask(db.transaction([](db::Connection &connection) {
        for (int i = 0; i < productCount; ++i) {
            QString name =
                words().at((i * 7) % 20) + u' ' + words().at((i * 13 + i / 20) % 20) + u' ' + QString::number(i);
            if (i % 20 == 3)
                name.prepend(QStringLiteral("Green Tea "));
            connection.into(ProductsTable::instance())
                .insert(ProductsCompanion::insert({.id = QStringLiteral("p%1").arg(i, 6, 10, QLatin1Char('0')),
                                                   .name = name,
                                                   .nameAr = arabicWords().at((i * 3) % 10) + u' ' + QString::number(i),
                                                   .code = QString::number(firstCode + qint64(i) * 7),
                                                   .sellingPrice = double(i % 500)}));
        }
    }));
}

struct Text
{
    const char *kind;
    QString text;
};

// The page a screen reads: the first `limit` rows of its select.
struct Screen
{
    const char *name;
    std::function<db::TableSelect<ProductsTable>(const QString &)> select;
    qint64 limit;
    const char *order; // the plain read's order
};

double screenPage(AppDatabase &db, const Screen &screen, const QString &text, qint64 *rows)
{
    auto page = screen.select(text);
    page.filter.limit = screen.limit;
    return bestOfFive([&] {
        *rows = waitForTask(db.run([page](db::Connection &connection) { return page.run(connection).size(); }));
    });
}

QString likePattern(const QString &text)
{
    QString escaped = text;
    escaped.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'%', QStringLiteral("\\%"))
        .replace(u'_', QStringLiteral("\\_"));
    return u'%' + escaped + u'%';
}

// The same rows by hand, the faster of two ways (`walked` tells which):
// the index's rows for a text it serves, else a scan; sorted. And a walk of the order's index.
double plainPage(sqlite3 *handle, const Screen &screen, const QString &text, qint64 *rows, bool *walked)
{
    const bool indexed = text.size() >= 3;
    const QString exact =
        QStringLiteral("(name LIKE ?2 ESCAPE '\\' OR code LIKE ?2 ESCAPE '\\' OR name_ar LIKE ?2 ESCAPE '\\')");
    const QString candidates =
        QStringLiteral("SELECT * FROM products %1 WHERE %2 +active = 1 AND %3 ORDER BY %4 LIMIT %5")
            .arg(indexed ? QString() : QStringLiteral("NOT INDEXED"),
                 indexed ? QStringLiteral("rowid IN (SELECT rowid & 8388607 FROM products_search WHERE "
                                          "products_search MATCH ?1) AND")
                         : QString(),
                 exact, QLatin1StringView(screen.order))
            .arg(screen.limit);
    const QString walk = QStringLiteral("SELECT * FROM products WHERE active = 1 AND %1 AND ?1 IS NOT NULL ORDER BY "
                                        "%2 LIMIT %3")
                             .arg(exact, QLatin1StringView(screen.order))
                             .arg(screen.limit);
    const QByteArray phrase = (u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"').toUtf8();
    const QByteArray like = likePattern(text).toUtf8();
    const auto time = [&](const QString &sql) {
        PreparedStatement read(handle, sql.toUtf8());
        return bestOfFive([&] {
            sqlite3_bind_text(read.statement, 1, phrase.constData(), int(phrase.size()), SQLITE_STATIC);
            sqlite3_bind_text(read.statement, 2, like.constData(), int(like.size()), SQLITE_STATIC);
            *rows = plainrows::readProducts(read.statement).size();
        });
    };
    const double byCandidates = time(candidates);
    const double byWalk = time(walk);
    *walked = byWalk < byCandidates;
    return std::min(byCandidates, byWalk);
}

void timeCodeLookup(AppDatabase &db, ProductCodeLookup &lookup, sqlite3 *handle)
{
    const QString code = QString::number(firstCode + 77'777 * 7);
    const double ours = bestOfFive([&] {
        if (!waitForTask(lookup.findByCode(code)))
            qFatal("bench: the code was not found");
    });
    PreparedStatement read(handle, "SELECT * FROM products WHERE code = ? LIMIT 1");
    const QByteArray bytes = code.toUtf8();
    const double plain = bestOfFive([&] {
        sqlite3_bind_text(read.statement, 1, bytes.constData(), int(bytes.size()), SQLITE_STATIC);
        if (plainrows::readProducts(read.statement).size() != 1)
            qFatal("bench: the plain lookup found no row");
    });
    std::printf("%-26s %-14s %8.3f ms, plain %8.3f ms (%.2f)\n", "scanned code", "exact", ours, plain, ours / plain);
    Q_UNUSED(db);
}

} // namespace

int main(int argc, char *argv[])
{
    prepareBenchEnvironment();
    QApplication app(argc, argv);
    TestScope test;
    AppDatabase &db = test.scope().appDatabase();
    fill(db);
    ProductRepository &products = test.scope().module<ProductsModule>().repository();
    StockRepository &stock = test.scope().module<StockModule>().repository();
    PosRepository pos(db);

    sqlite3 *handle = nullptr;
    const QByteArray path = QDir(test.documentsDir()).filePath(AppDatabase::fileName).toUtf8();
    if (sqlite3_open_v2(path.constData(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        qFatal("bench: cannot open the file");
    // As the app's connection: a statement is not compiled again for each pattern bound.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_QPSG, 1, nullptr);

    const QList<Text> texts{
        {"common", QStringLiteral("Milk")},
        {"rarer", QStringLiteral("tea")},
        {"rare", QStringLiteral("7777")},
        {"a code", QString::number(firstCode + 77'777 * 7)},
        {"part of a code", QString::number(firstCode + 77'777 * 7).mid(4, 7)},
        {"none", QStringLiteral("zzz")},
        {"Arabic common", QStringLiteral("حليب")},
        {"Arabic rare", QStringLiteral("صابون 77")},
        {"Arabic code part", QStringLiteral("زيت 777")},
        {"Arabic none", QStringLiteral("ثثث")},
        {"one letter", QStringLiteral("t")},
        {"Arabic one letter", QStringLiteral("ح")},
    };
    const QList<Screen> screens{
        {"product list, returns",
         [&](const QString &text) { return products.selectList(ProductPageQuery{.search = text}).description(); },
         ProductRepository::pageSize, "name, rowid"},
        {"sales grid", [&](const QString &text) { return pos.searchProducts(text).description(); }, 60, "name, rowid"},
        {"purchase order sheet", [&](const QString &text) { return products.selectAll(text).description(); },
         PoProductSearch::shown, "name, rowid"},
        {"stock list", [&](const QString &text) { return stock.selectStock(text, StockSort::Name).description(); }, 50,
         "name"},
    };
    std::printf("%d products; first page, best of five (ms), beside the plain read of the same rows\n", productCount);
    std::printf("%-26s %-18s %8s %8s %8s %6s  %s\n", "screen", "text", "rows", "ours", "plain", "ratio", "plain way");
    for (const Screen &screen : screens) {
        for (const Text &text : texts) {
            qint64 rows = 0;
            qint64 plainRows = 0;
            const double ours = screenPage(db, screen, text.text, &rows);
            bool walked = false;
            const double plain = plainPage(handle, screen, text.text, &plainRows, &walked);
            if (rows != plainRows)
                qFatal("bench: %s, %s: %lld rows, the plain read %lld", screen.name, text.kind, qlonglong(rows),
                       qlonglong(plainRows));
            std::printf("%-26s %-18s %8lld %8.3f %8.3f %6.2f  %s\n", screen.name, text.kind, qlonglong(rows), ours,
                        plain, ours / plain, walked ? "walk" : "index or scan");
        }
    }
    timeCodeLookup(db, test.scope().module<ProductsModule>().codeLookup(), handle);
    sqlite3_close(handle);
    return 0;
}
