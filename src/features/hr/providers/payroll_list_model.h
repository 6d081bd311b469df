#pragma once

#include "core/db/paged_list_model.h"
#include "core/db/tables/hr_tables.h"

class PayrollRepository;

// The payrolls, newest period first, a page at a time, following the payrolls table row by
// row. Roles: id, period (see HrPeriod::periodOf), reference, status, totalAmount (as stored).
class PayrollListModel final : public PagedTableModel<PayrollsTable>
{
public:
    static constexpr qint64 pageSize = 50;
    enum Role { IdRole = Qt::UserRole + 1, PeriodRole, ReferenceRole, StatusRole, TotalAmountRole };

    PayrollListModel(AppDatabase &database, PayrollRepository &repository, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QString failureText(const std::exception &error) const override;
};
