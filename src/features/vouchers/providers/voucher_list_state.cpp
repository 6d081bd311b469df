#include "features/vouchers/providers/voucher_list_state.h"

#include "core/db/watched_list_model.h"
#include "features/vouchers/data/voucher_repository.h"

VoucherListState::VoucherListState(AppDatabase &database, VoucherRepository &repository, QObject *parent) :
    QObject(parent),
    m_database(database),
    m_repository(repository)
{
}

VoucherListState::~VoucherListState() = default;

void VoucherListState::setSearch(const QString &search)
{
    change(m_search, search, &VoucherListState::searchChanged);
}

void VoucherListState::setStatusFilter(const QString &status)
{
    change(m_statusFilter, status, &VoucherListState::statusFilterChanged);
}

void VoucherListState::setTypeFilter(const QString &type)
{
    change(m_typeFilter, type, &VoucherListState::typeFilterChanged);
}

void VoucherListState::change(QString &value, const QString &next, void (VoucherListState::*changed)())
{
    if (value == next)
        return;
    value = next;
    Q_EMIT(this->*changed)();
    if (!m_vouchers)
        return; // nobody reads the list yet
    // Views may still hold the old model until they rebind.
    m_vouchers->deleteLater();
    m_vouchers = nullptr;
    voucherList();
    Q_EMIT vouchersChanged();
}

WatchedListModel *VoucherListState::voucherList()
{
    if (!m_vouchers)
        m_vouchers =
            new WatchedListModel(m_database, m_repository.selectAll(m_statusFilter, m_typeFilter, m_search), this);
    return m_vouchers;
}

QAbstractItemModel *VoucherListState::vouchers()
{
    return voucherList();
}
