// The contact picker's search over 10,000 contacts and one contact's statement and balance
// over 50,000 voucher lines, each beside the same read written with plain sqlite3 calls on
// the same file; best of five each, with the ratio.
// Run: build/bench/contacts/bench_contacts

#include "../bench_environment.h"
#include "../best_of_five.h"
#include "core/db/app_database.h"
#include "core/db/tables/accounts_table.h"
#include "core/db/tables/vouchers_table.h"
#include "features/contacts/contacts_module.h"
#include "features/contacts/data/contact_repository.h"
#include "features/contacts/data/contact_statement_repository.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace {

// Contact i is a customer when i is even, so 5,000 of these can pass the customer filter that both
// sides of the search apply.
constexpr int contactCount = 10'000;
// Vouchers of the one contact, each with a receivable line and a cash line.
constexpr int voucherCount = 25'000;

// Prints one read timed on both sides; a ratio above 1 means the repository took longer than the
// plain calls. A plain time of 0 prints a ratio of 0 instead of dividing by it.
void report(const char *what, qsizetype rows, double ms, double plainMs)
{
    std::printf("%-40s %7lld rows %9.2f ms   plain %9.2f ms   ratio %.2f\n", what, qlonglong(rows), ms, plainMs,
                plainMs > 0 ? ms / plainMs : 0.0);
    // Flushed at once, so a finished line shows while the next read is still being timed, even
    // when the output goes to a pipe or a file.
    std::fflush(stdout);
}

// Copies a text column into a QString. The length comes from SQLite, so a zero byte inside the
// text does not cut it short, and the copy outlives the next step, which SQLite's own pointer does
// not.
QString text(sqlite3_stmt *s, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
}

// Keeps NULL apart from empty text: NULL gives no value, '' gives an empty string.
std::optional<QString> optionalText(sqlite3_stmt *s, int i)
{
    return sqlite3_column_type(s, i) == SQLITE_NULL ? std::nullopt : std::optional<QString>(text(s, i));
}

// The same file through plain sqlite3 calls.
class Plain
{
public:
    // Opens read-only and without the create flag, so the file must exist already; main builds
    // this object after fill has written through the engine.
    explicit Plain(const QString &file)
    {
        sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
    }
    // sqlite3_close refuses while a prepared statement is left open, so search and statement each
    // finalize their own before they return.
    ~Plain() { sqlite3_close(m_db); }

    // The picker's list: contacts of a kind whose name, phone or e-mail holds the text.
    QList<Contact> search(const QString &text)
    {
        // The columns are read back by position, so a change to this list has to be carried into
        // the indexes below. ?1 stands three times in the SQL but is bound once.
        sqlite3_stmt *s = prepare(
            "SELECT id, server_id, name, phone, email, address, is_customer, is_supplier, is_employee, balance, "
            "tax_number, version, synced, created_at, updated_at FROM contacts WHERE (name LIKE ?1 ESCAPE '\\' "
            "OR phone LIKE ?1 ESCAPE '\\' OR email LIKE ?1 ESCAPE '\\') AND is_customer = 1 ORDER BY name, id");
        // "0500001" becomes "%0500001%", a match anywhere in the column. The text goes in as
        // given, so a % or _ in it would act as a wildcard; the three terms main passes hold
        // neither.
        const QByteArray pattern = ("%" + text + "%").toUtf8();
        sqlite3_bind_text(s, 1, pattern.constData(), int(pattern.size()), SQLITE_TRANSIENT);
        QList<Contact> rows;
        while (sqlite3_step(s) == SQLITE_ROW) {
            Contact c;
            // The parameter `text` hides the function of the same name in this method, hence the
            // leading ::.
            c.id = ::text(s, 0);
            c.serverId = optionalText(s, 1);
            c.name = ::text(s, 2);
            c.phone = optionalText(s, 3);
            c.email = optionalText(s, 4);
            c.address = optionalText(s, 5);
            c.isCustomer = sqlite3_column_int64(s, 6) != 0;
            c.isSupplier = sqlite3_column_int64(s, 7) != 0;
            c.isEmployee = sqlite3_column_int64(s, 8) != 0;
            c.balance = sqlite3_column_double(s, 9);
            c.taxNumber = optionalText(s, 10);
            c.version = sqlite3_column_int64(s, 11);
            c.synced = sqlite3_column_int64(s, 12) != 0;
            c.createdAt = QDateTime::fromSecsSinceEpoch(sqlite3_column_int64(s, 13));
            c.updatedAt = QDateTime::fromSecsSinceEpoch(sqlite3_column_int64(s, 14));
            rows.append(std::move(c));
        }
        sqlite3_finalize(s);
        return rows;
    }

