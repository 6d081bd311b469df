/*
 * Turns constant seed tables into JSON records and inserts them into a store, using the ids that
 * insert returns to link later records to earlier ones. That fixes the order in fill: categories,
 * brands and units come before the products, contacts before their statement lines, and the chart
 * of accounts after both products and contacts, because it reads them back from the store to work
 * out its opening balances. addOpenDocuments also looks up products and contacts, so it runs after
 * fill. Attendance and the draft documents take their month from the store's stamp, while other
 * dates are fixed in the tables.
 */
#include "tenant_server/demo_shop.h"

#include "tenant_server/tenant_store.h"

#include "core/utils/money.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

using Json = nlohmann::ordered_json;

namespace {
// One text in both languages. The pointers refer to string literals, so nothing owns or frees them
// and the seed tables can be constant.
struct Name
{
    const char *en;
    const char *ar;
};

Json named(const Name &name)
{
    return Json{{"en", name.en}, {"ar", name.ar}};
}

// The array sizes are part of the product arithmetic: addProducts finds a subcategory id at
// category * 3 + good % 3, so a different number of subcategories needs a change there too.
struct CategorySeed
{
    Name name;
    std::array<Name, 3> subcategories;
    std::array<Name, 4> goods; // what the products of this category are
};

// The order matters, because beverageCategory and pantryCategory are positions in this table.
// Adding or moving an entry also changes the name, category and unit that addProducts gives to a
// product index.
const CategorySeed categories[] = {
    {{"Beverages", "مشروبات"},
     {{{"Tea", "شاي"}, {"Coffee", "قهوة"}, {"Juice", "عصير"}}},
     {{{"Green Tea", "شاي أخضر"},
       {"Arabic Coffee", "قهوة عربية"},
       {"Orange Juice", "عصير برتقال"},
       {"Mineral Water", "مياه معدنية"}}}},
    {{"Bakery", "مخبوزات"},
     {{{"Bread", "خبز"}, {"Cakes", "كعك"}, {"Biscuits", "بسكويت"}}},
     {{{"Pita Bread", "خبز عربي"},
       {"Date Cake", "كعك بالتمر"},
       {"Butter Biscuits", "بسكويت بالزبدة"},
       {"Croissant", "كرواسون"}}}},
    {{"Dairy", "ألبان"},
     {{{"Milk", "حليب"}, {"Cheese", "أجبان"}, {"Yogurt", "لبن"}}},
     {{{"Fresh Milk", "حليب طازج"}, {"White Cheese", "جبنة بيضاء"}, {"Labneh", "لبنة"}, {"Yogurt", "لبن زبادي"}}}},
    {{"Pantry", "مؤن"},
     {{{"Rice", "أرز"}, {"Oil", "زيوت"}, {"Spices", "بهارات"}}},
     {{{"Basmati Rice", "أرز بسمتي"}, {"Olive Oil", "زيت زيتون"}, {"Cumin", "كمون"}, {"Lentils", "عدس"}}}},
    {{"Cleaning", "منظفات"},
     {{{"Laundry", "غسيل"}, {"Dishwashing", "جلي"}, {"Surfaces", "أسطح"}}},
     {{{"Washing Powder", "مسحوق غسيل"},
       {"Dish Soap", "سائل جلي"},
       {"Glass Cleaner", "منظف زجاج"},
       {"Bleach", "مبيض"}}}},
    {{"Personal Care", "عناية شخصية"},
     {{{"Hair", "شعر"}, {"Skin", "بشرة"}, {"Oral Care", "عناية بالفم"}}},
     {{{"Shampoo", "شامبو"}, {"Hand Cream", "كريم يدين"}, {"Toothpaste", "معجون أسنان"}, {"Soap Bar", "صابون"}}}},
};

// Each variant is combined with each good of each category, so the length of this table sets how
// many products are made before names need a series number.
const Name variants[] = {
    {"Small", "صغير"},     {"Medium", "وسط"}, {"Large", "كبير"},    {"Family Pack", "عبوة عائلية"},
    {"Classic", "كلاسيك"}, {"Light", "لايت"}, {"Premium", "ممتاز"},
};

const Name brands[] = {
    {"Nakheel", "نخيل"},  {"Al Waha", "الواحة"}, {"Sahra", "صحراء"}, {"Marjan", "مرجان"},
    {"Zaitoon", "زيتون"}, {"Barakah", "بركة"},   {"Noor", "نور"},    {"Rawabi", "روابي"},
};

struct UnitSeed
{
    Name name;
    const char *shortName;
};

// Conversions and the constants piece and kilogram refer to these by position, so new units belong
// at the end.
const UnitSeed units[] = {
    {{"Piece", "قطعة"}, "pc"}, {{"Box", "علبة"}, "box"}, {{"Kilogram", "كيلوغرام"}, "kg"},
    {{"Gram", "غرام"}, "g"},   {{"Litre", "لتر"}, "l"},  {{"Dozen", "دزينة"}, "dz"},
};

// One `to` unit holds `factor` of the `from` unit: a box holds 12 pieces.
struct ConversionSeed
{
    int from; // index in units
    int to;
    double factor;
};

// As positions in units these read: a box holds 12 pieces, a kilogram holds 1000 grams and a dozen
// holds 12 pieces.
const ConversionSeed conversions[] = {{0, 1, 12}, {3, 2, 1000}, {0, 5, 12}};

// Bit flags, so one contact can hold several kinds: customer | supplier is 3, and fill tests each
// bit on its own to set the three is_ fields.
enum ContactKind : unsigned { customer = 1, supplier = 2, employee = 4 };

struct ContactSeed
{
    Name name;
    const char *phone;
    unsigned kinds;
};

// The first is the shop's cash customer.
const ContactSeed contacts[] = {
    {{"Walk-in Customer", "عميل نقدي"}, "0500000001", customer},
    {{"Sara Al-Amin", "سارة الأمين"}, "0500000002", customer},
    {{"Omar Haddad", "عمر حداد"}, "0500000003", customer | supplier},
    {{"Gulf Foods Trading", "الخليج لتجارة الأغذية"}, "0110000001", supplier},
    {{"Sunrise Supplies", "مؤسسة الشروق للتوريد"}, "0110000002", supplier},
}; // the employees come with their salaries (addEmployees)

// What the server's statements tell of a contact (its index in contacts): one line each.
struct StatementSeed
{
    int contact;
    const char *date;
    const char *voucherNumber;
    const char *type;
    const char *description;
    double debit;
    double credit;
};

// fill uses these twice, for the contacts' balances and for the stored statement lines, so the two
// agree. The 900.0 credit is also the total of invoice PI-0001 in addOpenDocuments; change them
// together.
const StatementSeed statementLines[] = {
    {1, "2026-11-02T10:00:00", "RV-0001", "SALE", "Credit sale", 240.0, 0.0},
    {1, "2026-11-09T12:30:00", "RV-0002", "RV", "Payment received", 0.0, 150.0},
    {3, "2026-11-04T09:00:00", "PV-0001", "JV", "Purchase invoice", 0.0, 900.0},
    {3, "2026-11-20T16:00:00", "PV-0002", "PV", "Payment to supplier", 500.0, 0.0},
};

// The product is a position in the short list of ids that addOpenDocuments collects, from 0 to 5,
// and not a product id.
struct InvoiceLineSeed
{
    int product; // its index among the products
    double quantity;
    double unitPrice;
};

// The contact of that English name.
qint64 contactNamed(const TenantStore &store, const char *name)
{
    for (const auto &[id, contact] : store.items(QStringLiteral("contacts"))) {
        // A contact without an English name compares as null and so matches nothing. The first
        // match wins, and 0 is returned when there is none.
        if (contact.value("name_en", Json()) == name)
            return id;
    }
    return 0;
}
} // namespace

