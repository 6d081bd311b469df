#pragma once

#include "core/providers/statement_range.h"
#include "features/accounts/providers/account_lists.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

// The QML singletons of this folder, each the container's object (see "Wiring a feature"
// in docs/architecture.md).

// QML's AccountLists: the chart's filter, its tree and search lists, the pickers' list.
struct AccountListsQml
{
    Q_GADGET
    QML_FOREIGN(AccountLists)
    QML_NAMED_ELEMENT(AccountLists)
    QML_SINGLETON

public:
    static AccountLists *create(QQmlEngine *, QJSEngine *);
};

// QML's AccountStatementRange: the account statement's shared date range.
struct AccountStatementRangeQml
{
    Q_GADGET
    QML_FOREIGN(StatementRange)
    QML_NAMED_ELEMENT(AccountStatementRange)
    QML_SINGLETON

public:
    static StatementRange *create(QQmlEngine *, QJSEngine *);
};
