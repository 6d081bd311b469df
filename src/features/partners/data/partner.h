#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// One partner of the in-memory register; a change makes a new value.
struct Partner
{
    enum class Status { Active, Inactive };

    QString id;
    QString name;
    std::optional<QString> nameAr;
    double capitalAmount = 0.0;
    // In percent.
    double sharePercentage = 0.0;
    QDateTime joinDate;
    Status status = Status::Active;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> notes;
    // Never changed after the partner is added.
    QDateTime createdAt;

    bool isActive() const { return status == Status::Active; }
    bool operator==(const Partner &) const = default;
};
