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

private:
    static QString withId(QStringView collection, const QString &id, QStringView action);
};