namespace DemoShop {
// Needs a store that already holds the products and contacts of fill, since it finds them by
// position and by English name. Each call inserts the documents again.
void addOpenDocuments(TenantStore &store)
{
    // The first six products in the store's own order; the documents below refer to them by
    // position.
    std::vector<qint64> productIds;
    for (const auto &[id, product] : store.items(QStringLiteral("products"))) {
        if (productIds.size() == 6)
            break;
        productIds.push_back(id);
    }
    // With fewer than six products nothing is inserted at all, because the lines below reach up to
    // position 5.
    if (productIds.size() < 6)
        return;
    // The month comes from the store's stamp and not from the system clock. Only its first day is
    // used: any stamp in December 2026 gives 2026-12-01.
    const QDate today = QDateTime::fromString(store.stamp(), Qt::ISODateWithMs).date();
    const std::string thisMonth = QDate(today.year(), today.month(), 1).toString(Qt::ISODate).toStdString();
    // Builds one purchase invoice and sums its total from the same lines that it stores, so the
    // total can't drift from the items. The draft below comes to 24 * 3.5 + 12 * 7.25 + 5 * 18 =
    // 84 + 87 + 90 = 261.
    const auto invoice = [&](const char *number, const char *supplier, const std::string &date, const char *status,
                             std::initializer_list<InvoiceLineSeed> lines) {
        Json items = Json::array();
        Money total;
        for (const InvoiceLineSeed &line : lines) {
            items.push_back({{"product_id", productIds[size_t(line.product)]},
                             {"quantity", line.quantity},
                             {"unit_price", line.unitPrice}});
            total += Money::fromDouble(line.quantity * line.unitPrice);
        }
        store.insert(QStringLiteral("purchase_invoices"),
                     Json{{"invoice_number", number},
                          {"supplier_id", contactNamed(store, supplier)},
                          {"date", date + "T09:00:00"},
                          {"status", status},
                          {"items", items},
                          {"total_amount", total.toDouble()}});
    };
    // 60 * 10 + 30 * 10 = 900, dated the same day as the supplier's 900.0 credit in
    // statementLines. The date is fixed for that reason, unlike the draft's.
    invoice("PI-0001", "Gulf Foods Trading", "2026-11-04", "approved", {{0, 60, 10.0}, {1, 30, 10.0}});
    invoice("PI-0002", "Sunrise Supplies", thisMonth, "draft", {{2, 24, 3.5}, {3, 12, 7.25}, {4, 5, 18.0}});
    // The amount is written out and not computed: 2 * 12.5 + 3 * 4.75 = 25 + 14.25 = 39.25. A
    // change to the cart needs the same change to order_amount.
    store.insert(QStringLiteral("orders"),
                 Json{{"user_id", contactNamed(store, "Sara Al-Amin")},
                      {"source", "phone"},
                      {"order_status", "pending"},
                      {"created_at", thisMonth + "T11:30:00.000Z"},
                      {"cart",
                       Json::array({{{"id", productIds[5]}, {"quantity", 2}, {"price", 12.5}},
                                    {{"id", productIds[2]}, {"quantity", 3}, {"price", 4.75}}})},
                      {"order_amount", 39.25}});
}
} // namespace DemoShop

