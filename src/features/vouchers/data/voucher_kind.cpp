/*
 * Describes vouchers to the shared document engine: their statuses, actions, texts, sync settings
 * and the bookkeeping each action does. kind() ties the helpers here into one DocumentKind, and
 * the engine calls them with a connection and the document's row. Account balances move line by
 * line through moveBalance(), the contact's once per voucher. A draft has moved nothing; approval
 * moves the balances, and reversal or taking back an approved voucher moves them back. A
 * reversal's id is computed from its original's, which is how the two are matched later.
 */
#include "features/vouchers/data/voucher_kind.h"

#include "core/db/database.h"
#include "core/db/tables/accounts_table.h"
#include "core/db/tables/contacts_table.h"
#include "core/db/tables/vouchers_table.h"
#include "core/documents/status_texts.h"
#include "core/sync/sync_write_back.h"
#include "core/utils/ids.h"
#include "core/utils/json_readers.h"
#include "core/utils/money.h"
#include "core/utils/payload_writer.h"
#include "features/accounts/data/account_sign.h"
#include "features/contacts/data/contact_balance.h"
#include "features/vouchers/data/voucher_errors.h"
#include "features/vouchers/data/voucher_pull.h"

#include <QUuid>

using Reason = VoucherValidationException::Reason;

namespace {

const VoucherItemsTable &voucherItems()
{
    return VoucherItemsTable::instance();
}

const AccountsTable &accounts()
{
    return AccountsTable::instance();
}

// Lets approve() and reverse() stop before any write when the voucher has no lines; without it
// they would change the status of a voucher that moves nothing.
QList<VoucherItem> requireItems(db::Connection &connection, const QString &voucherId)
{
    QList<VoucherItem> items = voucherkind::itemsOf(connection, voucherId);
    if (items.isEmpty())
        throw VoucherValidationException(Reason::NoItemsStored);
    return items;
}

// On for approval, which may be refused; Off for moving back, which has to succeed even if the
// cash has been spent since.
enum class CashGuard { On, Off };

// Moves the line's account by `debit` and `credit` on its nature's side; a missing account
// is skipped. With the guard, a cash account (code beginning "111") may not end below zero.
void moveBalance(db::Connection &connection, const QString &accountId, double debit, double credit, CashGuard guard)
{
    // Read anew for each line, so two lines on the same account add up instead of the second
    // overwriting the first.
    const std::optional<Account> account =
        connection.select(accounts()).where(accounts().id.equals(accountId)).getSingleOrNull();
    if (!account)
        return;
    // Net amount as seen from the debit side: debit 50 and credit 0 give 50, debit 0 and credit 50
    // give -50. storedOf() then turns it into the change of the stored balance according to the
    // account's nature.
    const Money onDebitSide = Money::fromDouble(debit) - Money::fromDouble(credit);
    const Money change = accountsign::storedOf(account->nature, onDebitSide);
    const Money balance = Money::fromDouble(account->currentBalance) + change;
    // Tests where the line ends, not which way it moves: a balance of 30 with a change of -50
    // would end at -20 and is refused, while a change of -30 ends at exactly 0 and passes. An
    // account already at -100 is refused a change of 50 too, since it would still be below zero.
    if (guard == CashGuard::On && account->code.startsWith(u"111") && balance.isNegative())
        throw CashNegativeBalanceException(account->name, account->code, account->currentBalance, change.toDouble());
    AccountsCompanion row;
    row.currentBalance = balance.toDouble();
    // Marks the account as changed on this device, as its new balance was worked out here.
    row.synced = false;
    connection.updateRowById(accounts(), accountId, row);
}

// Each line sees the balances the earlier lines wrote.
void approve(db::Connection &connection, const DocumentRow &row)
{
    const QList<VoucherItem> items = requireItems(connection, row.id);
    // The guard therefore judges each step, not the sum. With 30 in cash, a credit of 50 before a
    // debit of 40 is refused, while the debit first gives 70, then 20, and passes. A refusal at a
    // later line relies on the surrounding transaction to undo the earlier ones.
    for (const VoucherItem &item : items)
        moveBalance(connection, item.accountId, item.debit, item.credit, CashGuard::On);
    // Needed only for the contact, whose balance moves once for all the lines together, with 1
    // here and -1 in moveBack().
    const Voucher voucher = *connection.select(VouchersTable::instance())
                                 .where(VouchersTable::instance().id.equals(row.id))
                                 .getSingleOrNull();
    if (voucher.contactId)
        contactbalance::move(connection, *voucher.contactId, items, 1);
}

// The balances `items` moved, moved back (no guard: it only undoes), its contact's too.
void moveBack(db::Connection &connection, const Voucher &voucher, const QList<VoucherItem> &items)
{
    // Debit and credit change places: a line booked with debit 50 and credit 0 is now moved with
    // debit 0 and credit 50, so the two changes cancel out.
    for (const VoucherItem &item : items)
        moveBalance(connection, item.accountId, item.credit, item.debit, CashGuard::Off);
    if (voucher.contactId)
        contactbalance::move(connection, *voucher.contactId, items, -1);
}

// Whether the voucher reverses another: one this device made (its id derives from the
// original's) or one the server made ("Reversal of" the number of a reversed voucher).
// Reversing it would book the original again while the original still says "reversed".
bool isReversal(db::Connection &connection, const Voucher &voucher)
{
    // Only reversed vouchers can be the original of a reversal, so no others are compared.
    const QList<Voucher> reversed = connection.select(VouchersTable::instance())
                                        .where(VouchersTable::instance().status.equals(voucherkind::reversed))
                                        .get();
    const QString described = voucher.description.value_or(QString());
    for (const Voucher &original : reversed) {
        // The first test finds a reversal made here even if its description was changed. The
        // second needs the whole rest of the text to equal the number, so a description naming
        // voucher 123 does not match voucher 12.
        if (voucherkind::reversalIdOf(original.id) == voucher.id
            || (described.startsWith(voucherkind::reversalPrefix)
                && described.mid(voucherkind::reversalPrefix.size()) == original.voucherNumber))
            return true;
    }
    return false;
}

// Books a mirror voucher and moves the original's balances back. The original's own row is not
// changed here; its new status comes from the transition in kind().
void reverse(db::Connection &connection, const DocumentRow &row)
{
    const QList<VoucherItem> items = requireItems(connection, row.id);
    const Voucher voucher = *connection.select(VouchersTable::instance())
                                 .where(VouchersTable::instance().id.equals(row.id))
                                 .getSingleOrNull();
    // Checked before the first insert, so a refused reversal leaves no rows behind.
    if (isReversal(connection, voucher))
        throw VoucherValidationException(Reason::ReversalNotReversed);
    // Derived, not random, so that isReversal() and takeBack() can find the reversal without a
    // stored link between the two vouchers.
    const QString reversalId = voucherkind::reversalIdOf(row.id);
    VouchersCompanion reversal =
        VouchersCompanion::insert({.id = reversalId,
                                   .voucherNumber = documentnumber::random(voucherkind::numberPrefix),
                                   .type = voucher.type,
                                   .voucherDate = row.at});
    // Starts as approved without passing through approve(): its effect on the balances is the
    // moveBack() at the end, and running both would count it twice.
    reversal.status = voucherkind::approved;
    reversal.contactId = voucher.contactId;
    reversal.description = voucherkind::reversalPrefix + voucher.voucherNumber;
    reversal.totalAmount = voucher.totalAmount;
    reversal.synced = false;
    reversal.createdAt = row.at;
    connection.into(VouchersTable::instance()).insert(reversal);
    // Same accounts in the same order with the sides exchanged: an original line with debit 50
    // becomes one with credit 50, so original and reversal add up to zero on each account.
    for (const VoucherItem &item : items) {
        connection.into(voucherItems())
            .insert(VoucherItemsCompanion::insert({.id = newId(),
                                                   .voucherId = reversalId,
                                                   .accountId = item.accountId,
                                                   .accountName = item.accountName,
                                                   .debit = item.credit,
                                                   .credit = item.debit,
                                                   .description = item.description}));
    }
    // Uses the original's lines, not the mirrored ones just stored, because moveBack() exchanges
    // the sides itself.
    moveBack(connection, voucher, items);
}

// A voucher the server never received, taken back: an approved one's balances move back; a
// reversed one moved nothing in all, and the reversal it made goes with it.
void takeBack(db::Connection &connection, const DocumentRow &row)
{
    const std::optional<Voucher> voucher = connection.select(VouchersTable::instance())
                                               .where(VouchersTable::instance().id.equals(row.id))
                                               .getSingleOrNull();
    // With no stored voucher there are no known balances or contact to restore, so nothing is
    // done.
    if (!voucher)
        return;
    // Reads the lines with itemsOf() and not requireItems(): a voucher without lines moved
    // nothing, and taking it back must not fail for that. A draft matches neither status, so no
    // balance is touched for it.
    if (row.status == voucherkind::approved)
        moveBack(connection, *voucher, voucherkind::itemsOf(connection, row.id));
    if (row.status == voucherkind::reversed) {
        const QString reversalId = voucherkind::reversalIdOf(row.id);
        // The lines go before their voucher, so no line is ever left without one. Balances stay as
        // they are, since the approval and the reversal already cancel out.
        connection.deleteFrom(voucherItems()).where(voucherItems().voucherId.equals(reversalId)).go();
        connection.deleteFrom(VouchersTable::instance()).where(VouchersTable::instance().id.equals(reversalId)).go();
    }
}

// The deletion names the server's id; one queued while the creation is being sent names
// the local id, which the creation's answer replaces.
QString deletionPayload(db::Connection &, const DocumentRow &row)
{
    return row.serverId ? PayloadWriter().text("server_id", row.serverId).toText()
                        : PayloadWriter().text("id", row.id).toText();
}

// Picks the message for an action that the voucher's status does not allow. No status means that
// no voucher was found, which is tested first because it holds for every action.
[[noreturn]] void refuse(const QString &action, const std::optional<QString> &status)
{
    if (!status)
        throw VoucherValidationException(Reason::NotFound);
    if (action == voucherkind::approveAction)
        throw VoucherValidationException(Reason::ApproveNotDraft);
    if (action == voucherkind::reverseAction)
        throw VoucherValidationException(Reason::ReverseNotApproved);
    // Whatever is neither approval nor reversal counts as deletion, so a new action needs its own
    // test above or it would be refused with the deletion's message.
    throw VoucherValidationException(Reason::DeleteNotDraft);
}

// A draft's "DRAFT-" number gives way to the server's as soon as the server answers, so the
// device that booked the voucher shows it as every other device does; what renamingWhenGone
// writes is written too.
std::function<SyncedEntity::AnswerWrite(const QString &, const nlohmann::ordered_json &)>
numberedWhenAnswered(std::vector<SyncedEntity::AnswerId> answerIds)
{
    // Made once and copied into the returned function, which is called for each answer with the
    // voucher's local id.
    auto renaming = SyncWriteBack::renamingWhenGone(VouchersSchema::name, voucherkind::entityType, answerIds);
    return [renaming](const QString &localId, const nlohmann::ordered_json &answer) -> SyncedEntity::AnswerWrite {
        SyncedEntity::AnswerWrite renamed = renaming(localId, answer);
        const std::optional<QString> number = JsonReaders::str(JsonReaders::member(answer, "data"), "voucher_number");
        // Without a usable number the draft number stays, and only what the renaming wants to
        // write is passed on.
        if (!number || number->trimmed().isEmpty())
            return renamed;
        return [renamed, localId, number = *number](db::Connection &connection, const QDateTime &now) {
            // The renaming may have nothing to write and then gives an empty function, which must
            // not be called.
            if (renamed)
                renamed(connection, now);
            // Only the number is set; `synced` is left alone, since taking over the server's
            // number is not a change to send back.
            VouchersCompanion row;
            row.voucherNumber = number;
            connection.updateRowById(VouchersTable::instance(), localId, row);
        };
    };
}

} // namespace

