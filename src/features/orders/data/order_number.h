#pragma once

#include <QString>

// The number an order is shown by, the same everywhere the shop sees it (the sale's
// announcement, its receipt and a reprint, the contact's orders, the dashboard), so a
// receipt can be matched to its order: the last eight characters of the local id in upper
// case, a shorter id whole.
QString orderNumberOf(const QString &orderId);
