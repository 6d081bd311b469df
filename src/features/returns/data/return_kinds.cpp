/*
 * Describes sales and purchase returns to the shared document code, as data with a few callbacks.
 * A Side holds the names, tables and stock sign of one direction, and kind() builds a DocumentKind
 * from it whose callbacks number a new return, move stock when it is approved, reversed or taken
 * back, and word the refusals. The directions differ in stock only by approvalSign, so one update
 * statement serves both. The SQL runs on the connection the caller passes in, and a failed check
 * is reported by throwing ReturnValidationException.
 */
#include "features/returns/data/return_kinds.h"

#include "core/db/database.h"
#include "core/db/number_sequence.h"
#include "core/db/sql_builder.h"
#include "core/db/tables/products_table.h"
#include "core/db/tables/returns_table.h"
#include "core/documents/document_kind.h"
#include "core/documents/document_number.h"
#include "core/documents/status_texts.h"
#include "core/utils/clock.h"
#include "core/utils/number_text.h"
#include "core/utils/payload_writer.h"
#include "features/returns/data/return_pulls.h"
#include "features/returns/data/return_validation_exception.h"

namespace {

// Built from data and length because a string_view need not end in a null character.
QString text(std::string_view name)
{
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

// {"id": the return's server id as text}: its local id while it has none, which the push
// replaces once the creation has been answered.
QString statusRequest(db::Connection &, const DocumentRow &row)
{
    return PayloadWriter().text("id", row.pathId()).toText();
}

// Moves every product of the return by its lines' quantities (already in the product's own
// unit), `sign` +1 into stock, -1 out of it; two lines of one product both count. Only the
// quantity changes: the product's own changes and their sync stay as they are. Lines whose
// product is not on the device move nothing.
void moveStock(db::Connection &connection, const returnkinds::Side &side, const DocumentRow &row, int sign)
{
    const QString lines = db::quotedName(side.lines);
    const QString parent = db::quotedName(side.linesParent);
    // The table and column names go in through arg(), as SQL cannot bind identifiers; the sign and
    // the return's id are bound. The outer WHERE is essential: for a product not on the return the
    // SUM is NULL, and its quantity would become NULL. Lines of 3 and 2 for a product with 10 in
    // stock give 15 with sign +1 and 5 with sign -1.
    connection.rawUpdate(QStringLiteral("UPDATE products SET quantity = quantity + ?1 * (SELECT SUM(l.quantity) FROM "
                                        "%1 l WHERE l.%2 = ?2 AND l.product_id = products.id) "
                                        "WHERE id IN (SELECT product_id FROM %1 WHERE %2 = ?2)")
                             .arg(lines, parent),
                         db::sqlValues(qint64(sign), row.id), {text(ProductsSchema::name)});
}

} // namespace

// Approving a sales return brings goods back, hence the sign of 1. The object is static, so the
// pointer that kind() keeps in its callbacks stays valid.
const returnkinds::Side &returnkinds::sales()
{
    static const Side side{.kindName = QStringLiteral("sales_return"),
                           .noun = QStringLiteral("sales return"),
                           .prefix = salesReturnPrefix,
                           .endpoint = QStringLiteral("/sales-returns"),
                           .listPath = QStringLiteral("/sales-return/list"),
                           .listKey = "sales_returns",
                           .header = SalesReturnsSchema::name,
                           .lines = SalesReturnItemsSchema::name,
                           .linesParent = "sales_return_id",
                           .approvalSign = 1,
                           .sales = true};
    return side;
}

// Approving a purchase return sends goods away. The negative sign both reverses the stock move and
// makes approval check the stock first.
const returnkinds::Side &returnkinds::purchase()
{
    static const Side side{.kindName = QStringLiteral("purchase_return"),
                           .noun = QStringLiteral("purchase return"),
                           .prefix = purchaseReturnPrefix,
                           .endpoint = QStringLiteral("/purchase-returns"),
                           .listPath = QStringLiteral("/purchase-return/list"),
                           .listKey = "purchase_returns",
                           .header = PurchaseReturnsSchema::name,
                           .lines = PurchaseReturnItemsSchema::name,
                           .linesParent = "purchase_return_id",
                           .approvalSign = -1,
                           .sales = false};
    return side;
}

// Throws when the return asks for more of a product than is in stock. Lines are summed by product
// first: with 5 in stock, two lines of 3 would each pass alone, but together they want 6 and are
// refused. The margin of 0.0005 keeps rounding from refusing a return of exactly what is there.
// The join leaves out products not on the device, which moveStock does not move either.
void returnkinds::checkStockHolds(db::Connection &connection, const Side &side, const QString &id)
{
    const QList<db::QueryRow> shortOnes = connection.rawSelect(
        QStringLiteral("SELECT p.name AS name, p.quantity AS stock, SUM(l.quantity) AS wanted FROM %1 l "
                       "JOIN products p ON p.id = l.product_id WHERE l.%2 = ? GROUP BY p.id "
                       "HAVING SUM(l.quantity) > p.quantity + 0.0005")
            .arg(db::quotedName(side.lines), db::quotedName(side.linesParent)),
        db::sqlValues(id));
    if (shortOnes.isEmpty())
        return;
    // Several products may be short, but the message names one; the query sets no order, so which
    // one is not fixed.
    const db::QueryRow &first = shortOnes.first();
    throw ReturnValidationException(QStringLiteral("Insufficient stock for %1 (available: %2, requested: %3)")
                                        .arg(first.read<QString>(QStringLiteral("name")),
                                             plainNumberText(first.read<double>(QStringLiteral("stock"))),
                                             plainNumberText(first.read<double>(QStringLiteral("wanted")))));
}

// The search for the highest sequence is not given the year, so `today` only affects the text in
// front of the number.
QString returnkinds::nextNumber(db::Connection &connection, const Side &side, QDate today)
{
    const QString marker = side.prefix + u'-';
    const qint64 sequence = numbersequence::highest(connection, numbersOf(side));
    return documentnumber::next(marker + QString::number(today.year()) + u'-', sequence, 5);
}

// Both descriptions are built on the first call, whichever side is asked for, and stay for the
// run, so the returned reference can be kept. The prefix includes the dash, just as nextNumber
// writes it; the two must stay alike for existing numbers to be recognised.
const numbersequence::Column &returnkinds::numbersOf(const Side &side)
{
    static const numbersequence::Column sales{.table = SalesReturnsTable::instance().tableName(),
                                              .column = SalesReturnsTable::instance().returnNumber.name(),
                                              .prefix = salesReturnPrefix + u'-',
                                              .form = numbersequence::Form::YearThenSequence};
    static const numbersequence::Column purchase{.table = PurchaseReturnsTable::instance().tableName(),
                                                 .column = PurchaseReturnsTable::instance().returnNumber.name(),
                                                 .prefix = purchaseReturnPrefix + u'-',
                                                 .form = numbersequence::Form::YearThenSequence};
    return side.sales ? sales : purchase;
}

// Ends in a throw on every path. A missing status means there is no such return; otherwise the
// action alone picks the message, and whatever is not approval gets the wording for reversal.
void returnkinds::refuse(const Side &side, const QString &action, const std::optional<QString> &status)
{
    if (!status)
        throw ReturnValidationException(side.capitalNoun() + QStringLiteral(" not found"));
    // The s after %1 makes the plural: "sales return" gives "Only draft sales returns can be
    // approved".
    if (action == approveAction)
        throw ReturnValidationException(QStringLiteral("Only draft %1s can be approved").arg(side.noun));
    throw ReturnValidationException(QStringLiteral("Only approved %1s can be reversed").arg(side.noun));
}

// Status goes from draft to approved to reversed, with no transition out of reversed. Approval
// moves stock by approvalSign and reversal by its opposite, so the two cancel out: a purchase
// return of 4 takes a stock of 10 to 6, and its reversal brings it back to 10.
DocumentKind returnkinds::kind(const Side &side, std::shared_ptr<Clock> clock)
{
    // The callbacks copy this pointer and run after this function has returned, so the Side must
    // outlive the DocumentKind; those from sales() and purchase() do.
    const Side *of = &side;
    return DocumentKind{
        .name = side.kindName,
        .label = side.sales ? BilingualText{QStringLiteral("Sales Return"), QStringLiteral("مرتجع مبيعات")}
                            : BilingualText{QStringLiteral("Purchase Return"), QStringLiteral("مرتجع مشتريات")},
        .icon = QStringLiteral("receipt"),
        .tables = {.header = side.header,
                   .lines = side.lines,
                   .linesParent = side.linesParent,
                   .number = "return_number",
                   .newest = "return_date"},
        .initialStatus = draft,
        .numberPrefix = side.prefix + u'-',
        .nextNumber =
            [of, clock](db::Connection &connection, const QString &) {
                // The year is taken from the local date: at UTC+3, 22:30 UTC on 31 December
                // already belongs to the new year.
                return nextNumber(connection, *of, clock->now().toLocalTime().date());
            },
        .endpoint = side.endpoint,
        .sendsAtOnce = true,
        .queuePriority = 0,
        .statuses = {{draft, statustext::draft, statushue::amber},
                     {approved, statustext::approved, statushue::green},
                     {reversed, statustext::reversed, statushue::red}},
        .statusPalette = StatusPalette::OwnTint,
        .transitions =
            {{.from = draft,
              .action = approveAction,
              .to = approved,
              .path = side.endpoint + QStringLiteral("/{id}/approve"),
              .label = {QStringLiteral("Approve Return"), QStringLiteral("اعتماد المرتجع")},
              .confirmTitle = {QStringLiteral("Approve Return"), QStringLiteral("اعتماد المرتجع")},
              .confirmText = {QStringLiteral("Approving this return moves its goods in stock. Continue?"),
                              QStringLiteral("اعتماد هذا المرتجع يحرّك بضاعته في المخزون. هل تريد المتابعة؟")},
              .done = {QStringLiteral("Return approved successfully"), QStringLiteral("تم اعتماد المرتجع بنجاح")},
              .moves =
                  [of](db::Connection &connection, const DocumentRow &row) {
                      // Only a return that takes goods out can run short. The check has to come
                      // before the move: with 5 in stock and 3 to return, checking afterwards
                      // would compare 3 with the remaining 2 and refuse.
                      if (of->approvalSign < 0)
                          checkStockHolds(connection, *of, row.id);
                      moveStock(connection, *of, row, of->approvalSign);
                  },
              .payload = statusRequest,
              .queuePriority = 1},
             {.from = approved,
              .action = reverseAction,
              .to = reversed,
              .path = side.endpoint + QStringLiteral("/{id}/reverse"),
              .label = {QStringLiteral("Reverse Return"), QStringLiteral("عكس المرتجع")},
              .confirmTitle = {QStringLiteral("Reverse Return"), QStringLiteral("عكس المرتجع")},
              .confirmText = {QStringLiteral("Reversing this return takes its stock movement back. Continue?"),
                              QStringLiteral("عكس هذا المرتجع يلغي حركة مخزونه. هل تريد المتابعة؟")},
              .done = {QStringLiteral("Return reversed successfully"), QStringLiteral("تم عكس المرتجع بنجاح")},
              .destructive = true,
              .warns = true,
              .moves = [of](db::Connection &connection,
                            const DocumentRow &row) { moveStock(connection, *of, row, -of->approvalSign); },
              .payload = statusRequest,
              .queuePriority = 1}},
        .refuse = [of](const QString &action, const std::optional<QString> &status) { refuse(*of, action, status); },
        // Never received: an approved return's goods move back (approved and reversed, nothing moved).
        .takeBack =
            [of](db::Connection &connection, const DocumentRow &row) {
                // Only an approved return has a stock move still standing: a draft has made none,
                // and a reversed one has already undone its own. Moving for those would shift
                // stock that was never changed, or undo it twice.
                if (row.status == approved)
                    moveStock(connection, *of, row, -of->approvalSign);
            },
        .takesBackIn = {ProductsSchema::name},
        .sync = {.pull = SyncedEntity::Pull{.phase = PullPhaseId::Returns,
                                            .order = side.sales ? 10 : 20,
                                            .changeKey = QString::fromStdString(side.listKey),
                                            .run = side.sales ? &pullSalesReturns : &pullPurchaseReturns},
                 .deletionType = QString::fromStdString(side.listKey),
                 // The return's own object names it before a bare "id" beside it.
                 .answerIds = {side.sales ? SyncedEntity::AnswerId{"sales_return", "id"}
                                          : SyncedEntity::AnswerId{"purchase_return", "id"},
                               {"data", "id"},
                               {"id"}}}};
}