namespace {

// HR: the shop's employees, each with a salary and a month of attendance.
struct EmployeeSeed
{
    Name name;
    const char *phone;
    double baseSalary;
    double allowances;
    double deductions;
};

// The position in this table goes into attendanceStatus, so reordering the employees changes who
// was absent or late on which day.
const EmployeeSeed employees[] = {
    {{"Khalid Mansour", "خالد منصور"}, "0550000001", 4500, 500, 150},
    {{"Layla Nasser", "ليلى ناصر"}, "0550000002", 3800, 300, 100},
    {{"Yusuf Karim", "يوسف كريم"}, "0550000003", 3200, 200, 0},
};

// The status of an employee's working day: mostly present, now and then late, absent, on
// leave or there for half the day, differently for each employee.
const char *attendanceStatus(int employee, int day)
{
    // 7 and 23 share no factor, so over 23 days in a row each remainder comes up once, and the
    // employee term shifts the pattern. Employee 0 is absent on the 23rd (161 % 23 = 0) and late
    // on the 4th (28 % 23 = 5), while employee 1 is absent on the 16th (115 % 23 = 0). The result
    // depends on nothing else, so it is the same on every run.
    switch ((day * 7 + employee * 3) % 23) {
    case 0:
        return "absent";
    case 5:
    case 17:
        return "late";
    case 11:
        return "leave";
    case 20:
        return "half_day";
    default:
        return "present";
    }
}

// The shop's customer subscriptions: a weekly water delivery and a monthly maintenance
// plan, one subscription to each for the second customer, each with one invoice.
void addSubscriptions(TenantStore &store, qint64 customer)
{
    // The start and next dates serve twice: they are the subscription's start and next billing
    // date, and also the billing and due date of its one invoice.
    struct SubscriptionSeed
    {
        Name name;
        const char *cycle;
        double amount;
        const char *number;
        const char *start;
        const char *next;
        const char *invoiceStatus;
    };
    static constexpr SubscriptionSeed seeds[] = {
        {{"Water delivery", "توصيل المياه"}, "weekly", 45, "SUB-0001", "2026-11-02", "2026-11-09", "paid"},
        {{"Maintenance plan", "خطة الصيانة"}, "monthly", 150, "SUB-0002", "2026-10-15", "2026-11-15", "pending"},
    };
    int position = 0;
    for (const SubscriptionSeed &seed : seeds) {
        // The three inserts form a chain: the subscription needs the id of its type, and the
        // invoice needs the id of the subscription.
        const qint64 type = store.insert(QStringLiteral("subscription_types"),
                                         Json{{"name", named(seed.name)},
                                              {"default_amount", seed.amount},
                                              {"default_billing_cycle", seed.cycle},
                                              {"is_active", true},
                                              {"sort_order", ++position}});
        // The totals reflect the single invoice inserted below. The weekly plan's is paid, so 45
        // is billed and 45 paid; the monthly one is pending, so 150 is billed and 0 paid. The
        // status is wrapped in a std::string because comparing two char pointers would compare
        // addresses.
        const qint64 subscription =
            store.insert(QStringLiteral("customer_subscriptions"),
                         Json{{"subscription_number", seed.number},
                              {"subscription_type_id", type},
                              {"contact_id", customer},
                              {"amount", seed.amount},
                              {"billing_cycle", seed.cycle},
                              {"start_date", seed.start},
                              {"next_billing_date", seed.next},
                              {"status", "active"},
                              {"auto_renew", true},
                              {"total_billed", seed.amount},
                              {"total_paid", std::string(seed.invoiceStatus) == "paid" ? seed.amount : 0.0}});
        // The number is built from the subscription's own, giving INV-SUB-0001 for the first.
        store.insert(QStringLiteral("subscription_invoices"),
                     Json{{"invoice_number", std::string("INV-") + seed.number},
                          {"subscription_id", subscription},
                          {"billing_date", seed.start},
                          {"due_date", seed.next},
                          {"amount", seed.amount},
                          {"status", seed.invoiceStatus}});
    }
}

// A few fixed assets of the shop, one of each depreciation state.
void addFixedAssets(TenantStore &store)
{
    // The accumulated depreciation is a fixed figure that isn't recomputed from the dates, so it
    // has to fit the price, salvage value and months given beside it.
    struct AssetSeed
    {
        Name name;
        const char *code;
        const char *purchaseDate;
        double price;
        double salvage;
        int months;
        const char *method;
        double accumulated;
        const char *status;
        const char *location;
    };
    // Accumulated depreciation stays within price less salvage value. The van loses (85000 -
    // 15000) / 60 a month, so 38500 is 33 months' worth; the shelving loses 12000 / 120 = 100 a
    // month, so 2300 is 23 months' worth. The last two have reached their limit, 4800 - 300 = 4500
    // and 6000 - 500 = 5500.
    static constexpr AssetSeed assets[] = {
        {{"Delivery Van", "شاحنة توصيل"},
         "FA-001",
         "2023-03-01",
         85000,
         15000,
         60,
         "straight_line",
         38500,
         "active",
         "Main branch"},
        {{"Shop Shelving", "أرفف المحل"},
         "FA-002",
         "2024-01-15",
         12000,
         0,
         120,
         "straight_line",
         2300,
         "active",
         "Sales floor"},
        {{"Point of Sale Terminal", "جهاز نقاط البيع"},
         "FA-003",
         "2021-06-10",
         4800,
         300,
         36,
         "declining_balance",
         4500,
         "fully_depreciated",
         "Checkout"},
        {{"Old Refrigerator", "ثلاجة قديمة"},
         "FA-004",
         "2019-09-01",
         6000,
         500,
         60,
         "straight_line",
         5500,
         "disposed",
         "Storeroom"},
    };
    // The current value is derived here from price less accumulated depreciation: 85000 - 38500 =
    // 46500 for the van, and exactly the salvage value for the two assets that are written down in
    // full.
    for (const AssetSeed &asset : assets) {
        store.insert(QStringLiteral("fixed_assets"),
                     Json{{"name", named(asset.name)},
                          {"asset_code", asset.code},
                          {"purchase_date", asset.purchaseDate},
                          {"purchase_price", asset.price},
                          {"salvage_value", asset.salvage},
                          {"useful_life_months", asset.months},
                          {"depreciation_method", asset.method},
                          {"current_value", asset.price - asset.accumulated},
                          {"accumulated_depreciation", asset.accumulated},
                          {"status", asset.status},
                          {"location", asset.location}});
    }
}

// The employees, their salaries and their attendance of the month before the store's
// current date, working days Sunday to Thursday.
void addEmployees(TenantStore &store)
{
    const QDate today = QDateTime::fromString(store.stamp(), Qt::ISODateWithMs).date();
    // Going to the 1st before stepping back avoids trouble with months of different lengths, and a
    // January stamp gives the 1st of December of the year before.
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-1);
    for (int index = 0; index < int(std::size(employees)); ++index) {
        const EmployeeSeed &employee = employees[index];
        // The new contact's id becomes the admin_id of the salary and attendance records, so the
        // contact goes in first. No balance is stored, and both the customer and supplier flags
        // are false, so addChart leaves employees out of receivables and payables.
        const qint64 contactId = store.insert(QStringLiteral("contacts"),
                                              Json{{"name", named(employee.name)},
                                                   {"name_en", employee.name.en},
                                                   {"name_ar", employee.name.ar},
                                                   {"phone", employee.phone},
                                                   {"is_customer", false},
                                                   {"is_supplier", false},
                                                   {"is_employee", true}});
        store.insert(QStringLiteral("employee_salaries"),
                     Json{{"admin_id", contactId},
                          {"basic_salary", employee.baseSalary},
                          {"allowances", employee.allowances},
                          {"deductions", employee.deductions},
                          {"payment_frequency", "monthly"},
                          {"status", "active"}});
        // Runs until the day falls in another month, which covers months of any length without
        // counting their days.
        for (QDate day = first; day.month() == first.month(); day = day.addDays(1)) {
            // Weekend days get no record at all, so a status that attendanceStatus would give for
            // a Friday or Saturday never shows.
            if (day.dayOfWeek() == Qt::Friday || day.dayOfWeek() == Qt::Saturday)
                continue;
            const std::string status = attendanceStatus(index, day.day());
            // Absence and leave are stored with null times and 0 hours. The values worked out
            // below are used only when this is true.
            const bool clocked = status == "present" || status == "late" || status == "half_day";
            const char *checkIn = status == "late" ? "09:45" : "09:00";
            const char *checkOut = status == "half_day" ? "13:00" : "17:00";
            // These must match the times above: 09:45 to 17:00 is 7.25 hours, 09:00 to 13:00 is 4
            // and 09:00 to 17:00 is 8, with no break taken off.
            const double hours = status == "half_day" ? 4.0 : status == "late" ? 7.25 : 8.0;
            store.insert(QStringLiteral("attendances"),
                         Json{{"admin_id", contactId},
                              {"date", day.toString(Qt::ISODate).toStdString()},
                              {"status", status},
                              {"check_in", clocked ? Json(checkIn) : Json()},
                              {"check_out", clocked ? Json(checkOut) : Json()},
                              {"hours_worked", clocked ? hours : 0.0},
                              {"notes", nullptr}});
        }
    }
}

