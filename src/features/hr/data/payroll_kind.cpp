/*
 * Describes the monthly payroll as data for the generic document code: its tables, its statuses,
 * the steps between them and its sync hooks. A payroll moves from draft to approved to paid, and
 * each step names the one status it may start from. Two local callbacks add what data alone cannot
 * express: payEveryLine carries a full payment down to the lines, and refuse turns a step that
 * cannot be taken into a PayrollValidationException.
 */
#include "features/hr/data/payroll_kind.h"

#include "core/db/database.h"
#include "core/db/tables/hr_tables.h"
#include "core/documents/status_texts.h"
#include "features/hr/data/hr_pulls.h"
#include "features/hr/data/payroll_sync.h"
#include "features/hr/data/payroll_validation_exception.h"

namespace {

using Reason = PayrollValidationException::Reason;

// Every line is paid with the payroll, whatever its own status.
void payEveryLine(db::Connection &connection, const DocumentRow &row)
{
    const PayrollItemsTable &lines = PayrollItemsTable::instance();
    PayrollItemsCompanion paidLine;
    paidLine.status = payrollkind::paid;
    paidLine.synced = false;
    // The condition names only the payroll, so pending and already paid lines alike are rewritten
    // and marked unsynced. It runs on the connection it is given, which keeps the lines in step
    // with the payroll's own change.
    connection.update(lines).where(lines.payrollId.equals(row.id)).write(paidLine);
}

// A missing status stands for a payroll that was not found, so it is tested before the action.
// After that the action picks the reason: a refused approval gives NotDraft, and any other action,
// here pay_all, gives NotApproved. Every path has to throw, because the function is declared
// noreturn.
[[noreturn]] void refuse(const QString &action, const std::optional<QString> &status)
{
    if (!status)
        throw PayrollValidationException(Reason::NotFound);
    throw PayrollValidationException(action == payrollkind::approveAction ? Reason::NotDraft : Reason::NotApproved);
}

} // namespace

DocumentKind payrollkind::kind()
{
    // Each action's button and its question's title.
    const BilingualText approve{QStringLiteral("Approve Payroll"), QStringLiteral("اعتماد كشف الرواتب")};
    const BilingualText markPaid{QStringLiteral("Mark as Paid"), QStringLiteral("تأكيد الدفع")};
    // The two steps use different base paths: approval goes under the list path, payment under the
    // pay path with "/all" at the end. PayrollRepository::markItemPaid uses the same pay path with
    // a line's id and no "/all", so a change to payPath affects both kinds of payment.
    return DocumentKind{
        .name = entityType,
        .label = {QStringLiteral("Payroll"), QStringLiteral("رواتب")},
        .icon = QStringLiteral("money"),
        .tables = {.header = PayrollsSchema::name,
                   .lines = PayrollItemsSchema::name,
                   .linesParent = PayrollItemsSchema::columns[PayrollItemsSchema::Index::payrollId].name,
                   .number = PayrollsSchema::columns[PayrollsSchema::Index::reference].name,
                   .newest = PayrollsSchema::columns[PayrollsSchema::Index::year].name,
                   .newestWithin = PayrollsSchema::columns[PayrollsSchema::Index::month].name},
        .initialStatus = draft,
        .endpoint = QStringLiteral("/hr/payroll/generate"),
        // Any other status shows as a draft.
        .statuses = {{draft, statustext::draft, statushue::slate},
                     {approved, statustext::approved, statushue::blue},
                     {paid, {QStringLiteral("Paid"), QStringLiteral("مدفوع")}, statushue::green}},
        .otherStatus = {.label = statustext::draft},
        .transitions =
            {{.from = draft,
              .action = approveAction,
              .to = approved,
              .method = QStringLiteral("PUT"),
              .path = payrollkind::listPath + QStringLiteral("/{id}/approve"),
              .label = approve,
              .icon = QStringLiteral("check"),
              .confirmTitle = approve,
              .confirmText = {QStringLiteral("Are you sure you want to approve this payroll?"),
                              QStringLiteral("هل أنت متأكد من اعتماد كشف الرواتب هذا؟")},
              .done = {QStringLiteral("Payroll approved successfully"), QStringLiteral("تم اعتماد كشف الرواتب بنجاح")}},
             {.from = approved,
              .action = payAllAction,
              .to = paid,
              .method = QStringLiteral("PUT"),
              .path = payrollkind::payPath + QStringLiteral("/{id}/all"),
              .label = markPaid,
              .icon = QStringLiteral("money"),
              .confirmTitle = markPaid,
              .confirmText = {QStringLiteral("Are you sure you want to mark this as paid?"),
                              QStringLiteral("هل أنت متأكد من تأكيد الدفع؟")},
              .done = {QStringLiteral("Marked as paid successfully"), QStringLiteral("تم تأكيد الدفع بنجاح")},
              .moves = &payEveryLine}},
        .refuse = &refuse,
        // The generation's answer names the lines the server made: sent alone, not in a batch.
        .sync = {.pull = SyncedEntity::Pull{.phase = PullPhaseId::ContactsAccounts,
                                            .order = 60,
                                            .changeKey = QStringLiteral("payrolls"),
                                            .run = &hrpulls::payrolls},
                 .answerWrite = &payrollLinesAnswerWrite}};
}
