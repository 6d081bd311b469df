/*
 * Checks a new voucher and books it inside a transaction that the caller has already opened.
 * draftOf() rounds and checks the input and returns two callbacks, one that writes the rows and
 * one that builds the creation request. bookIn() runs them through DocumentWriter, with the
 * approval if asked, and collects what is to be sent. send() must wait until the caller's
 * transaction has committed, as until then the booking can still be undone.
 */
#include "features/vouchers/data/voucher_booking.h"

#include "core/db/tables/vouchers_table.h"
#include "core/sync/payload_id_resolver.h"
#include "core/utils/ids.h"
#include "core/utils/money.h"
#include "features/vouchers/data/voucher_errors.h"
#include "features/vouchers/data/voucher_kind.h"
#include "features/vouchers/data/voucher_payload.h"

using Reason = VoucherValidationException::Reason;

DocumentWriter::Draft voucherbooking::draftOf(const VoucherDraftInput &given)
{
    // Each line is stored, sent and booked to the cent (the amount forms take two decimals;
    // a computed amount of a half cent would else count as a cent in one place and as
    // nothing in another).
    VoucherDraftInput input = given;
    for (VoucherItemInput &item : input.items) {
        item.debit = voucherkind::storedAmount(item.debit);
        item.credit = voucherkind::storedAmount(item.credit);
    }
    if (input.items.isEmpty())
        throw VoucherValidationException(Reason::NoItemsGiven);
    // The totals are taken from the rounded amounts, so the checks judge the same figures that are
    // stored and sent.
    const Money totalDebit = money::sumOf(input.items, &VoucherItemInput::debit);
    const Money totalCredit = money::sumOf(input.items, &VoucherItemInput::credit);
    if (!voucherkind::balanced(totalDebit, totalCredit))
        throw VoucherUnbalancedException(totalDebit.toDouble(), totalCredit.toDouble());
    // Needed after the balance check because a voucher with 0 on both sides balances. Debits of
    // 100 against credits of 99 have already been refused as unbalanced.
    if (!totalDebit.isPositive())
        throw VoucherValidationException(Reason::TotalNotPositive);

    // Both callbacks run after this function has returned, so each holds its own copy of the
    // rounded input.
    return DocumentWriter::Draft{
        .writeRows =
            [input, total = totalDebit.toDouble()](db::Connection &connection, const DocumentRow &row) {
                VouchersCompanion voucher = VouchersCompanion::insert(
                    {.id = row.id, .voucherNumber = row.number, .type = input.type, .voucherDate = input.voucherDate});
                voucher.status = row.status;
                voucher.contactId = input.contactId;
                voucher.description = input.description;
                // The debit total stands for the whole voucher, even where the credits differ from
                // it by the cent allowed.
                voucher.totalAmount = total;
                voucher.synced = false;
                voucher.createdAt = row.at;
                connection.into(VouchersTable::instance()).insert(voucher);
                // The lines go in one by one in the caller's order, since voucherkind::itemsOf()
                // reads them back by rowid and approval depends on that order.
                for (const VoucherItemInput &item : input.items) {
                    connection.into(VoucherItemsTable::instance())
                        .insert(VoucherItemsCompanion::insert({.id = newId(),
                                                               .voucherId = row.id,
                                                               .accountId = item.accountId,
                                                               .accountName = item.accountName,
                                                               .debit = item.debit,
                                                               .credit = item.credit,
                                                               .description = item.description}));
                }
            },
        .payload =
            [input](db::Connection &connection, const DocumentRow &) {
                VoucherPayload payload = voucherPayload(connection, input.type, input.voucherDate, input.description,
                                                        input.contactId, input.items);
                // A voucher that follows nothing reports whether its ids were resolved; one that
                // follows a record reports false even when they all were, which holds it back.
                if (!input.follows)
                    return DocumentWriter::Payload{QString::fromStdString(payload.body.dump()), payload.resolved};
                // Left to the push, which sends it once what it follows was accepted.
                payload.body[PayloadIdResolver::followsKey] =
                    PayloadIdResolver::follows(input.follows->entityType, input.follows->entityId);
                return DocumentWriter::Payload{QString::fromStdString(payload.body.dump()), false};
            }};
}

voucherbooking::Booked voucherbooking::bookIn(db::Connection &connection, const DocumentKind &kind,
                                              const SyncQueueWriter &queue, const VoucherDraftInput &input,
                                              bool approve, const QString &id, const QDateTime &now)
{
    // Built before the savepoint opens, so a voucher refused by the checks has written nothing.
    const DocumentWriter::Draft draft = draftOf(input);
    // A refused approval throws out of this block and takes the creation with it, unlike
    // createQuickVoucher(), which has to delete its draft.
    return connection.transaction([&](db::Connection &savepoint) {
        Booked booked{.id = id, .changes = {}};
        booked.changes.push_back(DocumentWriter::createIn(savepoint, kind, queue, draft, id, now));
        if (approve) {
            // The approval may leave nothing to send at once; then only the creation is in the
            // list.
            if (std::optional<ImmediatePush::Committed> approval =
                    DocumentWriter::applyIn(savepoint, kind, queue, id, voucherkind::approveAction, now))
                booked.changes.push_back(std::move(*approval));
        }
        return booked;
    });
}

QCoro::Task<> voucherbooking::send(DocumentWriter &writer, Booked booked)
{
    // One after the other, in the order booked: the creation has to reach the server before the
    // approval of the same voucher.
    for (ImmediatePush::Committed &change : booked.changes) {
        auto sending = writer.send(std::move(change));
        co_await std::move(sending);
    }
}
