// The CSV codec and the product CSV file: exported and template files byte for byte, the
// import's rows as a table of files, registers made on the fly, refusals that write nothing,
// and an export read back by the import.

#include "app/feature_manifests.h"
#include "core/db/database.h"
#include "core/db/tables/brands_table.h"
#include "core/db/tables/categories_table.h"
#include "core/db/tables/products_table.h"
#include "core/db/tables/sync_queue_table.h"
#include "core/db/tables/units_table.h"
#include "core/sync/sync_queue_dao.h"
#include "core/utils/clock.h"
#include "core/utils/csv_text.h"
#include "core/utils/number_text.h"
#include "csv_test_files.h"
#include "features/products/data/product_export_service.h"
#include "features/products/data/product_import_service.h"
#include "features/products/data/product_repository.h"
#include "features/products/products_module.h"
#include "support/task_outcome.h"
#include "support/test_environment.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

// Drives the CSV reader and writer, the product export and the product import, comparing written
// files byte for byte and stored products as lines of text. An import case writes its bytes into
// the documents folder, lets the import service read them, then compares the result and the tables
// with the expected lists. Shop tests build their own shop, so no state passes between them. The
// test of an import cut short runs a second program instead and opens the database it leaves. The
// declaration here lets a list of import errors be a column of a data table.
Q_DECLARE_METATYPE(QList<ProductImportError>)

namespace {

// The UTF-8 byte order mark. The export and the template start with it; the import takes files
// with or without it.
const QByteArray bom("\xEF\xBB\xBF");
// Has no line end of its own, so each case opens its rows with the break it wants to test: CR, LF
// or CR LF.
const QByteArray &header = csvHeader;

// A shop with the registers an import may reuse: Food (active), Old (deactivated), the brand
// Acme and the unit Piece.
struct CsvShop
{
    // Must stay the first member: the two references below are initialised from its scope, in the
    // order of declaration.
    TestScope test;
    AppDatabase &db = test.scope().appDatabase();
    ProductsModule &products = test.scope().module<ProductsModule>();

    // Leaves the shop with its registers, no products and an empty sync queue. The trigger looks
    // for the name with its quotes in the payload, so "Refused tea" would pass. Since the refusal
    // comes at the queue row, it tests that the product's own row is undone too.
    CsvShop()
    {
        // A product named "Refused" fails at its queue row.
        waitForTask(db.customStatement(
            QStringLiteral("CREATE TRIGGER refuse_product BEFORE INSERT ON sync_queue WHEN NEW.entity_type = "
                           "'product' AND NEW.payload LIKE '%\"Refused\"%' BEGIN SELECT RAISE(ABORT, 'refused "
                           "by the test'); END")));
        // These rows go straight into the tables and queue nothing, so tests that count queue rows
        // start from 0.
        waitForTask(db.transaction([this](db::Connection &c) {
            c.into(db.categories()).insert(CategoriesCompanion::insert({.id = "food", .name = "Food"}));
            c.into(db.categories()).insert(CategoriesCompanion::insert({.id = "old", .name = "Old", .active = false}));
            c.into(db.brands()).insert(BrandsCompanion::insert({.id = "acme", .name = "Acme"}));
            c.into(db.units()).insert(UnitsCompanion::insert({.id = "piece", .name = "Piece"}));
        }));
    }

    // A second call with the same name replaces the earlier file.
    QString writeFile(const QByteArray &bytes, const QString &name = QStringLiteral("in.csv")) const
    {
        return writeTestFile(test.documentsDir(), name, bytes);
    }

    // Works for tables whose rows have an id, a name and an active flag. The hash has no order, so
    // callers that compare its values must sort them first.
    template <typename Tbl> QHash<QString, QString> names(const Tbl &table) const
    {
        QHash<QString, QString> byId;
        for (const auto &row : waitForTask(db.select(table).get()))
            byId.insert(row.id, row.name + (row.active ? QString() : QStringLiteral("(inactive)")));
        return byId;
    }

