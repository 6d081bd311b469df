#pragma once

#include "tenant_server/list_query.h"

#include <QList>
#include <QString>

#include <memory>
#include <nlohmann/json.hpp>

class FakeTenantServer;

// A list endpoint of the fake tenant: its items, answered as a `ListQuery` asks (pages,
// `updated_since`, members equal to the other query parameters such as `category_id`).
// Tests may change it between requests.
struct FakeListEndpoint
{
    QString listKey;
    ListShape shape = ListShape::Direct;
    bool withTotal = false; // adds "total": the number of matching items
    QList<nlohmann::ordered_json> items;

    nlohmann::ordered_json answerBody(const RecordedRequest &request) const;
};

// Serves `endpoint` for GET `path`; the returned endpoint stays live and editable.
std::shared_ptr<FakeListEndpoint> serveList(FakeTenantServer &server, const QString &path, FakeListEndpoint endpoint);

// Every list the catalogue pulls read, served together.
struct FakeCatalogue
{
    std::shared_ptr<FakeListEndpoint> roles;
    std::shared_ptr<FakeListEndpoint> currencies;
    std::shared_ptr<FakeListEndpoint> brands;
    std::shared_ptr<FakeListEndpoint> units;
    std::shared_ptr<FakeListEndpoint> conversions;
    std::shared_ptr<FakeListEndpoint> categories;
    std::shared_ptr<FakeListEndpoint> subcategories;
    std::shared_ptr<FakeListEndpoint> products;
    std::shared_ptr<FakeListEndpoint> contacts;
    std::shared_ptr<FakeListEndpoint> accounts;
    std::shared_ptr<FakeListEndpoint> salaries;
    std::shared_ptr<FakeListEndpoint> attendance;
    std::shared_ptr<FakeListEndpoint> assets;
    std::shared_ptr<FakeListEndpoint> subscriptionTypes;
    std::shared_ptr<FakeListEndpoint> subscriptions;
    std::shared_ptr<FakeListEndpoint> subscriptionInvoices;
    std::shared_ptr<FakeListEndpoint> orders;
    std::shared_ptr<FakeListEndpoint> refunds;
    std::shared_ptr<FakeListEndpoint> purchaseOrders;
    std::shared_ptr<FakeListEndpoint> goodsReceivedNotes;
    std::shared_ptr<FakeListEndpoint> stockTakes;
    std::shared_ptr<FakeListEndpoint> vouchers;
    std::shared_ptr<FakeListEndpoint> payrolls;
    std::shared_ptr<FakeListEndpoint> salesReturns;
    std::shared_ptr<FakeListEndpoint> purchaseReturns;
    std::shared_ptr<FakeListEndpoint> purchaseInvoices;
    std::shared_ptr<FakeListEndpoint> supplierPayments;

    // Empty lists on every endpoint.
    static FakeCatalogue serve(FakeTenantServer &server);
    // A small shop: two roles, two currencies, brands 1-2, units 1-2 with a conversion,
    // categories 1-2 (2 under 1) and `productCount` products with server ids from 1,
    // spread over those categories and brands; a subscription type 1 with subscription 1
    // (of contact 1) and its invoice 1.
    static FakeCatalogue seeded(FakeTenantServer &server, int productCount);
    // Adds the rest of a shop to the lists: customer 1, supplier 2 and employee 5 with a
    // salary, a day of attendance and a payroll of one line; accounts 1 (cash) and 2
    // (sales); a fixed asset; an order of product 1, a purchase order with its goods
    // received note, and a receipt voucher with its two lines.
    void seedDocuments();

    static nlohmann::ordered_json product(int serverId);
};
