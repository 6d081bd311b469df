#include "features/reports/data/aging_report.h"

#include "core/db/counted_vouchers.h"
#include "core/db/database.h"
#include "core/utils/local_days.h"
#include "features/accounts/data/account_repository.h"
#include "features/accounts/data/party_openings.h"

#include <algorithm>

namespace {

// Sums of (debit - credit) per contact in cents, each line to the cent as Money rounds it
// and placed by its voucher's date; the bounds are bound in the order L30, L60, L30, L90,
// L60, L90. The lines are found from the role's accounts (the index on a line's account), so
// only their lines are read; they are summed by the voucher's contact before the contacts are
// joined, so a contact is looked up once, not once per line, and the grouping carries only
// the contact's id.
QString selectText(AgingType type)
{
    const QString net = money::sqlCents(QStringLiteral("vi.debit")) + QStringLiteral(" - ")
        + money::sqlCents(QStringLiteral("vi.credit"));
    return QStringLiteral("SELECT c.id AS contact_id, c.name AS contact_name, c.name_ar AS contact_name_ar, c.phone AS "
                          "contact_phone, "
                          "s.bucket_current, s.bucket_31_60, s.bucket_61_90, s.bucket_90_plus, s.total_outstanding "
                          "FROM (SELECT v.contact_id AS contact_id, "
                          "SUM(CASE WHEN v.voucher_date >= ? THEN %3 ELSE 0 END) AS bucket_current, "
                          "SUM(CASE WHEN v.voucher_date >= ? AND v.voucher_date < ? THEN %3 ELSE 0 END) "
                          "AS bucket_31_60, "
                          "SUM(CASE WHEN v.voucher_date >= ? AND v.voucher_date < ? THEN %3 ELSE 0 END) "
                          "AS bucket_61_90, "
                          "SUM(CASE WHEN v.voucher_date < ? THEN %3 ELSE 0 END) AS bucket_90_plus, "
                          "SUM(%3) AS total_outstanding "
                          "FROM voucher_items vi JOIN vouchers v ON v.id = vi.voucher_id "
                          "WHERE vi.account_id IN (SELECT id FROM accounts WHERE default_for = ?) "
                          "AND v.status IN (%1) "
                          "GROUP BY v.contact_id) s "
                          "JOIN contacts c ON c.id = s.contact_id "
                          "WHERE c.%2 = 1")
        .arg(countedvouchers::sqlList(),
             type == AgingType::Receivables ? QStringLiteral("is_customer") : QStringLiteral("is_supplier"), net);
}

// A contact's history on the server (contact_history) by bucket, in cents, with the same
// bounds in the same order.
QString historyText()
{
    const QString cents = money::sqlCents(QStringLiteral("amount"));
    return QStringLiteral("SELECT contact_id, "
                          "SUM(CASE WHEN date >= ? THEN %1 ELSE 0 END) AS bucket_current, "
                          "SUM(CASE WHEN date >= ? AND date < ? THEN %1 ELSE 0 END) AS bucket_31_60, "
                          "SUM(CASE WHEN date >= ? AND date < ? THEN %1 ELSE 0 END) AS bucket_61_90, "
                          "SUM(CASE WHEN date < ? THEN %1 ELSE 0 END) AS bucket_90_plus "
                          "FROM contact_history GROUP BY contact_id")
        .arg(cents);
}

} // namespace

