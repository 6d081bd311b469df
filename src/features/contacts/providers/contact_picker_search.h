#pragma once

#include "core/providers/searched_list.h"

// The contact picker's list (quick vouchers, returns, the purchase's supplier): the contacts
// of one kind ("customer" or "supplier", set before the list is first read) whose name, phone
// or e-mail holds the search text (every one for none), by name, following the contacts
// table. Each picker sheet has its own, starting with no search.
class ContactPickerSearch : public SearchedList
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString kind MEMBER m_kind NOTIFY kindChanged)

public:
    explicit ContactPickerSearch(QObject *parent = nullptr);

Q_SIGNALS:
    void kindChanged();

private:
    QString m_kind;
};
