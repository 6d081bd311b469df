/*
 * Gives dashboard tests a database they can fill one row at a time before asking the repository
 * for figures. Each helper builds a companion with the required columns, sets the optional ones,
 * and waits for the insert, so a row is stored when the call returns. Database, repository and
 * clock all come from the one test scope, so rows written here are what the repository reads.
 * Times are best built with todayAt(), which follows the test clock.
 */
#pragma once

#include "core/db/database.h"
#include "core/db/tables/contacts_table.h"
#include "core/db/tables/orders_table.h"
#include "core/db/tables/products_table.h"
#include "core/db/tables/returns_table.h"
#include "features/dashboard/dashboard_module.h"
#include "features/dashboard/data/dashboard_repository.h"
#include "support/test_environment.h"
#include "support/test_scope.h"
#include "support/wait_for_task.h"

#include <QTest>

// A test container (Sunday 2026-12-13 14:05 UTC, the test time zone) with helpers that write
// orders, lines, products, customers and sales returns straight into the tables.
struct DashboardFixture
{
    TestScope test;

    AppScope &scope() { return test.scope(); }
    AppDatabase &db() { return scope().appDatabase(); }
    DashboardRepository &repository() { return scope().module<DashboardModule>().repository(); }
    QDateTime now() { return test.clock().now(); }
    // Today's local midnight plus a number of hours (negative: days before).
    QDateTime todayAt(double hours)
    {
        // Fractions and negatives work: 1.5 adds 5400 seconds and gives 01:30, -24 gives
        // yesterday's midnight. The midnight is built in UTC, so it is the local one only while
        // the test zone is UTC.
        return QDateTime(now().date(), QTime(0, 0), Qt::UTC).addSecs(qint64(hours * 3600));
    }

    void order(const QString &id, double amount, const QDateTime &at,
               const QString &status = QStringLiteral("completed"))
    {
        OrdersCompanion row = OrdersCompanion::insert({.id = id, .orderAmount = amount});
        row.orderStatus = status;
        row.createdAt = at;
        waitForTask(db().into(OrdersTable::instance()).insert(row));
    }

    void line(const QString &orderId, const QString &productId, double quantity, double price, double tax = 0,
              double discount = 0)
    {
        // The counter is static, so line ids stay unique across fixtures in one run; a test should
        // not expect a particular id.
        static int next = 0;
        OrderItemsCompanion row = OrderItemsCompanion::insert({.id = QStringLiteral("line-%1").arg(++next),
                                                               .orderId = orderId,
                                                               .productId = productId,
                                                               .productName = productId,
                                                               .quantity = quantity,
                                                               .price = price});
        row.tax = tax;
        row.discount = discount;
        waitForTask(db().into(OrderItemsTable::instance()).insert(row));
    }

    // Without an expiry or Arabic name the column is left unset on the row, not written as an
    // empty value.
    void product(const QString &id, double quantity, bool active = true, std::optional<QDateTime> expiry = {},
                 std::optional<QString> nameAr = {})
    {
        // The name differs from the id, "Product p1" for "p1", whereas line() stores the bare
        // product id as its product name.
        ProductsCompanion row =
            ProductsCompanion::insert({.id = id, .name = QStringLiteral("Product ") + id, .sellingPrice = 1});
        row.quantity = quantity;
        row.active = active;
        if (expiry)
            row.expiryDate = *expiry;
        if (nameAr)
            row.nameAr = *nameAr;
        waitForTask(db().into(ProductsTable::instance()).insert(row));
    }

    void contact(const QString &id, bool customer)
    {
        ContactsCompanion row = ContactsCompanion::insert({.id = id, .name = id});
        row.isCustomer = customer;
        waitForTask(db().into(ContactsTable::instance()).insert(row));
    }

    void salesReturn(const QString &id, const QString &status, double amount, const QDateTime &returnDate,
                     std::optional<QDateTime> createdAt = {})
    {
        SalesReturnsCompanion row =
            SalesReturnsCompanion::insert({.id = id, .returnNumber = id, .returnDate = returnDate});
        row.status = status;
        row.totalAmount = amount;
        // Created at the return date unless told otherwise; giving both lets a test tell which of
        // the two dates a figure goes by.
        row.createdAt = createdAt.value_or(returnDate);
        waitForTask(db().into(SalesReturnsTable::instance()).insert(row));
    }
};