namespace agingreport {

AgingReportData select(db::Connection &connection, AgingType type, const QDateTime &now)
{
    // Whole calendar days back from today's start, each limit at a local midnight.
    const qint64 l30 = localdays::daysBefore(now, 30).toSecsSinceEpoch();
    const qint64 l60 = localdays::daysBefore(now, 60).toSecsSinceEpoch();
    const qint64 l90 = localdays::daysBefore(now, 90).toSecsSinceEpoch();
    const QString role =
        type == AgingType::Receivables ? AccountRole::accountsReceivable : AccountRole::accountsPayable;
    // Receivables are owed when debits exceed credits, payables the other way round.
    const bool owedOnDebit = type == AgingType::Receivables;
    const auto signedOf = [owedOnDebit](qint64 cents) {
        const Money money = Money::fromCents(cents);
        return owedOnDebit ? money : -money;
    };

    // A contact's balance brought forward (partyopenings) ages by the dates of its history on
    // the server (contact_history); what that history does not explain is older than every
    // line here, in the oldest bucket.
    QHash<QString, partyopenings::Opening> openings =
        partyopenings::of(connection, owedOnDebit ? partyopenings::Side::Receivable : partyopenings::Side::Payable);
    QHash<QString, AgingEntry> brought;
    for (const db::QueryRow &row : connection.rawSelect(historyText(), {l30, l60, l30, l90, l60, l90})) {
        const QString contactId = row.read<QString>(QStringLiteral("contact_id"));
        const auto opening = openings.constFind(contactId);
        if (opening == openings.cend())
            continue;
        AgingEntry aged{.current = signedOf(row.read<qint64>(QStringLiteral("bucket_current"))),
                        .days31to60 = signedOf(row.read<qint64>(QStringLiteral("bucket_31_60"))),
                        .days61to90 = signedOf(row.read<qint64>(QStringLiteral("bucket_61_90"))),
                        .days90Plus = signedOf(row.read<qint64>(QStringLiteral("bucket_90_plus")))};
        aged.days90Plus +=
            signedOf(opening->amount.cents()) - aged.current - aged.days31to60 - aged.days61to90 - aged.days90Plus;
        brought.insert(contactId, aged);
    }
    const auto addOpening = [&brought, &signedOf](AgingEntry &entry, const partyopenings::Opening &opening) {
        const auto aged = brought.constFind(opening.contactId);
        if (aged == brought.cend()) {
            entry.days90Plus += signedOf(opening.amount.cents());
            return;
        }
        entry.current += aged->current;
        entry.days31to60 += aged->days31to60;
        entry.days61to90 += aged->days61to90;
        entry.days90Plus += aged->days90Plus;
    };
    QList<AgingEntry> entries;
    for (const db::QueryRow &row : connection.rawSelect(selectText(type), {l30, l60, l30, l90, l60, l90, role})) {
        AgingEntry entry{
            .contactName = row.read<QString>(QStringLiteral("contact_name")),
            .contactNameAr = row.readNullable<QString>(QStringLiteral("contact_name_ar")),
            .current = signedOf(row.read<qint64>(QStringLiteral("bucket_current"))),
            .days31to60 = signedOf(row.read<qint64>(QStringLiteral("bucket_31_60"))),
            .days61to90 = signedOf(row.read<qint64>(QStringLiteral("bucket_61_90"))),
            .days90Plus = signedOf(row.read<qint64>(QStringLiteral("bucket_90_plus"))),
            .total = {},
        };
        if (const auto opening = openings.constFind(row.read<QString>(QStringLiteral("contact_id")));
            opening != openings.cend()) {
            addOpening(entry, *opening);
            openings.erase(opening);
        }
        entries.append(std::move(entry));
    }
    for (const partyopenings::Opening &opening : std::as_const(openings)) {
        AgingEntry entry{.contactName = opening.name, .contactNameAr = opening.nameAr};
        addOpening(entry, opening);
        entries.append(std::move(entry));
    }

    AgingReportData data;
    data.type = type;
    for (AgingEntry &entry : entries) {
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
        data.entries.append(std::move(entry));
    }
    std::stable_sort(data.entries.begin(), data.entries.end(), [](const AgingEntry &a, const AgingEntry &b) {
        if (a.total != b.total)
            return a.total > b.total;
        return a.contactName < b.contactName;
    });
    return data;
}

QCoro::Task<AgingReportData> get(AppDatabase &database, AgingType type, QDateTime now)
{
    return database.run(
        [type, now = std::move(now)](db::Connection &connection) { return select(connection, type, now); });
}

} // namespace agingreport
