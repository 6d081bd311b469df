#pragma once

#include <QList>
#include <QString>

// Which vouchers count in a balance or a report: the approved ones, those the server calls
// posted, and the reversed ones, which count beside their approved reversal (the reversal's
// lines turn the original's round, so the pair nets to nothing; counting only the approved
// would leave the reversal alone, minus the original). Drafts never count. The reports, the
// statements, the supplier dues, the aging, a contact's balance and the ledger's day sums
// (ledgerdaysums) all count these.
namespace countedvouchers {

const QList<QString> &statuses();

// The same statuses as an SQL list for `status IN (...)`: "'approved', 'posted', ...".
const QString &sqlList();

} // namespace countedvouchers
