/*
 * Keeps the voucher list's filters and creates the list model only when vouchers() is first
 * called. Filters set before then wait in the members until that first query.
 */
#include "features/vouchers/providers/voucher_list_state.h"

VoucherListState::VoucherListState(AppDatabase &database, VoucherRepository &repository, const LocaleNotifier &locale,
                                   QObject *parent) :
    FilteredListState(parent),
    m_database(database),
    m_repository(repository),
    m_locale(locale)
{
}

VoucherListState::~VoucherListState() = default;

void VoucherListState::setStatusFilter(const QString &status)
{
    setFilter(m_statusFilter, status, &VoucherListState::statusFilterChanged);
}

void VoucherListState::setTypeFilter(const QString &type)
{
    setFilter(m_typeFilter, type, &VoucherListState::typeFilterChanged);
}

void VoucherListState::filtersChanged()
{
    // With no model yet there is nothing to query; vouchers() calls this again once it has made
    // one.
    if (m_vouchers)
        m_vouchers->query(m_statusFilter, m_typeFilter, search());
}

VoucherListModel *VoucherListState::vouchers()
{
    if (!m_vouchers) {
        // Parented to this object, which deletes it.
        m_vouchers = new VoucherListModel(m_database, m_repository, m_locale, this);
        filtersChanged();
    }
    return m_vouchers;
}
