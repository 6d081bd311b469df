/*
 * Builds the tenant API's addresses as plain strings. The paths start with "/" and carry no host,
 * because the client puts its base address, as made by tenantBase(), in front of them. Each path
 * with an id goes through withId(), so the encoding is done in one place.
 */
#include "core/api/endpoints.h"

#include <QUrl>

QString Endpoints::tenantBase(const QString &tenantDomain)
{
    return QStringLiteral("https://") + tenantDomain + QStringLiteral("/api/v1");
}

QString Endpoints::withId(QStringView collection, const QString &id, QStringView action)
{
    // One arg() call fills all three places in a single pass. Chained calls would take the "%2" of
    // an encoded "/" for a placeholder: the id "a/b" must give "/accounts/a%2Fb/statement".
    return QStringLiteral("/%1/%2/%3").arg(collection, QString::fromLatin1(QUrl::toPercentEncoding(id)), action);
}

QString Endpoints::accountStatement(const QString &accountId)
{
    return withId(u"accounts", accountId, u"statement");
}

QString Endpoints::contactStatement(const QString &contactId)
{
    return withId(u"contacts", contactId, u"statement");
}

QString Endpoints::salesReturnApprove(const QString &returnId)
{
    return withId(u"sales-returns", returnId, u"approve");
}

QString Endpoints::salesReturnReverse(const QString &returnId)
{
    return withId(u"sales-returns", returnId, u"reverse");
}

QString Endpoints::purchaseReturnApprove(const QString &returnId)
{
    return withId(u"purchase-returns", returnId, u"approve");
}

QString Endpoints::purchaseReturnReverse(const QString &returnId)
{
    return withId(u"purchase-returns", returnId, u"reverse");
}

QString Endpoints::soldGoodsLine(const QString &lineId)
{
    // Drops the leading "/", which withId() adds again.
    return withId(QStringView(soldGoodsReport).mid(1), lineId, u"line");
}

QString Endpoints::purchasedGoodsLine(const QString &lineId)
{
    return withId(QStringView(purchasedGoodsReport).mid(1), lineId, u"line");
}
