#pragma once

#include "core/providers/filtered_list_state.h"
#include "features/vouchers/providers/voucher_list_model.h"

class LocaleNotifier;
class AppDatabase;
class VoucherRepository;

// The voucher list's search text and status and type filters, and the paged list that
// follows them, newest created first (VoucherRepository::selectAll). A change of any of them
// reads the list from its first page.
class VoucherListState : public FilteredListState
{
    Q_OBJECT
    Q_PROPERTY(QString statusFilter READ statusFilter WRITE setStatusFilter NOTIFY statusFilterChanged)
    Q_PROPERTY(QString typeFilter READ typeFilter WRITE setTypeFilter NOTIFY typeFilterChanged)
    Q_PROPERTY(VoucherListModel *vouchers READ vouchers CONSTANT)

public:
    VoucherListState(AppDatabase &database, VoucherRepository &repository, const LocaleNotifier &locale,
                     QObject *parent = nullptr);
    ~VoucherListState() override;

    const QString &statusFilter() const { return m_statusFilter; }
    void setStatusFilter(const QString &status);
    const QString &typeFilter() const { return m_typeFilter; }
    void setTypeFilter(const QString &type);

    VoucherListModel *vouchers();

Q_SIGNALS:
    void statusFilterChanged();
    void typeFilterChanged();

private:
    void filtersChanged() override;

    AppDatabase &m_database;
    VoucherRepository &m_repository;
    const LocaleNotifier &m_locale;
    QString m_statusFilter;
    QString m_typeFilter;
    VoucherListModel *m_vouchers = nullptr;
};