// Codes link a child to its parent within the table; addChart replaces them with the ids the store
// returns. The role is what ties an account to an opening balance.
struct AccountSeed
{
    const char *code;
    Name name;
    const char *type;
    const char *parentCode; // "" for a root
    const char *role;       // "" for none; VAT payable, the cost of sales and salaries hold
                            // roles only the server books by
};

// A parent must stand before its children, because addChart looks up the parent's id while it goes
// through the table, and the at() call throws for a code not yet inserted.
const AccountSeed accounts[] = {
    {"1000", {"Assets", "الأصول"}, "asset", "", ""},
    {"1100", {"Current Assets", "الأصول المتداولة"}, "asset", "1000", ""},
    {"1110", {"Main Cash", "الصندوق الرئيسي"}, "asset", "1100", "main_cash"},
    {"1120", {"Petty Cash", "النثرية"}, "asset", "1100", "petty_cash"},
    {"1130", {"Bank", "البنك"}, "asset", "1100", "bank"},
    {"1140", {"Accounts Receivable", "الذمم المدينة"}, "asset", "1100", "accounts_receivable"},
    {"1150", {"Inventory", "المخزون"}, "asset", "1100", "inventory"},
    {"1160", {"VAT Input", "ضريبة القيمة المضافة المدخلة"}, "asset", "1100", "vat_input"},
    {"2000", {"Liabilities", "الالتزامات"}, "liability", "", ""},
    {"2100", {"Accounts Payable", "الذمم الدائنة"}, "liability", "2000", "accounts_payable"},
    {"2200", {"VAT Payable", "ضريبة القيمة المضافة المستحقة"}, "liability", "2000", "vat_payable"},
    {"3000", {"Equity", "حقوق الملكية"}, "equity", "", ""},
    {"3100", {"Owner's Capital", "رأس المال"}, "equity", "3000", "capital"},
    {"4000", {"Revenue", "الإيرادات"}, "revenue", "", ""},
    {"4100", {"Sales", "المبيعات"}, "revenue", "4000", "sales_revenue"},
    {"5000", {"Expenses", "المصروفات"}, "expense", "", ""},
    {"5100", {"Cost of Goods Sold", "تكلفة البضاعة المباعة"}, "expense", "5000", "cost_of_sales"},
    {"5200", {"Salaries", "الرواتب"}, "expense", "5000", "salaries_expense"},
    {"5300", {"Rent", "الإيجار"}, "expense", "5000", ""},
    {"5400", {"Cash Over and Short", "العجز والزيادة في النقدية"}, "expense", "5000", ""},
};

