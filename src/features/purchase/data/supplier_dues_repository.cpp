#include "features/purchase/data/supplier_dues_repository.h"

#include "core/db/counted_vouchers.h"
#include "core/db/database.h"
#include "core/utils/money.h"
#include "features/accounts/data/account_repository.h"
#include "features/accounts/data/party_openings.h"
#include "features/vouchers/data/voucher_kind.h"

#include <algorithm>

namespace {

// A supplier is netted as the server keeps its balance: its counted lines on the
// accounts-payable account ?1 and on the receivable accounts (role ?2) together.
const QString partyAccounts =
    QStringLiteral("(vi.account_id = ?1 OR vi.account_id IN (SELECT id FROM accounts WHERE default_for = ?2))");
// The party lines of the counted vouchers. Amounts go into whole cents line by line, so sums
// agree to the cent with Money.
const QString countedLines = QStringLiteral("FROM voucher_items vi JOIN vouchers v ON v.id = vi.voucher_id "
                                            "WHERE %1 AND v.status IN (%2) ")
                                 .arg(partyAccounts, countedvouchers::sqlList());
// Those of the supplier ?3, read from its vouchers (the contact's index) to their lines: left
// to itself, the planner walks every party line of the ledger instead.
const QString supplierLines = QStringLiteral("FROM vouchers v CROSS JOIN voucher_items vi ON vi.voucher_id = v.id "
                                             "WHERE %1 AND v.status IN (%2) AND v.contact_id = ?3 ")
                                  .arg(partyAccounts, countedvouchers::sqlList());
const QString creditCents = money::sqlCents(QStringLiteral("vi.credit"));
const QString debitCents = money::sqlCents(QStringLiteral("vi.debit"));
// A reversed voucher and its approved reversal net to nothing. For the purchases and payments
// a supplier's card shows, the reversed voucher's lines are taken back from the side its
// reversal books them on (its debit from the reversal's credit and the other way round),
// rather than both adding to the two totals; the balance is the same either way.
const QString reversed = QStringLiteral("v.status = '%1'").arg(voucherkind::reversed);
const QString purchaseCents =
    QStringLiteral("CASE WHEN %1 THEN -%2 ELSE %3 END").arg(reversed, debitCents, creditCents);
const QString paymentCents = QStringLiteral("CASE WHEN %1 THEN -%2 ELSE %3 END").arg(reversed, creditCents, debitCents);

std::optional<QString> payableAccountId(db::Connection &connection)
{
    const std::optional<Account> account =
        AccountRepository::getDefaultAccount(connection, AccountRole::accountsPayable);
    return account ? std::optional(account->id) : std::nullopt;
}

// What the shop owed a supplier before its lines here (partyopenings), above 0 when owed to
// the supplier, as a purchase (credit) or a payment (debit) brought forward.
std::pair<Money, Money> broughtForward(Money amount)
{
    const Money owed = -amount;
    return owed.isPositive() ? std::pair(owed, Money()) : std::pair(Money(), -owed);
}

db::SqlValues arguments(const QString &accountId, const std::optional<QString> &supplierId = std::nullopt)
{
    db::SqlValues values = db::sqlValues(accountId, AccountRole::accountsReceivable);
    if (supplierId)
        values.append(db::sqlValues(*supplierId));
    return values;
}

} // namespace

SupplierDuesRepository::SupplierDuesRepository(AppDatabase &database) : m_database(database) { }

QList<SupplierDueSummary> SupplierDuesRepository::supplierDues(db::Connection &connection)
{
    const std::optional<QString> account = payableAccountId(connection);
    if (!account)
        return {};
    QHash<QString, partyopenings::Opening> openings = partyopenings::of(connection, partyopenings::Side::Payable);
    const QList<db::QueryRow> rows = connection.rawSelect(
        QStringLiteral(
            "SELECT d.contact_id AS contact_id, COALESCE(c.name, d.contact_id) AS name, c.name_ar AS name_ar, "
            "d.credit AS credit, d.debit AS debit, d.payable AS payable, c.is_customer AS customer, "
            "CASE WHEN c.is_customer = 1 OR c.is_supplier = 1 THEN %4 END AS balance "
            "FROM (SELECT v.contact_id AS contact_id, SUM(%1) AS credit, SUM(%2) AS debit, "
            "MAX(vi.account_id = ?1) AS payable %3 AND v.contact_id IS NOT NULL AND v.contact_id <> '' "
            "GROUP BY v.contact_id) d LEFT JOIN contacts c ON c.id = d.contact_id")
            .arg(purchaseCents, paymentCents, countedLines, money::sqlCents(QStringLiteral("c.balance"))),
        arguments(*account));
    QList<SupplierDueSummary> dues;
    dues.reserve(rows.size());
    for (const db::QueryRow &row : rows) {
        Money credit = Money::fromCents(row.read<qint64>(QStringLiteral("credit")));
        Money debit = Money::fromCents(row.read<qint64>(QStringLiteral("debit")));
        const QString id = row.read<QString>(QStringLiteral("contact_id"));
        // A contact with payable lines, or whose balance brought forward is owed to it.
        if (!openings.remove(id) && row.read<qint64>(QStringLiteral("payable")) == 0)
            continue;
        // The whole balance brought forward, on whichever side, so the contact nets.
        if (const std::optional<qint64> balance = row.readNullable<qint64>(QStringLiteral("balance"))) {
            const auto [purchases, payments] = broughtForward(Money::fromCents(*balance) - debit + credit);
            credit += purchases;
            debit += payments;
        }
        // A customer that owes the shop on balance is a receivable, not a due.
        if (row.readNullable<qint64>(QStringLiteral("customer")).value_or(0) != 0 && credit < debit)
            continue;
        dues.append({.supplierId = id,
                     .supplierName = row.read<QString>(QStringLiteral("name")),
                     .supplierNameAr = row.readNullable<QString>(QStringLiteral("name_ar")),
                     .totalCredit = credit,
                     .totalDebit = debit,
                     .balance = credit - debit});
    }
    // The suppliers with nothing but a balance brought forward.
    for (const partyopenings::Opening &opening : std::as_const(openings)) {
        const auto [purchases, payments] = broughtForward(opening.amount);
        dues.append({.supplierId = opening.contactId,
                     .supplierName = opening.name,
                     .supplierNameAr = opening.nameAr,
                     .totalCredit = purchases,
                     .totalDebit = payments,
                     .balance = purchases - payments});
    }
    std::sort(dues.begin(), dues.end(), [](const SupplierDueSummary &a, const SupplierDueSummary &b) {
        if (a.balance != b.balance)
            return a.balance > b.balance;
        if (a.supplierName != b.supplierName)
            return a.supplierName < b.supplierName;
        return a.supplierId < b.supplierId;
    });
    return dues;
}

