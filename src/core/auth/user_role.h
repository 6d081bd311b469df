#pragma once

#include "core/auth/module_permission.h"

#include <QString>

struct AdminRole;

// A role as the users screen offers it: one `admin_roles` row with its module list decoded.
struct UserRole
{
    QString id; // the local id
    QString name;
    ModulePermissionSet permissions;
    bool isSystem = false;

    // A `modules` text that is not the JSON text of a list gives no permissions.
    static UserRole fromDbRow(const AdminRole &row);

    bool operator==(const UserRole &) const = default;
};