// In cents, with the last group of digits being the cents: 5'000'00 is 5,000.00.
const Money openingCash = Money::fromCents(5'000'00);
const Money openingBank = Money::fromCents(50'000'00);

// Shared by the Admin role in fill and the profile in account, so that the signed-in user and the
// stored role list the same modules.
const char *const allModules[] = {
    "dashboard", "pos",          "order",       "salesDashboard", "coupon",    "product",
    "category",  "brand",        "unit",        "stock",          "stockTake", "productAdjustment",
    "purchase",  "returns",      "customer",    "supplier",       "contact",   "account",
    "voucher",   "report",       "currency",    "asset",          "partner",   "hr",
    "employee",  "employeeRole", "onlineStore", "setting",        "language",  "counter",
};

const char *const cashierModules[] = {"dashboard", "pos", "order", "customer", "returns"};

// A template because the two module arrays differ in length, and the range loop needs the array
// itself and not a pointer. Starting from Json::array() makes an empty list come out as [] and not
// null.
template <typename List> Json moduleList(const List &modules)
{
    Json list = Json::array();
    for (const char *module : modules)
        list.push_back(module);
    return list;
}

// Digits in the Arabic-Indic form, for the Arabic names.
std::string arabicDigits(int number)
{
    // Strings and not chars, since each of these digits takes more than one byte in UTF-8. The
    // number must not be negative: a minus sign would index outside the table.
    static const char *const digits[] = {"٠", "١", "٢", "٣", "٤", "٥", "٦", "٧", "٨", "٩"};
    std::string text;
    for (const char digit : std::to_string(number))
        text += digits[digit - '0'];
    return text;
}

