/*
 * Turns the store's flat accounts into a nested tree in two passes: the first files each account
 * id under its parent or among the roots, the second copies each root's record and adds its
 * descendants by recursion. The store is only read, since the child lists go into the copies.
 */
#include "tenant_server/account_tree.h"

#include "tenant_server/tenant_store.h"

#include <map>
#include <vector>

using Json = nlohmann::ordered_json;

namespace {

using Children = std::map<qint64, std::vector<qint64>>;

Json nested(const TenantStore::Items &accounts, const Children &children, qint64 id)
{
    Json node = accounts.at(id);
    Json list = Json::array();
    if (const auto found = children.find(id); found != children.end()) {
        for (const qint64 child : found->second)
            list.push_back(nested(accounts, children, child));
    }
    node["children"] = std::move(list);
    return node;
}

} // namespace

Json accountTree(const TenantStore &store)
{
    const TenantStore::Items &accounts = store.items(QStringLiteral("accounts"));
    Children children;
    std::vector<qint64> roots;
    for (const auto &[id, account] : accounts) {
        const Json parent = account.value("parent_id", Json());
        // A parent id may be held as a number or as text. Null, a missing key or text that is no
        // number gives 0, so the account becomes a root unless an account 0 exists.
        const qint64 parentId = parent.is_number_integer() ? parent.get<qint64>()
            : parent.is_string() ? QString::fromStdString(parent.get<std::string>()).toLongLong()
                                 : 0;
        // A parent naming the account itself would nest it for ever: a root then.
        if (parentId != id && accounts.count(parentId))
            children[parentId].push_back(id);
        else
            roots.push_back(id);
    }
    Json list = Json::array();
    for (const qint64 root : roots)
        list.push_back(nested(accounts, children, root));
    return Json{{"accounts", std::move(list)}};
}
