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
    // and its customer's name (the screen's language's); none when there is no such order.
    QCoro::Task<std::optional<ReceiptData>> receiptOfOrder(QString orderId, bool rightToLeft);
    static std::optional<ReceiptData> receiptOfOrder(db::Connection &connection, const QString &orderId,
                                                     bool rightToLeft);

private:
    AppDatabase &m_database;
};
