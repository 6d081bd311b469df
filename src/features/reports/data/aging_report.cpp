#include "features/reports/data/aging_report.h"

#include "core/db/counted_vouchers.h"
#include "core/db/database.h"
#include "core/utils/local_days.h"
#include "features/accounts/data/account_repository.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace {

// A return is booked by the server on a voucher that names no contact, so only its document
// dates what it moved of the contact's balance.
const QString approvedReturn = QStringLiteral("approved");
// A sales return's refund method that gives the customer's money back on its receivable.
const QString toReceivable = QStringLiteral("receivable");

// The four buckets of an amount dated `date`, in cents: 0-30, 31-60, 61-90 and over 90 days,
// the limits bound as ?1 (L30), ?2 (L60) and ?3 (L90).
QString bucketSums(const QString &date, const QString &cents)
{
    const QStringList conditions{QStringLiteral("%1 >= ?1"), QStringLiteral("%1 < ?1 AND %1 >= ?2"),
                                 QStringLiteral("%1 < ?2 AND %1 >= ?3"), QStringLiteral("%1 < ?3")};
    QStringList sums;
    for (qsizetype bucket = 0; bucket < conditions.size(); ++bucket)
        sums << QStringLiteral("COALESCE(SUM(CASE WHEN %1 THEN %2 END), 0) AS bucket%3")
                    .arg(conditions.at(bucket).arg(date), cents)
                    .arg(bucket);
    return sums.join(QStringLiteral(", "));
}

// Each customer's (or supplier's) stored balance and its counted party lines by bucket of
// their voucher's date, in cents, each line to the cent as Money rounds it. A contact is netted
// across the receivable and the payable account, as the server keeps its balance. Read from
// the contacts to their vouchers and on to their lines, each from an index alone (a contact's
// vouchers with their ids, a voucher's lines with their accounts and amounts: one look-up per
// voucher, the account kept out of it by the unary plus), in the contacts' order, so nothing
// is sorted.
QString contactsText(const QString &roleColumn)
{
    const QString net =
        QStringLiteral("(%1 - %2)")
            .arg(money::sqlCents(QStringLiteral("vi.debit")), money::sqlCents(QStringLiteral("vi.credit")));
    return QStringLiteral("SELECT c.id AS contact_id, c.name AS name, c.name_ar AS name_ar, %1 AS balance, %2 "
                          "FROM contacts c LEFT JOIN vouchers v ON v.contact_id = c.id AND v.status IN (%3) "
                          "LEFT JOIN voucher_items vi ON vi.voucher_id = v.id AND +vi.account_id IN "
                          "(SELECT id FROM accounts WHERE default_for IN (?4, ?5)) "
                          "WHERE c.%4 = 1 GROUP BY c.rowid")
        .arg(money::sqlCents(QStringLiteral("c.balance")), bucketSums(QStringLiteral("v.voucher_date"), net),
             countedvouchers::sqlList(), roleColumn);
}

// What dates a contact's balance brought forward, by bucket in cents: its history on the
// server (contact_history) and its approved returns whose booking names no counted voucher of
// the contact (a purchase return lowers what the shop owes, a sales return refunded to the
// receivable what the customer owes).
QString datedText()
{
    const QString unbooked = QStringLiteral("r.status = ?4 AND r.contact_id IS NOT NULL AND NOT EXISTS (SELECT 1 "
                                            "FROM vouchers v WHERE v.id = r.voucher_id AND v.contact_id = r.contact_id "
                                            "AND v.status IN (%1))")
                                 .arg(countedvouchers::sqlList());
    const QString cents = money::sqlCents(QStringLiteral("r.total_amount"));
    return QStringLiteral("SELECT contact_id, %1 FROM (SELECT contact_id, date, %2 AS cents FROM contact_history "
                          "UNION ALL SELECT r.contact_id, r.return_date, %3 FROM purchase_returns r WHERE %4 "
                          "UNION ALL SELECT r.contact_id, r.return_date, -%3 FROM sales_returns r "
                          "WHERE r.refund_method = ?5 AND %4) GROUP BY contact_id")
        .arg(bucketSums(QStringLiteral("date"), QStringLiteral("cents")), money::sqlCents(QStringLiteral("amount")),
             cents, unbooked);
}

