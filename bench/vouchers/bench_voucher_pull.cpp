// Times a voucher pull of 10 pages of 200 vouchers of 4 lines each from the local fake
// tenant onto 100,000 vouchers of 4 lines (their lines naming 200 accounts by the server's
// ids), beside plain parsing and prepared inserts of the same pages into a copy of the same
// tables (one transaction per page, the accounts looked up in a hash) in the same run, and
// into a copy without the ledger's day sums, which the triggers keep on every line.
// Run: build/bench/vouchers/bench_voucher_pull

#include "../bench_environment.h"
#include "../plain_sqlite.h"
#include "../signed_in_scope.h"
#include "core/db/app_database.h"
#include "core/db/ledger_day_sums.h"
#include "core/db/tables/accounts_table.h"
#include "core/db/tables/vouchers_table.h"
#include "core/sync/data_sync_service.h"
#include "core/sync/sync_times.h"
#include "support/fake_list_endpoints.h"
#include "support/wait_for_task.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QUuid>

#include <cstdio>

namespace {

using Json = nlohmann::ordered_json;

// `plainFill` repeats these sizes as numbers in its SQL: 99999 and 399999 are the last voucher and
// line, 4 the lines per voucher and 200 the accounts. Changing a constant here means changing the
// script too, or the files no longer hold the same amount of data.
constexpr int voucherCount = 100'000;
constexpr int linesPerVoucher = 4;
constexpr int accountCount = 200;
constexpr int pulledPages = 10;
constexpr int pageSize = 200;

// The same instant as 1767254400 in the plain script, which counts in epoch seconds; both sides
// then step 300 s per voucher.
const QDateTime start(QDate(2026, 1, 1), QTime(8, 0), Qt::UTC);

QString accountId(int i)
{
    return QStringLiteral("acc-%1").arg(i);
}

// Writes the app's starting data in one transaction: the accounts first, then each voucher
// followed by its lines.
void fill(AppDatabase &db)
{
    waitForTask(db.transaction([](db::Connection &c) {
        for (int i = 0; i < accountCount; ++i) {
            AccountsCompanion account = AccountsCompanion::insert({.id = accountId(i),
                                                                   .code = QString::number(1000 + i),
                                                                   .name = QStringLiteral("Account %1").arg(i),
                                                                   .type = QStringLiteral("asset"),
                                                                   .nature = QStringLiteral("debit")});
            // Server ids run from 1 to 200 while local ids start at acc-0, so server account 1 is
            // acc-0. `plainPull` builds its hash by the same rule.
            account.serverId = QString::number(i + 1);
            c.into(AccountsTable::instance()).insert(account);
        }
        for (int i = 0; i < voucherCount; ++i) {
            const QString id = QStringLiteral("v-%1").arg(i, 6, 10, QLatin1Char('0'));
            VouchersCompanion voucher = VouchersCompanion::insert({.id = id,
                                                                   .voucherNumber = QStringLiteral("JV-%1").arg(i + 1),
                                                                   .type = QStringLiteral("JV"),
                                                                   .voucherDate = start.addSecs(qint64(i) * 300)});
            // Takes server ids 1 to 100,000; the pulled vouchers are numbered above them.
            voucher.serverId = QString::number(i + 1);
            voucher.status = QStringLiteral("approved");
            voucher.totalAmount = 20.0;
            voucher.synced = true;
            voucher.createdAt = start.addSecs(qint64(i) * 300);
            c.into(VouchersTable::instance()).insert(voucher);
            // Debit and credit alternate, so a voucher has two lines of 10 on each side and
            // balances at its total of 20. The accounts move on by one per line and wrap: voucher
            // 199 uses acc-199, acc-0, acc-1 and acc-2.
            for (int line = 0; line < linesPerVoucher; ++line) {
                VoucherItemsCompanion item =
                    VoucherItemsCompanion::insert({.id = id + QString::number(line),
                                                   .voucherId = id,
                                                   .accountId = accountId((i + line) % accountCount),
                                                   .accountName = QStringLiteral("Account")});
                item.debit = line % 2 == 0 ? 10.0 : 0.0;
                item.credit = line % 2 == 0 ? 0.0 : 10.0;
                c.into(VoucherItemsTable::instance()).insert(item);
            }
        }
    }));
}

// Builds one voucher in the shape the server answers with. Its fixed date lies about 343 days
// after the start, inside the roughly 347 days that the filled vouchers span, so the new lines
// land on a day that already has some.
Json serverVoucher(int serverId)
{
    Json lines = Json::array();
    // The account id stays within 1 to 200, so each line names an account that `fill` created:
    // voucher 100001 gets accounts 2, 3, 4 and 5. Two debits and two credits of 12.5 balance at
    // the amount of 25.
    for (int line = 0; line < linesPerVoucher; ++line)
        lines.push_back(
            {{"account", {{"id", 1 + (serverId + line) % accountCount}, {"name", {{"en", "Account"}, {"ar", "حساب"}}}}},
             {"debit", line % 2 == 0 ? 12.5 : 0.0},
             {"credit", line % 2 == 0 ? 0.0 : 12.5},
             {"description", "Pulled line"}});
    return {{"id", serverId},
            {"voucher_no", "JV-" + std::to_string(serverId)},
            {"type", "JV"},
            {"status", "approved"},
            {"description", "Pulled"},
            {"amount", 25.0},
            {"voucher_date", "2026-12-10T10:00:00"},
            {"items", lines}};
}

// The plain file: the two tables holding as many vouchers and lines as the app's, with the
// indexes a pull's writes keep and (`daySums`) the ledger's day sums, made by one script.
void plainFill(const QString &file, bool daySums)
{
    QString script =
        VouchersTable::instance().createTableStatement() + u';' + VoucherItemsTable::instance().createTableStatement()
        + QStringLiteral(
            ";CREATE INDEX plain_items_voucher ON voucher_items (voucher_id)"
            ";CREATE INDEX plain_items_account ON voucher_items (account_id, voucher_id, debit, credit, description)"
            ";CREATE INDEX plain_vouchers_contact ON vouchers (contact_id, status, voucher_date)"
            ";CREATE INDEX plain_vouchers_created ON vouchers (created_at)"
            ";BEGIN"
            ";WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999) "
            "INSERT INTO vouchers (id, server_id, voucher_number, type, status, total_amount, voucher_date, synced, "
            "created_at) SELECT 'v-' || i, CAST(i + 1 AS TEXT), 'JV-' || (i + 1), 'JV', 'approved', 20, "
            "1767254400 + i * 300, 1, 1767254400 + i * 300 FROM n"
            ";WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 399999) "
            "INSERT INTO voucher_items (id, voucher_id, account_id, account_name, debit, credit) "
            "SELECT 'l-' || i, 'v-' || (i / 4), 'acc-' || ((i / 4 + i % 4) % 200), 'Account', "
            "(i % 2 = 0) * 10, (i % 2) * 10 FROM n"
            ";COMMIT");
    // The triggers are added after the bulk insert, so they do not fire for its 400,000 lines; the
    // fill statements bring the sums up to date instead. From then on the triggers keep them
    // during `plainPull`.
    if (daySums) {
        script += u';' + LedgerDaySumsTable::instance().createTableStatement();
        for (const QString &trigger : ledgerdaysums::triggerStatements())
            script += u';' + trigger;
        script += u';' + ledgerdaysums::fillStatements(qint64(voucherCount) * linesPerVoucher).join(u';');
    }
    sqlite3 *db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    exec(db, script.toUtf8().constData());
    sqlite3_close(db);
}

// The same pages parsed and written as new vouchers with their lines, one prepared
// statement each, one transaction per page.
qint64 plainPull(const QString &file, const QList<std::string> &pages)
{
    sqlite3 *db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    // Maps a server id to the local id, so a line costs one hash lookup and no query. It is filled
    // before the timed pages begin.
    QHash<std::string, std::string> accounts;
    for (int i = 0; i < accountCount; ++i)
        accounts.insert(std::to_string(i + 1), accountId(i).toStdString());
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // Declared outside the block below because the statements must be gone before sqlite3_close,
    // which refuses a connection that still has unfinalized ones, while the time is needed after
    // it.
    qint64 elapsed = 0;
    {
        PreparedStatement header(
            db,
            "INSERT INTO vouchers (id, server_id, voucher_number, type, status, description, "
            "total_amount, voucher_date, synced, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, ?)");
        PreparedStatement line(db,
                               "INSERT INTO voucher_items (id, voucher_id, account_id, account_name, debit, credit, "
                               "description) VALUES (?, ?, ?, ?, ?, ?, ?)");
        // The callback gets each page's parsed body and only writes its rows; the statements are
        // already prepared when the timing starts.
        elapsed = timedPages(db, pages, [&](const Json &body) {
            for (const Json &item : body["data"]["vouchers"]) {
                // Kept in a variable because each of the voucher's lines stores it as
                // `voucher_id`.
                const std::string id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
                sqlite3_stmt *h = header.statement;
                bindText(h, 1, id);
                bindText(h, 2, std::to_string(item["id"].get<int>()));
                bindText(h, 3, item["voucher_no"].get<std::string>());
                bindText(h, 4, item["type"].get<std::string>());
                bindText(h, 5, item["status"].get<std::string>());
                bindText(h, 6, item["description"].get<std::string>());
                sqlite3_bind_double(h, 7, item["amount"].get<double>());
                const QString date = QString::fromStdString(item["voucher_date"].get<std::string>());
                // The column holds epoch seconds, as the plain fill wrote it, so the ISO text has
                // to be parsed first.
                sqlite3_bind_int64(h, 8, QDateTime::fromString(date, Qt::ISODate).toSecsSinceEpoch());
                // The ninth parameter is `created_at`, the tenth column, because `synced` before
                // it is the literal 1.
                sqlite3_bind_int64(h, 9, now);
                // The voucher goes in before its lines, so a line never names a voucher that is
                // not there yet.
                header.run();
                for (const Json &detail : item["items"]) {
                    const Json &account = detail["account"];
                    sqlite3_stmt *l = line.statement;
                    bindText(l, 1, QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString());
                    bindText(l, 2, id);
                    // An unknown id would give an empty string, not an error; the ids made by
                    // `serverVoucher` all have an entry.
                    bindText(l, 3, accounts.value(std::to_string(account["id"].get<int>())));
                    bindText(l, 4, account["name"]["en"].get<std::string>());
                    sqlite3_bind_double(l, 5, detail["debit"].get<double>());
                    sqlite3_bind_double(l, 6, detail["credit"].get<double>());
                    bindText(l, 7, detail["description"].get<std::string>());
                    line.run();
                }
            }
        });
    }
    sqlite3_close(db);
    return elapsed;
}

// The row count is cast to match %lld, since the width of qsizetype depends on the platform.
void print(const char *what, double ms, qsizetype rows)
{
    std::printf("%-58s %9.2f ms %7lld rows\n", what, ms, qlonglong(rows));
}

} // namespace

