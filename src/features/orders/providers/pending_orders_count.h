#pragma once

#include <QtGlobal>

#include <memory>

class AppDatabase;

namespace db {
template <typename T> class Watch;
}

// The live number of orders whose status is "pending" (pendingOrdersCountProvider): it
// runs again after every write of the orders table, whoever made it.
std::unique_ptr<db::Watch<qint64>> watchPendingOrdersCount(AppDatabase &database);
