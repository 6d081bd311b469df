#pragma once

#include <QString>

struct DocumentKind;

// The refund as a document kind: an order row of its own with its lines (status
// "refunded"), created once and never changed (POST "/order/refund", left to the push), and
// the refund pull. Its answer gives it the server's id. It names the sold order by that
// order's server id, so the server finds the sale (and the unit each line was sold in); it
// waits while the sale has none. Refunds made on other devices come with the sales, after
// them.
namespace refundkind {

inline const QString name = QStringLiteral("refund");
inline const QString endpoint = QStringLiteral("/order/refund");

DocumentKind make();

} // namespace refundkind