// Positions in categories and units, named for the choices addProducts makes; they must follow any
// reordering of those tables.
constexpr int beverageCategory = 0;
constexpr int pantryCategory = 3;
constexpr int piece = 0;
constexpr int kilogram = 2;

// Everything about a product follows from its index, so a larger count adds products without
// changing the earlier ones. The id lists must be in the order of their seed tables, as they are
// looked up by position. A count of 0 inserts nothing.
void addProducts(TenantStore &store, int productCount, const std::vector<qint64> &subcategoryIds,
                 const std::vector<qint64> &brandIds, const std::vector<qint64> &unitIds)
{
    const int goodsPerCategory = int(std::size(categories[0].goods));
    // 6 categories * 4 goods * 7 variants = 168 different names.
    const int kinds = int(std::size(categories)) * goodsPerCategory * int(std::size(variants));
    for (int index = 0; index < productCount; ++index) {
        // The index is split like a number with mixed digits: the category changes fastest, then
        // the good, then the variant, so even a small count covers all categories. Index 200 gives
        // kind 32 and series 1, then category 32 % 6 = 2, good 5 % 4 = 1 and variant 32 / 24 = 1:
        // White Cheese Medium 2.
        const int kind = index % kinds;
        const int series = index / kinds; // names repeat after every kind; a series number tells them apart
        const int category = kind % int(std::size(categories));
        const int good = (kind / int(std::size(categories))) % goodsPerCategory;
        const int variant = kind / (int(std::size(categories)) * goodsPerCategory);
        const CategorySeed &seed = categories[category];
        std::string en = std::string(seed.goods[good].en) + ' ' + variants[variant].en;
        std::string ar = std::string(seed.goods[good].ar) + ' ' + variants[variant].ar;
        // The first 168 products carry no number and the next round starts at 2, which keeps names
        // unique.
        if (series > 0) {
            en += ' ' + std::to_string(series + 1);
            ar += ' ' + arabicDigits(series + 1);
        }
        // Steps of 0.05. As 37 and 400 share no factor, 400 products in a row all have different
        // purchase prices; index 200 gives 1.00 + 200 / 20 = 11.00.
        const double purchase = 1.0 + (index * 37 % 400) / 20.0; // 1.00 to 20.95
        // The margin runs from 0.50 to 2.00, so the selling price is above cost for each product.
        // Index 200 sells at 11.00 + 0.50 + 4 * 0.25 = 12.50.
        const double selling = purchase + 0.5 + (index % 7) * 0.25;
        char code[16];
        // Numbers are padded to five digits and grow wider beyond 99999. The buffer has room for
        // the prefix, the ten digits of the largest int and the closing null.
        std::snprintf(code, sizeof code, "LD-%05d", index + 1);
        // Index 200 takes subcategory id 2 * 3 + 1 = 7, which is Cheese; a category's fourth good
        // wraps round to its first subcategory. Stock runs from 0 to 119, so index 0 and each
        // 120th after it start with none. Every third product is untaxed, and barcodes simply
        // count up.
        store.insert(QStringLiteral("products"),
                     Json{{"name", Json{{"en", en}, {"ar", ar}}},
                          {"product_code", code},
                          {"barcode", std::to_string(6280000000000LL + index)},
                          {"selling_price", selling},
                          {"purchase_price", purchase},
                          {"quantity", (index * 13) % 120},
                          {"tax", index % 3 == 0 ? 0 : 15},
                          {"discount", 0},
                          {"discount_type", "flat"},
                          {"category", Json{{"id", subcategoryIds[category * 3 + good % 3]}}},
                          {"brand", Json{{"id", brandIds[index % brandIds.size()]}}},
                          {"unit", Json{{"id", unitIds[category == pantryCategory ? kilogram : piece]}}},
                          // Drinks sell by the piece, the box and the dozen; pantry goods by weight.
                          {"multi_unit_enabled", category == beverageCategory || category == pantryCategory},
                          {"item_type", "product"},
                          {"reorder_level", 10}});
    }
}
} // namespace

