#pragma once

#include "core/providers/searched_list.h"

#include <QVariantMap>

// The account picker of the voucher entry screens: the active accounts that may receive
// postings (no heading account) whose name, Arabic name or code holds the query, by code
// and name, following the accounts table. Each picker sheet has its own, starting with no
// query; the rows show what rowOf() gives.
class AccountPickerList : public SearchedList
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit AccountPickerList(QObject *parent = nullptr);

    // What a row shows and a pick hands on: {"displayName" (the Arabic name right to left
    // when it has one, else the name), "avatar" (the code cut to its first three
    // characters), "subtitle" (the code and the type in the active language, "1101 -
    // Asset"), "colour" (the type's)}.
    Q_INVOKABLE static QVariantMap rowOf(const QString &name, const QVariant &nameAr, const QString &code,
                                         const QString &type, bool rightToLeft);
};
