/*
 * Reads a CurrentUserProfile from two JSON shapes, the tenant API's answer and the cached form,
 * and writes the cached form back. Both readers demand an object, then take each value through
 * small helpers that treat a missing key and a JSON null alike. The helpers differ on a wrong
 * type: some throw ProfileFormatError, others drop the value or turn it into text. The keys toJson
 * writes must stay those fromJson reads; they are not the API's, as "server_id" in the cache is
 * "id" in the answer.
 */
#include "core/auth/current_user_profile.h"

#include <nlohmann/json.hpp>

namespace {
using Json = nlohmann::ordered_json;

// The pointer leads into `object`, so it holds only while that object lives unchanged.
const Json *member(const Json &object, const char *key)
{
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

std::optional<qint64> optionalInteger(const Json &object, const char *key)
{
    const Json *value = member(object, key);
    if (!value)
        return std::nullopt;
    // The parser keeps integers without a minus sign as unsigned, and one above the signed range
    // would turn negative in the conversion below. So 9223372036854775807 passes and
    // 9223372036854775808 is refused, as are 3.0 (a float) and "3" (a text).
    if (!value->is_number_integer() || (value->is_number_unsigned() && value->get<quint64>() > quint64(INT64_MAX)))
        throw ProfileFormatError(QStringLiteral("%1 is not an integer").arg(QLatin1String(key)));
    return value->get<qint64>();
}

std::optional<QString> optionalText(const Json &object, const char *key)
{
    const Json *value = member(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        throw ProfileFormatError(QStringLiteral("%1 is not a text").arg(QLatin1String(key)));
    return QString::fromStdString(value->get<std::string>());
}

// A value not every server gives: a text, else none (never a reason to refuse the profile).
std::optional<QString> looseText(const Json &object, const char *key)
{
    const Json *value = member(object, key);
    if (!value || !value->is_string())
        return std::nullopt;
    return QString::fromStdString(value->get<std::string>());
}

// A name part as the server's text puts it together: any value in its text form.
QString namePart(const Json &object, const char *key)
{
    const Json *value = member(object, key);
    if (!value)
        return {};
    // A text is taken as it is, because dump would put quotes around it; the number 5 becomes "5".
    return QString::fromStdString(value->is_string() ? value->get<std::string>() : value->dump());
}

// `role.modules` may come as a list, as the JSON text of a list, or not at all.
ModulePermissionSet permissionsOfRole(const Json &body)
{
    const Json *role = member(body, "role");
    if (!role)
        return {};
    if (!role->is_object())
        throw ProfileFormatError(QStringLiteral("role is not an object"));
    const Json *modules = member(*role, "modules");
    if (!modules)
        return {};
    if (modules->is_array())
        return ModulePermissionSet::fromKeyList(*modules);
    // A number, a boolean or an object here means no permissions, while a text that does not
    // decode to a list is an error.
    if (!modules->is_string())
        return {};
    // The last argument turns exceptions off, so bad JSON comes back as a discarded value. The
    // text "null" is accepted and gives an empty set; the text "{}" throws.
    const Json decoded = Json::parse(modules->get<std::string>(), nullptr, false);
    if (decoded.is_discarded() || !(decoded.is_array() || decoded.is_null()))
        throw ProfileFormatError(QStringLiteral("role.modules is not the text of a list"));
    return ModulePermissionSet::fromKeyList(decoded);
}

void requireObject(const Json &json)
{
    if (!json.is_object())
        throw ProfileFormatError(QStringLiteral("the profile is not an object"));
}
} // namespace

ProfileFormatError::ProfileFormatError(const QString &detail) :
    AppError(QStringLiteral("The user profile could not be read: ") + detail,
             QStringLiteral("تعذّرت قراءة ملف المستخدم: ") + detail)
{
}

CurrentUserProfile CurrentUserProfile::fromApiResponse(const Json &body)
{
    requireObject(body);
    CurrentUserProfile profile;
    profile.permissions = permissionsOfRole(body);
    profile.serverId = optionalInteger(body, "id");
    profile.roleId = optionalInteger(body, "role_id");
    // Trimming removes the joining space when a part is missing: "Sara" without a last name gives
    // "Sara", and no parts at all give an empty name.
    profile.name = (namePart(body, "f_name") + QLatin1Char(' ') + namePart(body, "l_name")).trimmed();
    profile.email = optionalText(body, "email").value_or(QString());
    profile.phone = optionalText(body, "phone");
    profile.image = optionalText(body, "image");
    profile.companyName = looseText(body, "company_name");
    return profile;
}

CurrentUserProfile CurrentUserProfile::fromJson(const Json &cached)
{
    requireObject(cached);
    CurrentUserProfile profile;
    profile.serverId = optionalInteger(cached, "server_id");
    profile.name = optionalText(cached, "name").value_or(QString());
    profile.email = optionalText(cached, "email").value_or(QString());
    profile.phone = optionalText(cached, "phone");
    profile.image = optionalText(cached, "image");
    profile.roleId = optionalInteger(cached, "role_id");
    profile.companyName = looseText(cached, "company_name");
    if (const Json *permissions = member(cached, "permissions"))
        profile.permissions = ModulePermissionSet::fromKeyList(*permissions);
    return profile;
}

Json CurrentUserProfile::toJson() const
{
    // Writes an empty optional as JSON null, which `member` reads back as absent.
    const auto orNull = [](const auto &value) -> Json {
        if (!value)
            return nullptr;
        // QString is not a type the JSON library converts by itself, so it goes through
        // std::string; the branch is chosen at compile time because the same lambda also takes
        // integers.
        if constexpr (std::is_same_v<std::decay_t<decltype(*value)>, QString>)
            return value->toStdString();
        else
            return *value;
    };
    Json json = Json::object();
    json["server_id"] = orNull(serverId);
    json["name"] = name.toStdString();
    json["email"] = email.toStdString();
    json["phone"] = orNull(phone);
    json["image"] = orNull(image);
    json["role_id"] = orNull(roleId);
    json["permissions"] = permissions.toKeyList();
    // Left out rather than written as null when there is none; fromJson reads both as none.
    if (companyName)
        json["company_name"] = companyName->toStdString();
    return json;
}

bool CurrentUserProfile::hasPermission(ModulePermission permission) const
{
    // Role 1 passes even with an empty permission set. A profile without a role id never equals 1,
    // so it depends on its set alone.
    return isSuperAdmin() || permissions.contains(permission);
}
