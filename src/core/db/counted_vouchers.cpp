/*
 * Holds the voucher statuses in one list and builds the SQL text from it on first use, so both
 * forms always agree.
 */
#include "core/db/counted_vouchers.h"

#include <QStringList>

const QList<QString> &countedvouchers::statuses()
{
    static const QList<QString> statuses{QStringLiteral("approved"), QStringLiteral("posted"),
                                         QStringLiteral("reversed")};
    return statuses;
}

const QString &countedvouchers::sqlList()
{
    static const QString list = [] {
        QStringList quoted;
        // Quotes are added without escaping, so a status must not contain an apostrophe.
        for (const QString &status : statuses())
            quoted.append(QLatin1Char('\'') + status + QLatin1Char('\''));
        return quoted.join(QStringLiteral(", "));
    }();
    return list;
}