QList<SupplierTransaction> SupplierDuesRepository::supplierTransactions(db::Connection &connection,
                                                                        const QString &supplierId)
{
    const std::optional<QString> account = payableAccountId(connection);
    if (!account)
        return {};
    // Newest first as read; the running balances are added up from the oldest afterwards.
    QList<SupplierTransaction> transactions;
    QList<Money> changes;
    connection.query(QStringLiteral("SELECT v.id, v.voucher_number, v.type, v.voucher_date, %1, %2 %3 "
                                    "ORDER BY v.voucher_date DESC, v.rowid DESC, vi.rowid DESC")
                         .arg(creditCents, debitCents, supplierLines),
                     arguments(*account, supplierId), [&](sqlite3_stmt *statement) {
                         const db::cells::StatementCells cells{statement, 0};
                         const Money credit = Money::fromCents(db::cells::readAt<qint64>(cells, 4).value_or(0));
                         const Money debit = Money::fromCents(db::cells::readAt<qint64>(cells, 5).value_or(0));
                         transactions.append(
                             {.voucherId = db::cells::readAt<QString>(cells, 0).value_or(QString()),
                              .voucherNumber = db::cells::readAt<QString>(cells, 1).value_or(QString()),
                              .type = db::cells::readAt<QString>(cells, 2).value_or(QString()),
                              .voucherDate = db::cells::readAt<QDateTime>(cells, 3).value_or(QDateTime()),
                              .debit = debit,
                              .credit = credit});
                         changes.append(credit - debit);
                     });
    // The balance brought forward stands first, before every line here.
    const QHash<QString, partyopenings::Opening> opening = partyopenings::of(connection, std::nullopt, supplierId);
    if (!opening.isEmpty()) {
        const auto [purchases, payments] = broughtForward(opening.cbegin()->amount);
        transactions.append({.debit = payments, .credit = purchases});
        changes.append(purchases - payments);
    }
    Money running;
    for (qsizetype i = transactions.size() - 1; i >= 0; --i) {
        running += changes.at(i);
        transactions[i].runningBalance = running;
    }
    return transactions;
}

Money SupplierDuesRepository::supplierBalance(db::Connection &connection, const QString &supplierId)
{
    const std::optional<QString> account = payableAccountId(connection);
    if (!account)
        return Money();
    const QList<db::QueryRow> rows =
        connection.rawSelect(QStringLiteral("SELECT COALESCE(SUM(%1), 0) - COALESCE(SUM(%2), 0) AS balance %3")
                                 .arg(creditCents, debitCents, supplierLines),
                             arguments(*account, supplierId));
    Money balance = Money::fromCents(rows.isEmpty() ? 0 : rows.first().read<qint64>(QStringLiteral("balance")));
    for (const partyopenings::Opening &opening : partyopenings::of(connection, std::nullopt, supplierId))
        balance -= opening.amount;
    return balance;
}

SupplierDuesTotals SupplierDuesRepository::totalsOf(const QList<SupplierDueSummary> &dues)
{
    SupplierDuesTotals totals{.suppliers = int(dues.size())};
    for (const SupplierDueSummary &due : dues) {
        totals.totalCredit += due.totalCredit;
        totals.totalDebit += due.totalDebit;
    }
    totals.balance = totals.totalCredit - totals.totalDebit;
    return totals;
}

QCoro::Task<QList<SupplierDueSummary>> SupplierDuesRepository::getSupplierDues()
{
    return m_database.run([](db::Connection &connection) { return supplierDues(connection); });
}

QCoro::Task<QList<SupplierTransaction>> SupplierDuesRepository::getSupplierTransactions(QString supplierId)
{
    return m_database.run(
        [id = std::move(supplierId)](db::Connection &connection) { return supplierTransactions(connection, id); });
}