    // Every active product as "code|name|name ar|selling|purchase|quantity|tax|discount|type|
    // category|brand|unit", sorted.
    QStringList productLines() const
    {
        const auto categories = names(CategoriesTable::instance());
        const auto brands = names(BrandsTable::instance());
        const auto units = names(UnitsTable::instance());
        // A product without an id gives an empty part, but an id that matches no row gives "?". A
        // product pointing at a register that was rolled back thus fails the comparison instead of
        // looking like one without a register.
        const auto nameOf = [](const QHash<QString, QString> &names, const std::optional<QString> &id) {
            return id ? names.value(*id, QStringLiteral("?")) : QString();
        };
        QStringList lines;
        for (const Product &p : waitForTask(db.select(db.products()).get())) {
            if (!p.active)
                continue;
            lines.append(QStringList{
                p.code.value_or(QStringLiteral("<none>")), p.name, p.nameAr.value_or(QStringLiteral("<none>")),
                plainNumberText(p.sellingPrice), plainNumberText(p.purchasePrice), plainNumberText(p.quantity),
                plainNumberText(p.tax), plainNumberText(p.discount), p.discountType, nameOf(categories, p.categoryId),
                nameOf(brands, p.brandId), nameOf(units, p.unitId)}
                             .join(QLatin1Char('|')));
        }
        // The select asks for no order, so the lines are sorted here, and expected lists must be
        // written in sorted order, not in file order.
        lines.sort();
        return lines;
    }

    // Counts the queue rows of products and registers together.
    qint64 queuedRows() { return waitForTask(test.scope().syncQueueDao().getAll()).size(); }

    // Waits for the import to end before it returns, so `progress` may be a local list of the
    // caller. With null the import gets an empty callback.
    ProductImportResult import(const QString &path, QList<double> *progress = nullptr)
    {
        ProductImportService::Progress onProgress;
        if (progress)
            onProgress = [progress](double value) { progress->append(value); };
        return waitForTask(products.importService().importFromCsv(path, onProgress));
    }
};

// Rows are counted from 1 with the header as row 1, so the first product is row 2. The column is
// "-" when the error concerns the whole row.
ProductImportError rowError(qint64 row, const char *column, const QString &message)
{
    return {row, QString::fromUtf8(column), message};
}

// The wording must match the import's own message letter for letter, since errors are compared
// whole.
QString columnsMessage(int count)
{
    return QStringLiteral("Row has %1 columns, expected 12").arg(count);
}

} // namespace