using Buckets = std::array<qint64, 4>;

Buckets bucketsOf(const db::QueryRow &row)
{
    return {row.read<qint64>(QStringLiteral("bucket0")), row.read<qint64>(QStringLiteral("bucket1")),
            row.read<qint64>(QStringLiteral("bucket2")), row.read<qint64>(QStringLiteral("bucket3"))};
}

qint64 sumOf(const Buckets &buckets)
{
    return std::accumulate(buckets.begin(), buckets.end(), qint64(0));
}

} // namespace

namespace agingreport {

AgingReportData select(db::Connection &connection, AgingType type, const QDateTime &now)
{
    // Whole calendar days back from today's start, each limit at a local midnight.
    const qint64 l30 = localdays::daysBefore(now, 30).toSecsSinceEpoch();
    const qint64 l60 = localdays::daysBefore(now, 60).toSecsSinceEpoch();
    const qint64 l90 = localdays::daysBefore(now, 90).toSecsSinceEpoch();
    // Receivables are owed when debits exceed credits, payables the other way round.
    const bool owedOnDebit = type == AgingType::Receivables;
    const auto signedOf = [owedOnDebit](qint64 cents) {
        const Money money = Money::fromCents(cents);
        return owedOnDebit ? money : -money;
    };

    QHash<QString, Buckets> dated;
    for (const db::QueryRow &row :
         connection.rawSelect(datedText(), db::sqlValues(l30, l60, l90, approvedReturn, toReceivable)))
        dated.insert(row.read<QString>(QStringLiteral("contact_id")), bucketsOf(row));

    AgingReportData data;
    data.type = type;
    QList<std::pair<QString, AgingEntry>> entries;
    for (const db::QueryRow &row : connection.rawSelect(
             contactsText(owedOnDebit ? QStringLiteral("is_customer") : QStringLiteral("is_supplier")),
             db::sqlValues(l30, l60, l90, AccountRole::accountsReceivable, AccountRole::accountsPayable))) {
        const QString contactId = row.read<QString>(QStringLiteral("contact_id"));
        Buckets cents = bucketsOf(row);
        // The balance no line here explains was brought forward: aged by what dates it, the
        // rest older than every line.
        const qint64 brought = row.read<qint64>(QStringLiteral("balance")) - sumOf(cents);
        if (brought != 0) {
            const Buckets known = dated.value(contactId);
            for (size_t bucket = 0; bucket < known.size(); ++bucket)
                cents[bucket] += known[bucket];
            cents[3] += brought - sumOf(known);
        }
        AgingEntry entry{.contactName = row.read<QString>(QStringLiteral("name")),
                         .contactNameAr = row.readNullable<QString>(QStringLiteral("name_ar")),
                         .current = signedOf(cents[0]),
                         .days31to60 = signedOf(cents[1]),
                         .days61to90 = signedOf(cents[2]),
                         .days90Plus = signedOf(cents[3])};
        // The total as the four shown buckets add up, so a row agrees to the cent.
        entry.total = entry.current + entry.days31to60 + entry.days61to90 + entry.days90Plus;
        // A customer in credit or a supplier in debit owes nothing in this direction.
        if (entry.total <= money::tolerance)
            continue;
        data.totalCurrent += entry.current;
        data.total31to60 += entry.days31to60;
        data.total61to90 += entry.days61to90;
        data.total90Plus += entry.days90Plus;
        data.grandTotal += entry.total;
        entries.append({contactId, std::move(entry)});
    }
    std::sort(entries.begin(), entries.end(), [](const auto &a, const auto &b) {
        if (a.second.total != b.second.total)
            return a.second.total > b.second.total;
        if (a.second.contactName != b.second.contactName)
            return a.second.contactName < b.second.contactName;
        return a.first < b.first;
    });
    data.entries.reserve(entries.size());
    for (auto &[contactId, entry] : entries)
        data.entries.append(std::move(entry));
    return data;
}

QCoro::Task<AgingReportData> get(AppDatabase &database, AgingType type, QDateTime now)
{
    return database.run(
        [type, now = std::move(now)](db::Connection &connection) { return select(connection, type, now); });
}

} // namespace agingreport