// Rowid order is the order in which the lines were inserted. Approval depends on it, because the
// cash guard sees the balance after each line. An unknown voucher gives an empty list.
QList<VoucherItem> voucherkind::itemsOf(db::Connection &connection, const QString &voucherId)
{
    return connection.select(voucherItems())
        .where(voucherItems().voucherId.equals(voucherId))
        .orderBy({voucherItems().rowid().asc()})
        .get();
}

QString voucherkind::reversalIdOf(const QString &voucherId)
{
    // The namespace for the name-based version 5 UUIDs: the same voucher id always gives the same
    // reversal id, on any device. Changing this constant would cut stored reversals off from their
    // originals, so isReversal() would miss them by id and takeBack() would leave them behind.
    static const QUuid reversals(QStringLiteral("{0b6f3a52-8d1e-4c7a-9f25-3e8b4d61c0a7}"));
    return QUuid::createUuidV5(reversals, voucherId).toString(QUuid::WithoutBraces);
}

// Vouchers are numbered and booked by the server one by one: never batched.
DocumentKind voucherkind::kind()
{
    // Where a creation's answer names the voucher besides "id".
    const std::vector<SyncedEntity::AnswerId> answerIds{{"voucher_id"}};
    // Each action's button and the confirm button of its question.
    const BilingualText approveLabel{QStringLiteral("Approve"), QStringLiteral("اعتماد")};
    const BilingualText reverseLabel{QStringLiteral("Reverse"), QStringLiteral("عكس")};
    const BilingualText deleteLabel{QStringLiteral("Delete"), QStringLiteral("حذف")};
    // The transitions allow draft to approved, approved to reversed, and the deletion of a draft;
    // nothing leads out of reversed. `moves` names the bookkeeping for an action, and deletion has
    // none because a draft has moved no balance. The reversal is queued under an entity type of
    // its own. `takesBackIn` lists accounts and contacts, the tables besides the voucher's own
    // that takeBack() changes. Designated initializers must stay in the order in which the struct
    // declares its fields.
    return DocumentKind{
        .name = entityType,
        .label = {QStringLiteral("Voucher"), QStringLiteral("قيد محاسبي")},
        .icon = QStringLiteral("receipt"),
        .tables = {.header = VouchersSchema::name,
                   .lines = VoucherItemsSchema::name,
                   .linesParent = VoucherItemsSchema::columns[VoucherItemsSchema::Index::voucherId].name,
                   .number = VouchersSchema::columns[VouchersSchema::Index::voucherNumber].name},
        .initialStatus = draft,
        .numberPrefix = numberPrefix,
        .endpoint = endpoint,
        .sendsAtOnce = true,
        .statuses = {{draft, statustext::draft, statushue::amber},
                     {approved, statustext::approved, statushue::green},
                     {reversed, statustext::reversed, statushue::slate}},
        .statusPalette = StatusPalette::Solid,
        .transitions =
            {{.from = draft,
              .action = approveAction,
              .to = approved,
              .path = endpoint + QStringLiteral("/{id}/") + approveAction,
              .label = approveLabel,
              .icon = QStringLiteral("checkCircle"),
              .confirmTitle = {QStringLiteral("Approve Voucher"), QStringLiteral("اعتماد القيد")},
              .confirmText = {QStringLiteral("Are you sure you want to approve this voucher? This will "
                                             "update account balances."),
                              QStringLiteral("هل أنت متأكد من اعتماد هذا القيد؟ سيتم تحديث أرصدة الحسابات.")},
              .confirmLabel = approveLabel,
              .done = {QStringLiteral("Voucher approved successfully"), QStringLiteral("تم اعتماد القيد بنجاح")},
              .confirmColour = statushue::green,
              .doneInColour = true,
              .moves = &approve},
             {.from = approved,
              .action = reverseAction,
              .to = reversed,
              .path = endpoint + QStringLiteral("/{id}/") + reverseAction,
              .entityType = reversalEntityType,
              .label = reverseLabel,
              .icon = QStringLiteral("refresh"),
              .confirmTitle = {QStringLiteral("Reverse Voucher"), QStringLiteral("عكس القيد")},
              .confirmText = {QStringLiteral("Are you sure you want to reverse this voucher? A reversal "
                                             "entry will be created."),
                              QStringLiteral("هل أنت متأكد من عكس هذا القيد؟ سيتم إنشاء قيد عكسي.")},
              .confirmLabel = reverseLabel,
              .done = {QStringLiteral("Voucher reversed successfully"), QStringLiteral("تم عكس القيد بنجاح")},
              .confirmColour = statushue::amber,
              .warns = true,
              .doneInColour = true,
              .moves = &reverse},
             {.from = draft,
              .action = QStringLiteral("delete"),
              .operation = QStringLiteral("delete"),
              .method = QStringLiteral("DELETE"),
              .path = endpoint + QStringLiteral("/{id}"),
              .label = deleteLabel,
              .icon = QStringLiteral("delete"),
              .confirmTitle = {QStringLiteral("Delete Voucher"), QStringLiteral("حذف القيد")},
              .confirmText = {QStringLiteral("Are you sure you want to delete this voucher? This action "
                                             "cannot be undone."),
                              QStringLiteral("هل أنت متأكد من حذف هذا القيد؟ لا يمكن التراجع عن هذا الإجراء.")},
              .confirmLabel = deleteLabel,
              .done = {QStringLiteral("Voucher deleted successfully"), QStringLiteral("تم حذف القيد بنجاح")},
              .destructive = true,
              .payload = &deletionPayload}},
        .refuse = &refuse,
        .takeBack = &takeBack,
        .takesBackIn = {AccountsSchema::name, ContactsSchema::name},
        .sync = {.pull = SyncedEntity::Pull{.phase = PullPhaseId::Returns,
                                            .order = 30,
                                            .changeKey = QStringLiteral("vouchers"),
                                            .run = &pullVouchers},
                 .deletionType = QStringLiteral("vouchers"),
                 .writeBack = {.keepsVersion = true},
                 .answerIds = answerIds,
                 // A draft deleted while its creation was being sent queued its deletion under the local id.
                 .answerWrite = numberedWhenAnswered(answerIds)}};
}