    // The statement: the same lines, the running balance summed in cents.
    QList<StatementEntry> statement(const QString &contactId)
    {
        // Each voucher from fill has an "ar" line and a "cash" line. The test on default_for keeps
        // the first and drops the second, so 50,000 stored lines give 25,000 entries. The date
        // order matters, as the running balance is built row by row.
        sqlite3_stmt *s = prepare(
            "SELECT v.voucher_date, v.voucher_number, v.description, v.type, i.debit, i.credit, i.description "
            "FROM vouchers v JOIN voucher_items i ON i.voucher_id = v.id JOIN accounts a ON a.id = i.account_id "
            "WHERE v.contact_id = ?1 AND v.status IN ('approved', 'posted', 'reversed') "
            "AND a.default_for IN ('accounts_receivable', 'accounts_payable') ORDER BY v.voucher_date");
        const QByteArray id = contactId.toUtf8();
        sqlite3_bind_text(s, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
        QList<StatementEntry> entries;
        Money running;
        while (sqlite3_step(s) == SQLITE_ROW) {
            StatementEntry e;
            e.date = QDateTime::fromSecsSinceEpoch(sqlite3_column_int64(s, 0));
            e.voucherNumber = text(s, 1);
            e.debit = Money::fromDouble(sqlite3_column_double(s, 4));
            e.credit = Money::fromDouble(sqlite3_column_double(s, 5));
            // The line's own description wins, even an empty one; NULL falls back to the
            // voucher's, and NULL there to an empty string. fill stores NULL on its lines, so the
            // fallback is the path taken here.
            const std::optional<QString> line = optionalText(s, 6);
            e.description = line ? *line : optionalText(s, 2).value_or(QString());
            e.voucherType = text(s, 3);
            // With fill's data the receivable line is a debit of 12.50 on even vouchers and a
            // credit of 12.50 on odd ones, so the balance runs 12.50, 0, 12.50, 0 and so on.
            running += e.debit - e.credit;
            e.balance = running;
            entries.append(std::move(e));
        }
        sqlite3_finalize(s);
        return entries;
    }

private:
    // The caller owns the statement and has to finalize it.
    sqlite3_stmt *prepare(const char *sql)
    {
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(m_db, sql, -1, &s, nullptr);
        return s;
    }

    sqlite3 *m_db = nullptr;
};

// Everything goes into one transaction, since a commit for each row would make the filling far
// slower. Contacts and accounts are written before the vouchers and lines that name them.
void fill(AppDatabase &db)
{
    waitForTask(db.transaction([](db::Connection &c) {
        for (int i = 0; i < contactCount; ++i) {
            ContactsCompanion row =
                ContactsCompanion::insert({.id = QStringLiteral("contact-%1").arg(i),
                                           .name = QStringLiteral("Contact %1 Karim").arg(i, 5, 10, QLatin1Char('0'))});
            // Contact 1234 gets "0500001234". The search for "0500001" therefore matches contacts
            // 1000 to 1999, of which the 500 even ones are customers.
            row.phone = QStringLiteral("05%1").arg(i, 8, 10, QLatin1Char('0'));
            row.isCustomer = i % 2 == 0;
            row.isSupplier = i % 3 == 0;
            c.into(ContactsTable::instance()).insert(row);
        }
        for (const auto &[id, role] : {std::pair{"ar", "accounts_receivable"}, std::pair{"cash", "main_cash"}}) {
            AccountsCompanion account = AccountsCompanion::insert({.id = QLatin1StringView(id),
                                                                   .code = QLatin1StringView(id),
                                                                   .name = QLatin1StringView(id),
                                                                   .type = QStringLiteral("asset"),
                                                                   .nature = QStringLiteral("debit")});
            account.defaultFor = QLatin1StringView(role);
            c.into(AccountsTable::instance()).insert(account);
        }
        // Vouchers follow one hour apart, so no two share a date and the statement's order is
        // definite.
        const QDateTime start(QDate(2024, 1, 1), QTime(9, 0));
        for (int i = 0; i < voucherCount; ++i) {
            const QString id = QStringLiteral("v%1").arg(i);
            VouchersCompanion voucher = VouchersCompanion::insert({.id = id,
                                                                   .voucherNumber = QStringLiteral("RV-%1").arg(i),
                                                                   .type = QStringLiteral("RV"),
                                                                   .voucherDate = start.addSecs(qint64(i) * 3600)});
            // The plain statement reads approved, posted and reversed vouchers, so another status
            // here could empty it.
            voucher.status = QStringLiteral("approved");
            voucher.contactId = QStringLiteral("contact-2");
            c.into(VouchersTable::instance()).insert(voucher);
            // The two lines of a voucher balance: an even one debits "ar" and credits "cash" by
            // 12.5, an odd one does the reverse.
            for (const auto &[suffix, account, debit] :
                 {std::tuple{"a", "ar", i % 2 == 0}, std::tuple{"b", "cash", i % 2 != 0}}) {
                VoucherItemsCompanion line;
                line.id = id + QLatin1StringView(suffix);
                line.voucherId = id;
                line.accountId = QLatin1StringView(account);
                line.accountName = QLatin1StringView(account);
                line.debit = debit ? 12.5 : 0.0;
                line.credit = debit ? 0.0 : 12.5;
                line.description = std::nullopt;
                c.into(VoucherItemsTable::instance()).insert(line);
            }
        }
    }));
}

} // namespace

