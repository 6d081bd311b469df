#pragma once

#include "support/test_scope.h"

class AppDatabase;

// The stock of the product with id `product`, as stored.
double storedStock(AppDatabase &db, const QString &product);

// A test's container whose app database a fixture fills and reads back by plain SQL: the
// base of the screen tests' shops. Offline: no tenant address is stored, so a save that
// sends at once would go to the service's own domain; offline it stays queued and the test
// never waits on a network (a test that sends reports a connection itself).
struct ShopDatabase
{
    explicit ShopDatabase(TestScopeOptions options = {});

    // Runs `statement` and waits for it.
    void sql(const QString &statement);
    double stock(const QString &product) { return storedStock(db, product); }

    TestScope test;
    AppScope &scope = test.scope();
    AppDatabase &db = scope.appDatabase();
};
