#pragma once

#include "features/receipts/data/receipt_data.h"

#include <qcoro/qcorotask.h>

#include <optional>

class AppDatabase;

namespace db {
class Connection;
}

// Reads stored orders as receipts, for a receipt printed again.
class ReceiptRepository
{
public:
    explicit ReceiptRepository(AppDatabase &database) : m_database(database) { }

    // The receipt of the order with this local id: its lines in the order they were written
    // and its customer's name; none when there is no such order.
    QCoro::Task<std::optional<ReceiptData>> receiptOfOrder(QString orderId);
    static std::optional<ReceiptData> receiptOfOrder(db::Connection &connection, const QString &orderId);

private:
    AppDatabase &m_database;
};
