#pragma once

#include <QString>

#include <optional>

struct DocumentKind;
namespace numbersequence {
struct Column;
}

namespace db {
class Connection;
}

// Purchase orders as a document kind: draft → approved → received, draft or approved →
// cancelled, a draft deleted. Approval and receipt both go to the server's approval.
namespace purchaseorders {

inline const QString kindName = QStringLiteral("purchase_order");
inline const QString storePath = QStringLiteral("/purchase/order/store");
inline const QString approvePath = QStringLiteral("/purchase/order/approve");
inline const QString cancelPath = QStringLiteral("/purchase/order/cancel");
inline const QString listPath = QStringLiteral("/purchase/order/list");
inline const QString grnListPath = QStringLiteral("/purchase/grn/list");
// The path of one order; "{id}" is its server id.
inline const QString orderPath = QStringLiteral("/purchase/order/{id}");

inline const QString draft = QStringLiteral("draft");
inline const QString approved = QStringLiteral("approved");
inline const QString received = QStringLiteral("received");
inline const QString cancelled = QStringLiteral("cancelled");

// The green of an approval: its button, its question's confirm button and the success.
inline constexpr quint32 approvalColour = 0xFF22C55E;

// The invoicing state of an order a purchase invoice was made from (its server's
// "invoice_status"; "no" before).
inline const QString invoiced = QStringLiteral("invoiced");

inline const QString approveAction = QStringLiteral("approve");
inline const QString receiveAction = QStringLiteral("receive");
// The receipt a purchase invoice makes of an order it invoices before the goods came: the
// same step as a receipt, from the statuses an invoice takes.
inline const QString invoiceAction = QStringLiteral("invoice");
inline const QString cancelAction = QStringLiteral("cancel");
inline const QString deleteAction = QStringLiteral("delete");
inline const QString updateAction = QStringLiteral("update");

// "PO-" and one above the highest number after the first "PO-" of any stored number, at
// least four digits (PO-2024-0005 counts as 2024).
QString nextNumber(db::Connection &connection);
// Its numbers, a running sequence ("PO-0012").
const numbersequence::Column &numbers();

// Throws the refusal of `action` on an order of `status` (none: no such order).
[[noreturn]] void refuse(const QString &action, const std::optional<QString> &status);

// An order is invoiced once: from approved, sent or partial (the invoice receives it), or,
// received without an invoice, as it stands (its goods came already).
bool invoiceable(const QString &status, const QString &invoiceStatus);

DocumentKind kind();

} // namespace purchaseorders
