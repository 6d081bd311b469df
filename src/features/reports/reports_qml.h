/*
 * Registers nine report classes as QML singletons through small structs that stand in for them.
 * Each struct ties a C++ class to its QML name and declares the function that supplies the object;
 * the structs hold no data themselves.
 */
#pragma once

#include "features/reports/providers/aging_report_state.h"
#include "features/reports/providers/daily_sales_state.h"
#include "features/reports/providers/ledger_report_states.h"
#include "features/reports/providers/server_report_states.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

// QML's reports: the container's objects, kept for the run.
struct TrialBalanceReportQml
{
    // Lets moc process the struct, which the QML macros under it need; the same holds for each
    // struct below.
    Q_GADGET
    QML_FOREIGN(TrialBalanceReport)
    QML_NAMED_ELEMENT(TrialBalance)
    QML_SINGLETON

public:
    // QML finds this function by its name and signature and calls it instead of constructing the
    // type, so a changed signature would no longer be recognised.
    static TrialBalanceReport *create(QQmlEngine *, QJSEngine *);
};

struct ProfitLossReportQml
{
    Q_GADGET
    QML_FOREIGN(ProfitLossReport)
    QML_NAMED_ELEMENT(ProfitLoss)
    QML_SINGLETON

public:
    static ProfitLossReport *create(QQmlEngine *, QJSEngine *);
};

struct BalanceSheetReportQml
{
    Q_GADGET
    QML_FOREIGN(BalanceSheetReport)
    QML_NAMED_ELEMENT(BalanceSheet)
    QML_SINGLETON

public:
    static BalanceSheetReport *create(QQmlEngine *, QJSEngine *);
};

struct SoldGoodsReportQml
{
    Q_GADGET
    QML_FOREIGN(SoldGoodsReport)
    QML_NAMED_ELEMENT(SoldGoods)
    QML_SINGLETON

public:
    static SoldGoodsReport *create(QQmlEngine *, QJSEngine *);
};

struct PurchasedGoodsReportQml
{
    Q_GADGET
    QML_FOREIGN(PurchasedGoodsReport)
    QML_NAMED_ELEMENT(PurchasedGoods)
    QML_SINGLETON

public:
    static PurchasedGoodsReport *create(QQmlEngine *, QJSEngine *);
};

struct SalesPerformanceReportQml
{
    Q_GADGET
    QML_FOREIGN(SalesPerformanceReport)
    QML_NAMED_ELEMENT(SalesPerformance)
    QML_SINGLETON

public:
    static SalesPerformanceReport *create(QQmlEngine *, QJSEngine *);
};

// Enum values come with the foreign class, so QML can write Inventory.LowStock for a row's badge.
struct InventoryReportQml
{
    Q_GADGET
    QML_FOREIGN(InventoryReport)
    QML_NAMED_ELEMENT(Inventory)
    QML_SINGLETON

public:
    static InventoryReport *create(QQmlEngine *, QJSEngine *);
};

struct AgingReportQml
{
    Q_GADGET
    QML_FOREIGN(AgingReport)
    QML_NAMED_ELEMENT(Aging)
    QML_SINGLETON

public:
    static AgingReport *create(QQmlEngine *, QJSEngine *);
};

struct DailySalesReportQml
{
    Q_GADGET
    QML_FOREIGN(DailySalesReport)
    QML_NAMED_ELEMENT(DailySales)
    QML_SINGLETON

public:
    static DailySalesReport *create(QQmlEngine *, QJSEngine *);
};
