#pragma once

#include <QString>

// Builders of the tenant API's base address and of the paths that carry an id. An id is
// percent-encoded, so a "/" or "?" inside it stays part of that one path segment.
class Endpoints
{
public:
    // The signed-in user's profile, read at sign-in and at the start of every full pull.
    static inline const QString profile = QStringLiteral("/profile");

    static QString tenantBase(const QString &tenantDomain);

    static QString accountStatement(const QString &accountId);
    static QString contactStatement(const QString &contactId);
    static QString salesReturnApprove(const QString &returnId);
    static QString salesReturnReverse(const QString &returnId);
    static QString purchaseReturnApprove(const QString &returnId);
    static QString purchaseReturnReverse(const QString &returnId);

    // The tenant's server-side reports, and the one line of a sold or purchased goods report
    // that a PATCH corrects.
    static inline const QString soldGoodsReport = QStringLiteral("/report/sold-goods");
    static inline const QString purchasedGoodsReport = QStringLiteral("/report/purchased-goods");
    static inline const QString salesPerformanceReport = QStringLiteral("/report/sales-performance");
    static inline const QString inventoryReport = QStringLiteral("/report/inventory");
    static QString soldGoodsLine(const QString &lineId);
    static QString purchasedGoodsLine(const QString &lineId);

private:
    static QString withId(QStringView collection, const QString &id, QStringView action);
};
