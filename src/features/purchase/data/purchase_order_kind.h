#pragma once

#include <QString>

#include <optional>

struct DocumentKind;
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

inline const QString approveAction = QStringLiteral("approve");
inline const QString receiveAction = QStringLiteral("receive");
inline const QString cancelAction = QStringLiteral("cancel");
inline const QString deleteAction = QStringLiteral("delete");
inline const QString updateAction = QStringLiteral("update");

// "PO-" and one above the highest number after the first "PO-" of any stored number, at
// least four digits (PO-2024-0005 counts as 2024).
QString nextNumber(db::Connection &connection);

// Throws the refusal of `action` on an order of `status` (none: no such order).
[[noreturn]] void refuse(const QString &action, const std::optional<QString> &status);

DocumentKind kind();

} // namespace purchaseorders
