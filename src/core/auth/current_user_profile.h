#pragma once

#include "core/auth/module_permission.h"
#include "core/utils/app_error.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>
#include <optional>

// A profile answer or cached profile whose values have the wrong types.
class ProfileFormatError : public AppError
{
public:
    explicit ProfileFormatError(const QString &detail);
};

// The signed-in user as the tenant API reports it. The empty profile (no role, no
// permissions) has no module at all.
struct CurrentUserProfile
{
    // The role the server gives every module, whatever its list says.
    static constexpr qint64 superAdminRoleId = 1;

    std::optional<qint64> serverId;
    QString name;
    QString email;
    std::optional<QString> phone;
    std::optional<QString> image; // not interpreted
    std::optional<qint64> roleId;
    ModulePermissionSet permissions;
    // The tenant's company name, where the server gives it ("company_name").
    std::optional<QString> companyName;

    // From the body of the `/profile` answer; throws ProfileFormatError on a value of the
    // wrong type.
    static CurrentUserProfile fromApiResponse(const nlohmann::ordered_json &body);
    // The cached form, both ways; fromJson throws ProfileFormatError like fromApiResponse.
    static CurrentUserProfile fromJson(const nlohmann::ordered_json &cached);
    nlohmann::ordered_json toJson() const;

    bool hasPermission(ModulePermission permission) const;
    bool isSuperAdmin() const { return roleId == superAdminRoleId; }

    bool operator==(const CurrentUserProfile &) const = default;
};
