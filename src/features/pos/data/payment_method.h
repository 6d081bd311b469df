#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The enums of the point of sale, also for QML (PosTypes.Card).
namespace PosTypes {
Q_NAMESPACE
QML_ELEMENT

// How a sale is paid.
enum class PaymentMethod { Cash, Card, BankTransfer };
Q_ENUM_NS(PaymentMethod)

} // namespace PosTypes

using PosTypes::PaymentMethod;

// As the order stores it: "cash", "card" or "bank_transfer".
QString wireForm(PaymentMethod method);