int main(int argc, char *argv[])
{
    prepareBenchEnvironment();
    QApplication app(argc, argv);
    SignedInScope signedIn;
    TestScope &test = signedIn.test;
    AppScope &scope = signedIn.scope();
    AppDatabase &db = scope.appDatabase();
    fill(db);

    // New vouchers onto the 100,000, as a delta pull (no prune).
    QList<Json> items;
    // Gives 2,000 vouchers with server ids 100001 to 102000. None of them is stored yet, so the
    // pull adds rows and does not update old ones.
    for (int i = 0; i < pulledPages * pageSize; ++i)
        items.append(serverVoucher(voucherCount + 1 + i));
    // The result is kept because `pageBodies` reads the answers from it below.
    auto endpoint = serveList(
        signedIn.server, QStringLiteral("/vouchers"),
        {.listKey = QStringLiteral("vouchers"), .shape = ListShape::DataObject, .withTotal = true, .items = items});
    // Cuts the same 2,000 vouchers into 10 pages of 200, so both plain runs work on identical
    // input.
    const QList<std::string> pages = pageBodies(*endpoint, pageSize, pulledPages * pageSize);
    const QString copy = QDir(test.documentsDir()).filePath(QStringLiteral("plain.db"));
    // Two separate files are needed because each plain run adds its vouchers to the file it is
    // given. They differ only in the day sums, so the gap between their times is the cost of the
    // triggers.
    plainFill(copy, true);
    const QString bare = QDir(test.documentsDir()).filePath(QStringLiteral("bare.db"));
    plainFill(bare, false);
    std::shared_ptr<DataSyncService> service = scope.dataSyncService();
    // Recorded under the list's name `vouchers`, while the pull below asks for the entity
    // `voucher`. It has to come before the pull, which is meant to run as a delta.
    service->syncTimes().touchStartedAt(QStringLiteral("vouchers"), test.clock().now());
    QElapsedTimer timer;
    timer.start();
    waitForTask(service->pull(QStringLiteral("voucher")));
    const double pulled = double(timer.nsecsElapsed()) / 1e6;
    const double plainPulled = double(plainPull(copy, pages)) / 1e6;
    const double barePulled = double(plainPull(bare, pages)) / 1e6;
    // Read after all the timing is done. Less the 100,000 filled vouchers this should leave 2,000;
    // a smaller number in the printed line means that the pull did not store everything.
    const qsizetype stored = waitForTask(db.select(db.vouchers()).get()).size();
    print("voucher pull: 10 pages x 200 vouchers x 4 lines (TLS)", pulled, stored - voucherCount);
    print("plain: parse + prepared inserts", plainPulled, pulledPages * pageSize);
    // Compared with the copy that keeps the day sums, since the app's database keeps them as well:
    // 900 ms against 300 ms prints 3.00 x.
    std::printf("%-58s %9.2f x\n", "ratio", pulled / plainPulled);
    print("plain without the ledger's day sums (their triggers)", barePulled, pulledPages * pageSize);
    return 0;
}
