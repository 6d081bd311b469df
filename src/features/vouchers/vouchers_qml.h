#pragma once

#include "features/vouchers/providers/voucher_list_state.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

// The QML singletons of this folder, each the container's object (see "Wiring a feature"
// in docs/architecture.md).

// QML's VoucherListState: the voucher list's search, filters and list.
struct VoucherListStateQml
{
    Q_GADGET
    QML_FOREIGN(VoucherListState)
    QML_NAMED_ELEMENT(VoucherListState)
    QML_SINGLETON

public:
    static VoucherListState *create(QQmlEngine *, QJSEngine *);
};
