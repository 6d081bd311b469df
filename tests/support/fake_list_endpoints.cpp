#include "fake_list_endpoints.h"

#include "fake_tenant_server.h"

using Json = nlohmann::ordered_json;

namespace {

QString textOf(const Json &value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>())
                             : QString::fromStdString(value.dump());
}

bool matches(const Json &item, const RecordedRequest &request)
{
    for (const auto &[key, value] : request.query) {
        if (key == QLatin1String("limit") || key == QLatin1String("offset"))
            continue;
        if (key == QLatin1String("updated_since")) {
            const auto updated = item.find("updated_at");
            if (updated != item.end() && textOf(*updated) < value)
                return false;
            continue;
        }
        const auto member = item.find(key.toStdString());
        if (member == item.end() || textOf(*member) != value)
            return false;
    }
    return true;
}

Json shaped(ListShape shape, const std::string &key, Json list)
{
    switch (shape) {
    case ListShape::Direct:
        return Json { { key, std::move(list) } };
    case ListShape::DataObject:
        return Json { { "data", Json { { key, std::move(list) } } } };
    case ListShape::DataList:
        return Json { { "data", std::move(list) } };
    case ListShape::DataData:
        return Json { { "data", Json { { "data", std::move(list) } } } };
    }
    return {};
}

Json named(const char *en, const char *ar)
{
    return Json { { "en", en }, { "ar", ar } };
}

} // namespace

Json FakeListEndpoint::answerBody(const RecordedRequest &request) const
{
    const bool filtered = std::any_of(request.query.begin(), request.query.end(), [](const auto &parameter) {
        return parameter.first != QLatin1String("limit") && parameter.first != QLatin1String("offset");
    });
    QList<const Json *> matching;
    matching.reserve(items.size());
    for (const Json &item : items) {
        if (!filtered || matches(item, request))
            matching.append(&item);
    }
    bool limited = false;
    const qsizetype limit = request.queryValue(QStringLiteral("limit")).toLongLong(&limited);
    const qsizetype page = qMax<qsizetype>(1, request.queryValue(QStringLiteral("offset")).toLongLong());
    const qsizetype first = limited ? (page - 1) * limit : 0;
    const qsizetype end = limited ? qMin(matching.size(), first + limit) : matching.size();
    Json list = Json::array();
    for (qsizetype i = first; i < end; ++i)
        list.push_back(*matching[i]);
    Json body = shaped(shape, listKey.toStdString(), std::move(list));
    if (withTotal)
        body["total"] = matching.size();
    return body;
}

std::shared_ptr<FakeListEndpoint> serveList(
    FakeTenantServer &server, const QString &path, FakeListEndpoint endpoint)
{
    auto served = std::make_shared<FakeListEndpoint>(std::move(endpoint));
    server.route("GET", path, [served](const RecordedRequest &request) {
        return FakeReply::json(200, served->answerBody(request));
    });
    return served;
}

FakeCatalogue FakeCatalogue::serve(FakeTenantServer &server)
{
    auto list = [&server](const char *path, const char *key, bool withTotal = false) {
        return serveList(server, QString::fromLatin1(path),
            FakeListEndpoint { QString::fromLatin1(key), ListShape::Direct, withTotal, {} });
    };
    return FakeCatalogue {
        .roles = list("/role/list", "role"),
        .currencies = list("/currency/list", "currencies"),
        .brands = list("/brand/list", "brands"),
        .units = list("/unit/list", "units"),
        .conversions = list("/unit/conversions", "conversions"),
        .categories = list("/category/list", "categories"),
        .subcategories = list("/sub/category/list", "subCategories"),
        .products = list("/product/list", "products", true),
    };
}

FakeCatalogue FakeCatalogue::seeded(FakeTenantServer &server, int productCount)
{
    FakeCatalogue catalogue = serve(server);
    catalogue.roles->items
        = { Json { { "id", 1 }, { "name", "Admin" }, { "modules", Json::array({ "pos", "products" }) } },
              Json { { "id", 2 }, { "name", "Cashier" }, { "modules", "[\"pos\"]" } } };
    catalogue.currencies->items
        = { Json { { "id", 1 }, { "currency_code", "SAR" }, { "currency_symbol", "﷼" },
                { "name", named("Riyal", "ريال") }, { "exchange_rate", 1 } },
              Json { { "id", 2 }, { "currency_code", "USD" }, { "currency_symbol", "$" },
                  { "name", "Dollar" }, { "exchange_rate", "3.75" } } };
    catalogue.brands->items = { Json { { "id", 1 }, { "name", named("Acme", "أكمي") } },
        Json { { "id", 2 }, { "name", "Nova" } } };
    catalogue.units->items = { Json { { "id", 1 }, { "name", "Piece" }, { "short_name", "pc" } },
        Json { { "id", 2 }, { "name", "Box" }, { "short_name", "box" } } };
    catalogue.conversions->items
        = { Json { { "id", 1 }, { "from_unit_id", 2 }, { "to_unit_id", 1 }, { "conversion_factor", 12 } } };
    catalogue.categories->items
        = { Json { { "id", 1 }, { "name", named("Drinks", "مشروبات") }, { "parent_id", 0 } },
              Json { { "id", 2 }, { "name", "Tea" }, { "parent_id", 1 } } };
    catalogue.subcategories->items = { Json { { "id", 2 }, { "name", "Tea" }, { "category_id", 1 } } };
    catalogue.products->items.reserve(productCount);
    for (int id = 1; id <= productCount; ++id)
        catalogue.products->items.append(product(id));
    return catalogue;
}

Json FakeCatalogue::product(int serverId)
{
    return Json {
        { "id", serverId },
        { "name", named("Item", "صنف") },
        { "product_code", "P" + std::to_string(serverId) },
        { "selling_price", 2.5 + serverId % 7 },
        { "purchase_price", "1.75" },
        { "quantity", 10 + serverId % 5 },
        { "tax", 0 },
        { "discount", 0 },
        { "discount_type", "percent" },
        { "category", Json { { "id", 1 + serverId % 2 } } },
        { "brand", Json { { "id", 1 + serverId % 2 } } },
        { "item_type", "product" },
        { "reorder_level", 3 },
        { "version", 1 },
        { "updated_at", "2026-12-01T00:00:00.000Z" },
    };
}
