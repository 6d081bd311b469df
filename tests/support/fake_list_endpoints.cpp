/*
 * Serves the lists of a fake shop and fills them with rows that refer to each other by id. serve
 * sets up a route for each list, seeded puts the master data and subscriptions on top of that, and
 * seedDocuments supplies contacts, accounts and documents. Each route shares its endpoint object
 * with the catalogue, so rows assigned here or by a test show in the next answer.
 */
#include "fake_list_endpoints.h"

#include "fake_tenant_server.h"

using Json = nlohmann::ordered_json;

namespace {

// A name in two languages. Other rows carry a plain string as their name, so the seeded lists hold
// both forms.
Json named(const char *en, const char *ar)
{
    return Json{{"en", en}, {"ar", ar}};
}

} // namespace

Json FakeListEndpoint::answerBody(const RecordedRequest &request) const
{
    ListQuery::Page page = ListQuery(request).page(items, withTotal);
    Json body = shapedList(shape, listKey.toStdString(), std::move(page.items));
    // Taken from page.matching rather than from the rows, so a page can carry fewer rows than the
    // total says. Only page.items was moved from above, so matching can still be read.
    if (withTotal)
        body["total"] = page.matching;
    return body;
}

std::shared_ptr<FakeListEndpoint> serveList(FakeTenantServer &server, const QString &path, FakeListEndpoint endpoint)
{
    // The route's lambda holds a second reference, so the endpoint lives on even if the caller
    // drops the returned pointer, and both see the same rows.
    auto served = std::make_shared<FakeListEndpoint>(std::move(endpoint));
    server.route("GET", path, [served](const RecordedRequest &request) {
        return FakeReply::json(200, served->answerBody(request));
    });
    return served;
}

FakeCatalogue FakeCatalogue::serve(FakeTenantServer &server)
{
    auto list = [&server](const char *path, const char *key, bool withTotal = false,
                          ListShape shape = ListShape::Direct) {
        return serveList(server, QString::fromLatin1(path),
                         FakeListEndpoint{QString::fromLatin1(key), shape, withTotal, {}});
    };
    // Designated initialisers must follow the order in which the struct declares its fields, so a
    // new list goes in the same place in both.
    return FakeCatalogue{
        .roles = list("/role/list", "role"),
        .currencies = list("/currency/list", "currencies"),
        .brands = list("/brand/list", "brands"),
        .units = list("/unit/list", "units"),
        .conversions = list("/unit/conversions", "conversions"),
        .categories = list("/category/list", "categories"),
        .subcategories = list("/sub/category/list", "subCategories"),
        .products = list("/product/list", "products", true),
        .contacts = list("/contacts", "contacts"),
        .accounts = list("/accounts", "accounts"),
        .salaries = list("/hr/salary/list", "salaries"),
        .attendance = list("/hr/attendance/list", "attendance"),
        .assets = list("/asset/list", "assets"),
        // Answered under "data", as the servers that offer them do.
        .subscriptionTypes = list("/subscriptions/types", "types", false, ListShape::DataList),
        .subscriptions = list("/subscriptions", "subscriptions", false, ListShape::DataList),
        .subscriptionInvoices = list("/subscriptions/invoices", "invoices", false, ListShape::DataList),
        .orders = list("/order/list", "orders", true),
        .refunds = list("/order/refund/list", "refunds", true),
        .purchaseOrders = list("/purchase/order/list", "purchase_orders", true),
        .goodsReceivedNotes = list("/purchase/grn/list", "grns"),
        .stockTakes = list("/stock-take/list", "stock_takes"),
        .vouchers = list("/vouchers", "vouchers", true, ListShape::DataObject),
        .payrolls = list("/hr/payroll/list", "payrolls"),
        .salesReturns = list("/sales-return/list", "sales_returns", true),
        .purchaseReturns = list("/purchase-return/list", "purchase_returns", true),
        .purchaseInvoices = list("/purchase/invoice/list", "invoices"),
        .supplierPayments = list("/purchase/payment/list", "payments"),
    };
}

