#pragma once

#include "features/vouchers/providers/voucher_list_model.h"

#include <QObject>
#include <QString>

class AppDatabase;
class VoucherRepository;

// The voucher list's search text and status and type filters, kept for the whole run (all
// start empty: every voucher), and the paged list that follows them, newest created first
// (VoucherRepository::selectAll). A change of any of them reads the list from its first page.
class VoucherListState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    Q_PROPERTY(QString statusFilter READ statusFilter WRITE setStatusFilter NOTIFY statusFilterChanged)
    Q_PROPERTY(QString typeFilter READ typeFilter WRITE setTypeFilter NOTIFY typeFilterChanged)
    Q_PROPERTY(VoucherListModel *vouchers READ vouchers CONSTANT)

public:
    VoucherListState(AppDatabase &database, VoucherRepository &repository, QObject *parent = nullptr);
    ~VoucherListState() override;

    const QString &search() const { return m_search; }
    void setSearch(const QString &search);
    const QString &statusFilter() const { return m_statusFilter; }
    void setStatusFilter(const QString &status);
    const QString &typeFilter() const { return m_typeFilter; }
    void setTypeFilter(const QString &type);

    // Made at the first read, so the database is not touched before a screen asks.
    VoucherListModel *vouchers();

Q_SIGNALS:
    void searchChanged();
    void statusFilterChanged();
    void typeFilterChanged();

private:
    // Sets `value` and reads the list again when it changed.
    void change(QString &value, const QString &next, void (VoucherListState::*changed)());

    AppDatabase &m_database;
    VoucherRepository &m_repository;
    QString m_search;
    QString m_statusFilter;
    QString m_typeFilter;
    VoucherListModel *m_vouchers = nullptr;
};
