#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

enum class TaxType { Exclusive, Inclusive };

// One tax configuration of the in-memory list; a change makes a new value.
struct TaxConfig
{
    QString id;
    QString name;
    // Shown in right-to-left layouts when present.
    std::optional<QString> nameAr;
    // A percentage.
    double rate = 0.0;
    TaxType type = TaxType::Exclusive;
    // Set on one configuration at most.
    bool isDefault = false;
    bool isActive = true;
    std::optional<QString> description;
    QDateTime createdAt;

    bool operator==(const TaxConfig &) const = default;
};