FakeCatalogue FakeCatalogue::seeded(FakeTenantServer &server, int productCount)
{
    FakeCatalogue catalogue = serve(server);
    // One role has its modules as an array, the other as JSON text, so a reader of this list meets
    // both forms.
    catalogue.roles->items = {Json{{"id", 1}, {"name", "Admin"}, {"modules", Json::array({"pos", "products"})}},
                              Json{{"id", 2}, {"name", "Cashier"}, {"modules", "[\"pos\"]"}}};
    // The exchange rates differ in type: a number for the riyal, text for the dollar.
    catalogue.currencies->items = {Json{{"id", 1},
                                        {"currency_code", "SAR"},
                                        {"currency_symbol", "﷼"},
                                        {"name", named("Riyal", "ريال")},
                                        {"exchange_rate", 1}},
                                   Json{{"id", 2},
                                        {"currency_code", "USD"},
                                        {"currency_symbol", "$"},
                                        {"name", "Dollar"},
                                        {"exchange_rate", "3.75"}}};
    catalogue.brands->items = {Json{{"id", 1}, {"name", named("Acme", "أكمي")}}, Json{{"id", 2}, {"name", "Nova"}}};
    catalogue.units->items = {Json{{"id", 1}, {"name", "Piece"}, {"short_name", "pc"}},
                              Json{{"id", 2}, {"name", "Box"}, {"short_name", "box"}}};
    // Goes from unit 2, the box, to unit 1, the piece, with a factor of 12.
    catalogue.conversions->items = {Json{{"id", 1}, {"from_unit_id", 2}, {"to_unit_id", 1}, {"conversion_factor", 12}}};
    // Drinks has parent_id 0 and Tea sits under it by naming id 1. Tea is listed again below as a
    // subcategory with the same id 2, tied to its parent by category_id instead.
    catalogue.categories->items = {Json{{"id", 1}, {"name", named("Drinks", "مشروبات")}, {"parent_id", 0}},
                                   Json{{"id", 2}, {"name", "Tea"}, {"parent_id", 1}}};
    catalogue.subcategories->items = {Json{{"id", 2}, {"name", "Tea"}, {"category_id", 1}}};
    catalogue.subscriptionTypes->items = {Json{{"id", 1},
                                               {"name", named("Weekly delivery", "توصيل أسبوعي")},
                                               {"default_amount", 40},
                                               {"default_billing_cycle", "weekly"},
                                               {"is_active", true}}};
    // Has the amount and cycle of type 1 above; the next billing date is the start date plus seven
    // days. Contact 1 is not among the rows seeded here: seedDocuments supplies it.
    catalogue.subscriptions->items = {Json{{"id", 1},
                                           {"subscription_number", "SUB-0001"},
                                           {"subscription_type_id", 1},
                                           {"contact_id", 1},
                                           {"amount", 40},
                                           {"billing_cycle", "weekly"},
                                           {"start_date", "2026-11-01"},
                                           {"next_billing_date", "2026-11-08"},
                                           {"auto_renew", true}}};
    // Bills the first week of subscription 1: the billing date is its start and the due date its
    // next billing date.
    catalogue.subscriptionInvoices->items = {Json{{"id", 1},
                                                  {"invoice_number", "SINV-0001"},
                                                  {"subscription_id", 1},
                                                  {"billing_date", "2026-11-01"},
                                                  {"due_date", "2026-11-08"},
                                                  {"amount", 40}}};
    catalogue.products->items.reserve(productCount);
    // Ids run from 1 without gaps, so a count of 3 gives P1, P2 and P3, and a count of 0 leaves
    // the list empty.
    for (int id = 1; id <= productCount; ++id)
        catalogue.products->items.append(product(id));
    return catalogue;
}