namespace DemoShop {
// Each call inserts a full set without looking at what the store already holds, so it is meant to
// run once on an empty store.
void fill(TenantStore &store, int productCount)
{
    // This role goes in before the other because account() names it by the fixed role id 1.
    store.insert(QStringLiteral("roles"), Json{{"name", "Admin"}, {"modules", moduleList(allModules)}});
    store.insert(QStringLiteral("roles"), Json{{"name", "Cashier"}, {"modules", moduleList(cashierModules)}});

    // The default currency has rate 1, and the others say how much of it one unit is worth: one US
    // dollar is 3.75 riyals.
    store.insert(QStringLiteral("currencies"),
                 Json{{"currency_code", "SAR"},
                      {"currency_symbol", "SR"},
                      {"name", named({"Saudi Riyal", "ريال سعودي"})},
                      {"exchange_rate", 1},
                      {"is_default", true}});
    store.insert(QStringLiteral("currencies"),
                 Json{{"currency_code", "USD"},
                      {"currency_symbol", "$"},
                      {"name", named({"US Dollar", "دولار أمريكي"})},
                      {"exchange_rate", 3.75},
                      {"is_default", false}});
    store.insert(QStringLiteral("currencies"),
                 Json{{"currency_code", "EUR"},
                      {"currency_symbol", "€"},
                      {"name", named({"Euro", "يورو"})},
                      {"exchange_rate", 4.05},
                      {"is_default", false}});

    // One flat list in table order, three ids to a category, so those of category 2 are at 6, 7
    // and 8. addProducts relies on this layout.
    std::vector<qint64> subcategoryIds;
    int position = 0;
    for (const CategorySeed &category : categories) {
        // A parent_id of 0 marks a top-level category. It is inserted before its subcategories
        // because they store its id, under both parent_id and category_id.
        const qint64 parent =
            store.insert(QStringLiteral("categories"),
                         Json{{"name", named(category.name)}, {"parent_id", 0}, {"position", ++position}});
        int subPosition = 0;
        for (const Name &sub : category.subcategories)
            subcategoryIds.push_back(store.insert(QStringLiteral("categories"),
                                                  Json{{"name", named(sub)},
                                                       {"parent_id", parent},
                                                       {"category_id", parent},
                                                       {"position", ++subPosition}}));
    }

    std::vector<qint64> brandIds;
    for (const Name &brand : brands)
        brandIds.push_back(store.insert(QStringLiteral("brands"), Json{{"name", named(brand)}}));

    // Kept in the order of units, so the positions in conversions can be turned into ids below.
    std::vector<qint64> unitIds;
    for (const UnitSeed &unit : units)
        unitIds.push_back(
            store.insert(QStringLiteral("units"), Json{{"name", named(unit.name)}, {"short_name", unit.shortName}}));
    for (const ConversionSeed &conversion : conversions)
        store.insert(QStringLiteral("unit_conversions"),
                     Json{{"from_unit_id", unitIds[conversion.from]},
                          {"to_unit_id", unitIds[conversion.to]},
                          {"conversion_factor", conversion.factor}});

    addProducts(store, productCount, subcategoryIds, brandIds, unitIds);

    // A contact's balance is what its history adds up to, as the statement shows it.
    std::vector<Money> balances(std::size(contacts));
    // Debits raise a balance and credits lower it: contact 1 ends at 240 - 150 = 90 and owes the
    // shop, contact 3 at 500 - 900 = -400 and is owed by it. Contacts without lines keep a zero
    // balance.
    for (const StatementSeed &line : statementLines)
        balances[size_t(line.contact)] += Money::fromDouble(line.debit) - Money::fromDouble(line.credit);
    std::vector<qint64> contactIds;
    for (size_t index = 0; index < std::size(contacts); ++index) {
        const ContactSeed &contact = contacts[index];
        contactIds.push_back(store.insert(QStringLiteral("contacts"),
                                          Json{{"name", named(contact.name)},
                                               {"name_en", contact.name.en},
                                               {"name_ar", contact.name.ar},
                                               {"phone", contact.phone},
                                               {"balance", balances[index].toDouble()},
                                               {"is_customer", (contact.kinds & customer) != 0},
                                               {"is_supplier", (contact.kinds & supplier) != 0},
                                               {"is_employee", (contact.kinds & employee) != 0}}));
    }
    // A second pass over the same lines, because the balances had to be known before the contacts
    // were inserted, while the lines need the ids that those inserts returned.
    for (const StatementSeed &line : statementLines)
        store.insert(QStringLiteral("statement_lines"),
                     Json{{"contact_id", contactIds[size_t(line.contact)]},
                          {"date", line.date},
                          {"voucher_number", line.voucherNumber},
                          {"voucher_type", line.type},
                          {"description", line.description},
                          {"debit", line.debit},
                          {"credit", line.credit}});

    addEmployees(store);
    // Must follow the products and contacts, whose stock and balances it reads from the store; run
    // earlier, it would open with no inventory, receivables or payables.
    addChart(store);
    addFixedAssets(store);
    // Position 1 is the second entry of contacts, the same customer whose credit sale is in
    // statementLines.
    addSubscriptions(store, contactIds[1]);
}

// Works from the records in the store and not from the seed tables, so it suits any store whose
// products and contacts are already in. It doesn't check for existing accounts: a second call adds
// a second chart.
void addChart(TenantStore &store)
{
    // The shop opens with money in the till and the bank and its stock at cost, is owed what
    // its customers' statements leave unpaid (a customer's balance above 0) and owes its
    // suppliers what theirs leave unpaid (a supplier's balance below 0); the rest is the
    // owner's capital.
    Money inventory;
    // A product without a price or quantity counts as 0.
    for (const auto &[id, product] : store.items(QStringLiteral("products")))
        inventory += Money::fromDouble(product.value("purchase_price", 0.0) * product.value("quantity", 0.0));
    // Seen from the shop, owed is what it must pay its suppliers and owing is what its customers
    // must pay it. With the seeded contacts these are 400.00 and 90.00.
    Money owed;
    Money owing;
    for (const auto &[id, contact] : store.items(QStringLiteral("contacts"))) {
        const Money balance = Money::fromDouble(contact.value("balance", 0.0));
        // The supplier test comes first, so a contact who is both lands in payables when the
        // balance is negative and in receivables otherwise. Subtracting the negative balance makes
        // the payable a positive amount.
        if (contact.value("is_supplier", false) && balance.isNegative())
            owed -= balance;
        else if (contact.value("is_customer", false) && !balance.isNegative())
            owing += balance;
    }
    // Capital is the balancing figure that makes assets equal liabilities plus equity. With the
    // seeded contacts it is 5,000 + 50,000 + 90 - 400 = 54,690 plus the inventory.
    const std::map<std::string, Money> openings{
        {"main_cash", openingCash}, {"bank", openingBank},
        {"inventory", inventory},   {"accounts_receivable", owing},
        {"accounts_payable", owed}, {"capital", openingCash + openingBank + inventory + owing - owed}};
    std::map<std::string, qint64> accountIds;
    for (const AccountSeed &account : accounts) {
        // An account is a parent when any entry names its code, so the flag follows from the table
        // and can't disagree with it. Both sides are compared as text and not as pointers.
        const bool isParent = std::any_of(std::begin(accounts), std::end(accounts), [&](const AccountSeed &child) {
            return std::string(child.parentCode) == account.code;
        });
        const std::string type = account.type;
        // Assets and expenses grow by debits; liabilities, equity and revenue grow by credits.
        // Balances are stored as positive amounts on the account's own side, so payables open at
        // 400 and not -400.
        const bool debit = type == "asset" || type == "expense";
        // An empty role matches no key, so accounts without a role open at 0. This includes the
        // parent accounts, which don't hold the sum of their children.
        const auto opening = openings.find(account.role);
        const double balance = opening == openings.end() ? 0.0 : opening->second.toDouble();
        // Roots get a null parent_id, and accounts without a role a null default_for. Opening and
        // current balance start equal, as nothing has been booked yet.
        Json item{{"code", account.code},
                  {"name", named(account.name)},
                  {"name_en", account.name.en},
                  {"name_ar", account.name.ar},
                  {"type", type},
                  {"nature", debit ? "debit" : "credit"},
                  {"parent_id", *account.parentCode ? Json(accountIds.at(account.parentCode)) : Json()},
                  {"is_parent", isParent},
                  {"is_system", true},
                  {"default_for", *account.role ? Json(account.role) : Json()},
                  {"current_balance", balance},
                  {"opening_balance", balance}};
        // The id is remembered under the account's code so that the children further down the
        // table can find it.
        accountIds[account.code] = store.insert(QStringLiteral("accounts"), std::move(item));
    }
}

// Touches no store: the ids in the profile are fixed, and the role is a full copy with its modules
// and not just a reference. The password goes only into the returned account and stays out of the
// profile, while the email is in both.
TenantAccount account(const QString &email, const QString &password)
{
    Json profile{{"id", 1},
                 {"f_name", "Demo"},
                 {"l_name", "Owner"},
                 {"email", email.toStdString()},
                 {"phone", "0500000000"},
                 {"image", nullptr},
                 {"role_id", 1},
                 {"role", Json{{"id", 1}, {"name", "Admin"}, {"modules", moduleList(allModules)}}},
                 {"company_name", "Ledrova Demo Market"}};
    return TenantAccount{email, password, std::move(profile)};
}
} // namespace DemoShop