int main(int argc, char **argv)
{
    prepareBenchEnvironment();
    QApplication app(argc, argv);
    TestScope test;
    AppDatabase &db = test.scope().appDatabase();
    fill(db);
    ContactsModule &module = test.scope().module<ContactsModule>();
    Plain plain(QDir(test.documentsDir()).filePath(QStringLiteral("ledrova_pos.db")));

    // Three sizes of result: "Karim" is in every name and gives 5,000 customers, "0500001" gives
    // 500, and "zzz" gives none, which leaves little but the filter to time.
    for (const char *search : {"Karim", "0500001", "zzz"}) {
        qsizetype rows = 0;
        const double ms = bestOfFive([&] {
            rows = waitForTask(module.repository().selectAll(QLatin1StringView(search), contact_kind::customer).get())
                       .size();
        });
        const double plainMs = bestOfFive([&] { plain.search(QLatin1StringView(search)); });
        report(qPrintable(QStringLiteral("picker search \"%1\"").arg(QLatin1StringView(search))), rows, ms, plainMs);
    }

    qsizetype lines = 0;
    const double statementMs = bestOfFive(
        [&] { lines = waitForTask(module.statements().getStatement(QStringLiteral("contact-2"), {})).size(); });
    report("statement over 50,000 lines", lines, statementMs,
           bestOfFive([&] { plain.statement(QStringLiteral("contact-2")); }));
    // The balance has no plain counterpart, so it is printed without a ratio.
    const double balanceMs =
        bestOfFive([&] { waitForTask(module.statements().getBalance(QStringLiteral("contact-2"))); });
    std::printf("%-40s %9.2f ms\n", "balance over 50,000 lines", balanceMs);
    return 0;
}