// Assigns each list it fills, so rows a test put there before are replaced; call it first and edit
// after. The endpoints must already exist, from serve or seeded. The order, purchase order and
// goods received note name product 1, which seeded supplies when asked for at least one product.
// Refunds, returns, stock takes, purchase invoices and supplier payments are left as they were.
void FakeCatalogue::seedDocuments()
{
    contacts->items = {Json{{"id", 1}, {"name", "Amal"}, {"type", "customer"}, {"balance", 90}},
                       Json{{"id", 2}, {"name", "Supplies Co"}, {"type", "supplier"}},
                       Json{{"id", 5}, {"name", "Omar"}, {"type", "employee"}}};
    accounts->items = {Json{{"id", 1}, {"code", "1111"}, {"name", "Cash"}, {"type", "asset"}},
                       Json{{"id", 2}, {"code", "4100"}, {"name", "Sales"}, {"type", "revenue"}}};
    // admin_id 5 here, in the attendance and in the payroll line is the id of the employee contact
    // above.
    salaries->items = {Json{{"id", 1}, {"admin_id", 5}, {"basic_salary", 3000}}};
    attendance->items = {Json{{"id", 1}, {"admin_id", 5}, {"date", "2026-11-03"}, {"status", "present"}}};
    // The total equals the net salary of its one line, which is also the basic salary above.
    payrolls->items = {Json{{"id", 1},
                            {"month", 11},
                            {"year", 2026},
                            {"total_amount", 3000},
                            {"items", Json::array({Json{{"id", 1}, {"admin_id", 5}, {"net_salary", 3000}}})}}};
    assets->items = {Json{{"id", 1}, {"name", "Van"}, {"purchase_price", 20000}}};
    // The amount agrees with its line: 2 at 2.5 make 5. The line carries its own price; product 1
    // itself lists at 3.5.
    orders->items = {Json{{"id", 1},
                          {"order_amount", 5},
                          {"customer", Json{{"id", 1}}},
                          {"order_details", Json::array({Json{{"product_id", 1}, {"quantity", 2}, {"price", 2.5}}})}}};
    purchaseOrders->items = {Json{{"id", 1},
                                  {"supplier_id", 2},
                                  {"total", 10},
                                  {"items", Json::array({Json{{"product_id", 1}, {"quantity", 4}}})}}};
    // Receives purchase order 1 in full, 4 of 4, from the same supplier 2.
    goodsReceivedNotes->items = {Json{{"id", 1},
                                      {"purchase_order_id", 1},
                                      {"supplier_id", 2},
                                      {"items", Json::array({Json{{"product_id", 1}, {"quantity_received", 4}}})}}};
    // The two lines balance at the voucher's amount, 40 against 40. The first names its account by
    // account_id, the second by a nested account object with its own id and name.
    vouchers->items = {Json{
        {"id", 1},
        {"voucher_no", "RV-0001"},
        {"type", "RV"},
        {"contact_id", 1},
        {"amount", 40},
        {"items",
         Json::array({Json{{"account_id", 1}, {"debit", 40}},
                      Json{{"account", Json{{"id", 2}, {"name", named("Sales", "المبيعات")}}}, {"credit", 40}}})}}};
}

// Builds a product whose values follow from its id, so a test can work them out. Remainders spread
// them: id 8 sells at 2.5 + 1 = 3.5, has 10 + 3 = 13 in stock and falls in category and brand 1 +
// 0 = 1, while odd ids fall in 2. The purchase price is text where the selling price is a number.
Json FakeCatalogue::product(int serverId)
{
    return Json{
        {"id", serverId},
        {"name", named("Item", "صنف")},
        {"product_code", "P" + std::to_string(serverId)},
        {"selling_price", 2.5 + serverId % 7},
        {"purchase_price", "1.75"},
        {"quantity", 10 + serverId % 5},
        {"tax", 0},
        {"discount", 0},
        {"discount_type", "percent"},
        {"category", Json{{"id", 1 + serverId % 2}}},
        {"brand", Json{{"id", 1 + serverId % 2}}},
        {"item_type", "product"},
        {"reorder_level", 3},
        {"version", 1},
        {"updated_at", "2026-12-01T00:00:00.000Z"},
    };
}
