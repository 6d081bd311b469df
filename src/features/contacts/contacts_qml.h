#pragma once

#include "core/providers/statement_range.h"
#include "features/contacts/providers/contact_list_state.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

// The QML singletons of this folder, each the container's object (see "Wiring a feature"
// in docs/architecture.md).

// QML's ContactListState: the contact list every screen shares.
struct ContactListStateQml
{
    Q_GADGET
    QML_FOREIGN(ContactListState)
    QML_NAMED_ELEMENT(ContactListState)
    QML_SINGLETON

public:
    static ContactListState *create(QQmlEngine *, QJSEngine *);
};

// QML's ContactStatementRange: the contact statement's shared date range.
struct ContactStatementRangeQml
{
    Q_GADGET
    QML_FOREIGN(StatementRange)
    QML_NAMED_ELEMENT(ContactStatementRange)
    QML_SINGLETON

public:
    static StatementRange *create(QQmlEngine *, QJSEngine *);
};
