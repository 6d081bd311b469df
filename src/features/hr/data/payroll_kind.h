#pragma once

#include "core/documents/document_kind.h"

// The monthly payroll as a kind of document: the payrolls table and its lines, numbered by
// its period ("PAY-2025-03"), generated as a draft, approved, then paid all at once (every
// line with it). Queued for the push, never sent at once; the generation's answer gives the
// lines their server ids (payroll_sync.h).
namespace payrollkind {

inline const QString entityType = QStringLiteral("payroll");
inline const QString draft = QStringLiteral("draft");
inline const QString approved = QStringLiteral("approved");
inline const QString paid = QStringLiteral("paid");
inline const QString pending = QStringLiteral("pending");

// Where the server lists its payrolls (each with its lines); a payroll's approval is under it.
inline const QString listPath = QStringLiteral("/hr/payroll/list");
// Where a line, or all of a payroll, is paid.
inline const QString payPath = QStringLiteral("/hr/payroll/pay");

inline const QString approveAction = QStringLiteral("approve");
inline const QString payAllAction = QStringLiteral("pay_all");

DocumentKind kind();

} // namespace payrollkind
