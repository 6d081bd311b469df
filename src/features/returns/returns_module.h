#pragma once

#include <QString>

#include <memory>
#include <utility>

class AppScope;
class ReturnRepository;
class ReturnFilters;
class ReturnItemsList;

// The returns feature's objects in the container, each made at first use.
class ReturnsModule
{
public:
    explicit ReturnsModule(AppScope &scope);
    ~ReturnsModule();

    ReturnRepository &repository();
    // The list screens' status filters, kept for the run.
    ReturnFilters &filters();
    // Lines handed to the next sales return form (an order's, from the order list): filled
    // with ReturnItemsList::add() just before that form opens, which takes them.
    ReturnItemsList &handedLines();
    // The order those lines come from, for the return to name (empty: none); taken with them.
    void setHandedOrder(const QString &orderId) { m_handedOrder = orderId; }
    QString takeHandedOrder() { return std::exchange(m_handedOrder, QString()); }

private:
    AppScope &m_scope;
    std::unique_ptr<ReturnRepository> m_repository;
    std::unique_ptr<ReturnFilters> m_filters;
    std::unique_ptr<ReturnItemsList> m_handedLines;
    QString m_handedOrder;
};
