#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// A user of the shop as the users screen keeps it: in memory only, never stored or sent.
struct AppUser
{
    QString id; // a UUID made when the user is added
    QString name;
    QString email;
    QString roleId; // the local id of a UserRole
    bool isActive = true;
    std::optional<QString> phone;
    QDateTime createdAt;

    bool operator==(const AppUser &) const = default;
};