class TestProductCsv : public QObject
{
    Q_OBJECT

private slots:
    // A field holds its text and whether it was quoted. The import needs that flag later: a bare
    // 7.9 and a quoted "7.9" give different quantities.
    void codecReads_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<csv::Row>>("rows");
        const auto bare = [](const char *text) { return csv::Field{QString::fromUtf8(text), false}; };
        const auto quoted = [](const char *text) { return csv::Field{QString::fromUtf8(text), true}; };
        QTest::newRow("empty") << QString() << QList<csv::Row>{};
        QTest::newRow("final break is no row") << QStringLiteral("a,b\r\n") << QList<csv::Row>{{bare("a"), bare("b")}};
        QTest::newRow("empty line is one empty field")
            << QStringLiteral("a\n\nb") << QList<csv::Row>{{bare("a")}, {bare("")}, {bare("b")}};
        QTest::newRow("CR and CR LF alike")
            << QStringLiteral("a\rb\r\nc") << QList<csv::Row>{{bare("a")}, {bare("b")}, {bare("c")}};
        // A CR LF inside quotes comes back as a single LF, so "1\r\n2" is read as "1\n2".
        QTest::newRow("quotes, doubled quotes, break inside")
            << QStringLiteral("\"x,y\",\"say \"\"hi\"\"\",\"1\r\n2\"")
            << QList<csv::Row>{{quoted("x,y"), quoted("say \"hi\""), quoted("1\n2")}};
        // A comma opens another field even at the end of the text. Rows with empty last columns
        // therefore still count 12 fields when they have 11 commas.
        QTest::newRow("trailing comma") << QStringLiteral("a,") << QList<csv::Row>{{bare("a"), bare("")}};
        // A missing end quote is no error: commas and breaks up to the end of the text belong to
        // the one field.
        QTest::newRow("open quote runs to the end")
            << QStringLiteral("\"a,b\nc") << QList<csv::Row>{{quoted("a,b\nc")}};
    }
    void codecReads()
    {
        QFETCH(QString, text);
        QFETCH(QList<csv::Row>, rows);
        QCOMPARE(csv::parse(text), rows);
    }

    void codecQuotesOnlyWhereNeeded()
    {
        // A comma, a quote, a CR or an LF each bring quotes on their own. Rows are parted by CR LF
        // with none after the last, and a null string is written as nothing.
        const QString text = csv::write({{QStringLiteral("plain"), QStringLiteral("a,b"), QStringLiteral("say \"hi\"")},
                                         {QStringLiteral("cr\r"), QStringLiteral("lf\n"), QString()}});
        QCOMPARE(text, QStringLiteral("plain,\"a,b\",\"say \"\"hi\"\"\"\r\n\"cr\r\",\"lf\n\","));
        // The CR and the LF inside quotes do not split the second row, so reading back gives 2
        // rows.
        QCOMPARE(csv::parse(text).size(), 2);
    }

    // The active products by name; names of deactivated registers left empty; numbers in
    // their shortest form with ".0" for whole values; quotes only where needed.
    void exportWritesTheExactFile()
    {
        CsvShop shop;
        waitForTask(shop.db.transaction([&shop](db::Connection &c) {
            const auto add = [&](ProductsCompanion row) { c.into(shop.db.products()).insert(row); };
            // Added before "Apple" but expected after it in the file, which shows that the order
            // is by name and not by insertion. It fills all 12 columns.
            add(ProductsCompanion::insert({.id = "p1",
                                           .name = "Tea, green",
                                           .nameAr = "شاي",
                                           .code = "00123",
                                           .sellingPrice = 10.0,
                                           .purchasePrice = 2.5,
                                           .quantity = 7.0,
                                           .tax = 15.0,
                                           .discount = 0.1,
                                           .discountType = "percent",
                                           .categoryId = "food",
                                           .brandId = "acme",
                                           .unitId = "piece"}));
            // The columns left out come from the defaults: 0.0 for the four numbers and "flat" for
            // the type. The category "old" is deactivated, so its name is left empty, and the
            // price is written without an exponent or grouping.
            add(ProductsCompanion::insert({.id = "p2",
                                           .name = "Apple \"red\"",
                                           .code = "6291041500213",
                                           .sellingPrice = 1234567.125,
                                           .categoryId = "old"}));
            // Must be missing from both the file and the count, which stays at 2.
            add(ProductsCompanion::insert({.id = "p3", .name = "Gone", .sellingPrice = 1.0, .active = false}));
        }));

        const ProductExportResult result = waitForTask(shop.products.exportService().exportToCsv());

        QCOMPARE(result.productCount, 2);
        // The file name carries the time in milliseconds, so this holds only while the test clock
        // gives here the same time the export read.
        QCOMPARE(
            result.path,
            QDir(shop.test.documentsDir())
                .filePath(QStringLiteral("products_export_%1.csv").arg(shop.test.clock().now().toMSecsSinceEpoch())));
        QFile file(result.path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Compared as bytes, so the mark at the start, the CR LF between rows and the lack of a
        // break after the last row all count.
        QCOMPARE(file.readAll(),
                 bom + header + "\r\n6291041500213,\"Apple \"\"red\"\"\",,1234567.125,0.0,0.0,0.0,0.0,flat,,,"
                     + "\r\n00123,\"Tea, green\",شاي,10.0,2.5,7.0,15.0,0.1,percent,Food,Acme,Piece");
    }

    void exportWithoutProductsWritesNothing()
    {
        CsvShop shop;
        const TaskOutcome<ProductExportResult> outcome = runTask(shop.products.exportService().exportToCsv());
        QVERIFY(outcome.template errorAs<NoProductsToExport>().has_value());
        // Looks for a CSV file of any name, so an empty or half-written export would be found too.
        QCOMPARE(QDir(shop.test.documentsDir()).entryList({QStringLiteral("*.csv")}), QStringList());
    }

    void templateIsTheHeaderAlone()
    {
        CsvShop shop;
        // A file with the same name and other content is there first, so the template must replace
        // it and not add to it or keep it.
        shop.writeFile("old template", ProductExportService::templateFileName);
        const QString path = waitForTask(shop.products.exportService().generateTemplate());
        QCOMPARE(path, QDir(shop.test.documentsDir()).filePath(QStringLiteral("products_import_template.csv")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), bom + header);
    }

    // Errors are listed in file order, products in the sorted order of productLines(). The length
    // of each list is also the expected count, so a case must list every product it creates.
    void importRows_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<ProductImportError>>("errors");
        QTest::addColumn<QStringList>("products");
        using Errors = QList<ProductImportError>;
        // Errors of a single field carry a code, which the import screen turns into text of the
        // active language. Errors of a whole row carry a finished message instead.
        const QString required = QStringLiteral("required");
        const QString invalidNumber = QStringLiteral("invalid_number");

        QTest::newRow("empty file") << QByteArray() << Errors{} << QStringList{};
        QTest::newRow("header alone") << bom + header + "\r\n" << Errors{} << QStringList{};
        // Ten commas make 11 fields. Too few fields refuse the whole row, while the next case
        // shows that extra ones are dropped without an error.
        QTest::newRow("11 fields") << header + "\r\nA,B,,1,,,,,,," << Errors{rowError(2, "-", columnsMessage(11))}
                                   << QStringList{};
        QTest::newRow("13 fields, the last ignored") << header + "\nA,Tea,,1,,,,,,,,,extra" << Errors{}
                                                     << QStringList{"A|Tea|<none>|1.0|0.0|0.0|0.0|0.0|flat|||"};
        // The empty line is read as one empty field, hence "1 columns". It keeps its place in the
        // count: One is row 2, the empty line row 3 and Two row 4.
        QTest::newRow("empty middle line")
            << header + "\n,One,,1,,,,,,,,\n\n,Two,,2,,,,,,,," << Errors{rowError(3, "-", columnsMessage(1))}
            << QStringList{"<none>|One|<none>|1.0|0.0|0.0|0.0|0.0|flat|||",
                           "<none>|Two|<none>|2.0|0.0|0.0|0.0|0.0|flat|||"};
        QTest::newRow("CR line ends, no BOM") << header + "\r,One,,1,,,,,,,,\r,Two,,2,,,,,,,," << Errors{}
                                              << QStringList{"<none>|One|<none>|1.0|0.0|0.0|0.0|0.0|flat|||",
                                                             "<none>|Two|<none>|2.0|0.0|0.0|0.0|0.0|flat|||"};
        QTest::newRow("quoted fields") << bom + header
                + "\r\n\"C,1\",\"Tea, \"\"green\"\"\",\"سطر\r\nثان\",\"3.5\",,,,,,,,"
                                       << Errors{}
                                       << QStringList{"C,1|Tea, \"green\"|سطر\nثان|3.5|0.0|0.0|0.0|0.0|flat|||"};
        // A name of two spaces counts as missing. The import goes on checking after the first
        // error, so one row can give several.
        QTest::newRow("no name and a negative price: two errors, in order")
            << header + "\r\n,  ,,-1,,,,,,,,"
            << Errors{rowError(2, "Name (EN)", required), rowError(2, "Selling Price", invalidNumber)} << QStringList{};
        // Only the selling price must be a readable number. In row 3 the purchase price "abc", the
        // tax "x" and the discount "y" become 0 without an error, and Cheap is stored. A negative
        // number is refused in each of these columns, so row 4 gives four errors, in column order.
        QTest::newRow("bad numbers") << header
                + "\r\n,Letters,,abc,,,,,,,,\r\n,Cheap,,1,abc,,x,y,,,,\r\n,Negative,,1,-1,-2,-3,-4,,,,"
                                     << Errors{rowError(2, "Selling Price", invalidNumber),
                                               rowError(4, "Purchase Price", invalidNumber),
                                               rowError(4, "Quantity", invalidNumber),
                                               rowError(4, "Tax%", invalidNumber),
                                               rowError(4, "Discount", invalidNumber)}
                                     << QStringList{"<none>|Cheap|<none>|1.0|0.0|0.0|0.0|0.0|flat|||"};
        // Number parsers such as Qt's read "inf" and "nan" as valid values, so the import has to
        // refuse them itself.
        QTest::newRow("no infinity or nan")
            << header + "\r\n,Inf,,inf,,,,,,,,\r\n,NaN,,nan,,,,,,,,"
            << Errors{rowError(2, "Selling Price", invalidNumber), rowError(3, "Selling Price", invalidNumber)}
            << QStringList{};
        // The quoted flag of the field decides: a bare 7.9 is cut to 7, a quoted "7.9" is no whole
        // number and gives 0, and a quoted " 12 " is trimmed to 12.
        QTest::newRow("quantity bare cut, quoted fraction 0")
            << header + "\r\n,Bare,,1,,7.9,,,,,,\r\n,Quoted,,1,,\"7.9\",,,,,,\r\n,Whole,,1,,\" 12 \",,,,,," << Errors{}
            << QStringList{"<none>|Bare|<none>|1.0|0.0|7.0|0.0|0.0|flat|||",
                           "<none>|Quoted|<none>|1.0|0.0|0.0|0.0|0.0|flat|||",
                           "<none>|Whole|<none>|1.0|0.0|12.0|0.0|0.0|flat|||"};
        // A file is read by the import's own rule, not a typed field's: an exponent is a number.
        QTest::newRow("numbers with an exponent") << header + "\r\n,Exp,,1e1,2.5e0,1e2,,,,,," << Errors{}
                                                  << QStringList{"<none>|Exp|<none>|10.0|2.5|100.0|0.0|0.0|flat|||"};
        // The type is compared without outer spaces and without regard to case: "Percent" and "
        // FLAT " are taken, "Fixed" is refused with its row. F comes before P below because the
        // lines are sorted.
        QTest::newRow("discount types") << header
                + "\r\n,P,,1,,,,5,Percent,,,\r\n,F,,1,,,,5, FLAT ,,,\r\n,X,,1,,,,5,Fixed,,,"
                                        << Errors{rowError(4, "Discount Type", QStringLiteral("invalid_discount_type"))}
                                        << QStringList{"<none>|F|<none>|1.0|0.0|0.0|0.0|5.0|flat|||",
                                                       "<none>|P|<none>|1.0|0.0|0.0|0.0|5.0|percent|||"};
        // Row D names the deactivated Old. It gets a new active register of that name, which is
        // why its line shows "Old" and not "Old(inactive)".
        QTest::newRow("registers made once, by the first spelling; existing reused")
            << header + "\r\n,A,,1,,,,,,Drinks,Nova,Box\r\n,B,,1,,,,,,drinks,NOVA,box\r\n,C,,1,,,,,,food,acme,PIECE"
                + "\r\n,D,,1,,,,,,Old,,"
            << Errors{}
            << QStringList{"<none>|A|<none>|1.0|0.0|0.0|0.0|0.0|flat|Drinks|Nova|Box",
                           "<none>|B|<none>|1.0|0.0|0.0|0.0|0.0|flat|Drinks|Nova|Box",
                           "<none>|C|<none>|1.0|0.0|0.0|0.0|0.0|flat|Food|Acme|Piece",
                           "<none>|D|<none>|1.0|0.0|0.0|0.0|0.0|flat|Old||"};
        // Row 3 creates Lost and then fails, so Lost is undone with it and row 4 has to create it
        // again. If the import still remembered the id from row 3, product B would point at no
        // category and its line would show "?".
        QTest::newRow("a row failing to store rolls back alone, its new category with it")
            << header + "\r\n,A,,1,,,,,,Drinks,,\r\n,Refused,,1,,,,,,Lost,,\r\n,B,,1,,,,,,Lost,,"
            << Errors{rowError(3, "-", QStringLiteral("The database refused the operation: refused by the test"))}
            << QStringList{"<none>|A|<none>|1.0|0.0|0.0|0.0|0.0|flat|Drinks||",
                           "<none>|B|<none>|1.0|0.0|0.0|0.0|0.0|flat|Lost||"};
        // The name "1e3" and the category "0099" must stay text: reading them as numbers would
        // give 1000 and 99.
        QTest::newRow("text columns keep leading zeros and long digits")
            << header + "\r\n00123,007,0012,1,,,,,,0099,0088,0077\r\n6291041500213,1e3,,1,,,,,,,," << Errors{}
            << QStringList{"00123|007|0012|1.0|0.0|0.0|0.0|0.0|flat|0099|0088|0077",
                           "6291041500213|1e3|<none>|1.0|0.0|0.0|0.0|0.0|flat|||"};
    }
    void importRows()
    {
        QFETCH(QByteArray, file);
        QFETCH(QList<ProductImportError>, errors);
        QFETCH(QStringList, products);
        CsvShop shop;
        QList<double> progress;

        const ProductImportResult result = shop.import(shop.writeFile(file), &progress);

        QCOMPARE(result.errors, errors);
        QCOMPARE(result.errorCount, errors.size());
        QCOMPARE(result.createdCount, products.size());
        QCOMPARE(shop.productLines(), products);
        // One progress call is due for each row after the header, rows with errors included. An
        // empty file has no rows at all, and 0 - 1 would give -1, so the count is held at 0.
        const qsizetype rows = std::max<qsizetype>(csv::parse(QString::fromUtf8(file)).size() - 1, 0);
        QCOMPARE(progress.size(), rows);
        if (rows > 0)
            QCOMPARE(progress.last(), 1.0);
    }

    // Only the first spelling names the new category, and a deactivated one is not reused.
    void importMakesEachRegisterOnce()
    {
        CsvShop shop;
        // "DRINKS" finds the Drinks made one row earlier. "old" matches only the deactivated Old,
        // so a new category is made beside it.
        shop.import(shop.writeFile(header + "\r\n,A,,1,,,,,,Drinks,,\r\n,B,,1,,,,,,DRINKS,,\r\n,C,,1,,,,,,old,,"));
        QStringList categories = shop.names(CategoriesTable::instance()).values();
        categories.sort();
        QCOMPARE(categories, (QStringList{"Drinks", "Food", "Old(inactive)", "old"}));
    }

    void unreadableFilesWriteNothing_data()
    {
        // `exists` also tells which message to expect: a file that is there must be reported as
        // not UTF-8, a missing one must not.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("exists");
        // C3 opens a two-byte character, but 28 cannot continue one. The good row before it would
        // create a product and the category New if rows were stored before the whole text was
        // checked.
        QTest::newRow("not UTF-8 after good rows")
            << header + "\r\n,Good,,1,,,,,,New,,\r\n,Bad \xC3\x28,,1,,,,,,,," << true;
        // "Bad" and the first byte of "ب": the file ends inside a character.
        QTest::newRow("ends inside a UTF-8 character")
            << header + "\r\n,Good,,1,,,,,,New,,\r\n,Bad,\xD8,1,,,,,,New,Nova,Box" << true;
        QTest::newRow("missing") << QByteArray() << false;
    }
    void unreadableFilesWriteNothing()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, exists);
        CsvShop shop;
        const QString path = exists ? shop.writeFile(file) : QDir(shop.test.documentsDir()).filePath("none.csv");

        const auto outcome = runTask(shop.products.importService().importFromCsv(path, {}));

        QVERIFY(outcome.template errorAs<CsvFileError>().has_value());
        QCOMPARE(QString::fromUtf8(outcome.template errorAs<CsvFileError>()->what()).contains(u"not UTF-8"), exists);
        // Neither the good row nor a register it names may remain. The queue count covers the
        // registers, which productLines() alone would not show.
        QCOMPARE(shop.productLines(), QStringList());
        QCOMPARE(shop.queuedRows(), 0);
    }

    // Each created product and register is queued with its own row.
    void importQueuesEveryCreation()
    {
        CsvShop shop;
        shop.import(shop.writeFile(header + "\r\n,A,,1,,,,,,Drinks,Nova,Box\r\n,B,,1,,,,,,Drinks,Nova,Box"));
        // Two products and three registers: Drinks, Nova and Box are made by the first row, and
        // the second row reuses them without queuing them again.
        QCOMPARE(shop.queuedRows(), 2 + 3);
    }

    // The process ends inside a batch (a crash, a power cut): the file keeps whole rows only,
    // the first ones of the file, each product with its queue row.
    void anImportCutShortLeavesWholeRowsOnly()
    {
        // Holds the CSV file and, through TMPDIR, the documents folder of the child process, which
        // the child leaves behind. Both go when this object is destroyed.
        QTemporaryDir dir;
        QByteArray file = header;
        // The remainder of 7 gives the categories Group 0 to Group 6. Each of the first seven rows
        // makes a new one, and later rows reuse them.
        for (int i = 1; i <= 1000; ++i)
            file += QStringLiteral("\r\n,Row %1,,1,,,,,,Group %2,,").arg(i).arg(i % 7).toUtf8();
        const QString path = writeTestFile(dir.path(), QStringLiteral("in.csv"), file);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), dir.path());
        child.setProcessEnvironment(environment);
        // Only the child's error output is passed through. Its standard output stays readable
        // here, since it carries the folder's path.
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(LEDROVA_IMPORT_CUT_SHORT_PROGRAM), {path});
        QVERIFY(child.waitForFinished(120'000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        // Status 3 comes only from the SQL function the trigger calls. A 0 would mean that the
        // import ran to its end, a 2 that the file argument was missing.
        QCOMPARE(child.exitCode(), 3);
        // The child flushes this line before it imports, because ending at once with _Exit() would
        // lose buffered output.
        const QString documents = QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed();
        QVERIFY(documents.startsWith(dir.path()));

        // Opens the database the child left. SQLite drops the transaction that was never committed
        // when the file is next read.
        AppDatabase db(openConnection(documents), featureManifests());
        QStringList names;
        QSet<QString> ids;
        for (const Product &product : waitForTask(db.select(db.products()).get())) {
            names << product.name;
            ids << product.id;
        }
        QSet<QString> queued;
        QSet<QString> queuedCategories;
        // Whatever is not a product is taken for a category. That holds because the rows of this
        // file name no brand and no unit.
        for (const SyncQueueData &row : waitForTask(db.select(db.syncQueue()).get()))
            (row.entityType == ProductRepository::entityType ? queued : queuedCategories) << row.entityId;
        QSet<QString> categories;
        for (const Category &category : waitForTask(db.select(db.categories()).get()))
            categories << category.id;
        QVERIFY(!names.isEmpty());
        // Its row had already been inserted when the process ended, so finding it would mean that
        // half a transaction was kept.
        QVERIFY(!names.contains(QStringLiteral("Row 600")));
        // Names are checked unsorted, in the order the select gives them: place 0 must hold Row 1,
        // place 1 Row 2 and so on. A gap or a row out of turn fails.
        for (qsizetype i = 0; i < names.size(); ++i)
            QCOMPARE(names.at(i), QStringLiteral("Row %1").arg(i + 1));
        // Equal sets work both ways: a product without its queue row fails, and so does a queue
        // row without its product.
        QCOMPARE(queued, ids);
        QCOMPARE(queuedCategories, categories);
        // Closed while the folder still exists, before `dir` deletes it.
        waitForTask(db.close());
    }

    // The file carries no ids: reading an export back makes a second copy of every product,
    // with every text column as it was.
    void exportReadBackCopiesEveryProduct()
    {
        CsvShop shop;
        waitForTask(shop.db.transaction([&shop](db::Connection &c) {
            // Name, Arabic name and code all look like numbers with leading zeros, so reading any
            // of them as a number on the way would change the line.
            c.into(shop.db.products())
                .insert(ProductsCompanion::insert({.id = "p1",
                                                   .name = "0042",
                                                   .nameAr = "00٤٢",
                                                   .code = "00123",
                                                   .sellingPrice = 3.25,
                                                   .quantity = 4.0,
                                                   .discountType = "percent",
                                                   .categoryId = "food",
                                                   .brandId = "acme",
                                                   .unitId = "piece"}));
            // Leaves the Arabic name and the registers unset, which must come back as missing and
            // not as empty text.
            c.into(shop.db.products())
                .insert(ProductsCompanion::insert(
                    {.id = "p2", .name = "Barcode item", .code = "6291041500213", .sellingPrice = 0.1}));
        }));
        // The lines hold no ids, so a copy gives exactly the same line as its original.
        const QStringList before = shop.productLines();

        const ProductExportResult exported = waitForTask(shop.products.exportService().exportToCsv());
        const ProductImportResult imported = shop.import(exported.path);

        QCOMPARE(imported.createdCount, 2);
        QCOMPARE(imported.errors, QList<ProductImportError>());
        // Each line is expected twice, four in all, and the joined list is sorted again to match
        // productLines().
        QStringList twice = before + before;
        twice.sort();
        QCOMPARE(shop.productLines(), twice);
    }
};

LEDROVA_TEST_MAIN(TestProductCsv)
#include "tst_product_csv.moc"
