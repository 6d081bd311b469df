#pragma once

#include "core/providers/searched_list.h"

// The customer picker's list (_customerSearchProvider): the customers whose name, phone or
// e-mail holds the search text as typed (every customer for none), by name, following the
// contacts table, without the shop's default cash customer (the picker's walk-in choice
// stands for it). Each picker has its own, starting with no search.
class CustomerSearch : public SearchedList
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit CustomerSearch(QObject *parent = nullptr);
};
