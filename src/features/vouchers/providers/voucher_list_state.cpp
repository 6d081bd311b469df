#include "features/vouchers/providers/voucher_list_state.h"

#include "features/vouchers/providers/voucher_list_model.h"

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
    if (m_vouchers)
        m_vouchers->query(m_statusFilter, m_typeFilter, m_search);
}

VoucherListModel *VoucherListState::vouchers()
{
    if (!m_vouchers) {
        m_vouchers = new VoucherListModel(m_database, m_repository, this);
        m_vouchers->query(m_statusFilter, m_typeFilter, m_search);
    }
    return m_vouchers;
}
