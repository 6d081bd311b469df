/*
 * Creates the voucher repository and the list state on first request and returns the same
 * instances afterwards. The list state keeps a reference to the repository, so listState() obtains
 * it through repository(), which makes it if needed. The scope is held by reference and must
 * outlive the module.
 */
#include "features/vouchers/vouchers_module.h"

#include "core/documents/document_kinds.h"
#include "core/providers/app_scope.h"
#include "features/vouchers/data/voucher_repository.h"
#include "features/vouchers/providers/voucher_list_state.h"

VouchersModule::VouchersModule(AppScope &scope) : m_scope(scope) { }

// The list state reads the repository: it goes first.
VouchersModule::~VouchersModule()
{
    m_listState.reset();
}

VoucherRepository &VouchersModule::repository()
{
    if (!m_repository) {
        m_repository = std::make_unique<VoucherRepository>(VoucherRepository::Services{
            .database = m_scope.appDatabase(), .writer = m_scope.documents().writer(voucherkind::entityType)});
    }
    return *m_repository;
}

VoucherListState &VouchersModule::listState()
{
    if (!m_listState)
        m_listState = std::make_unique<VoucherListState>(m_scope.appDatabase(), repository(), m_scope.locale());
    return *m_listState;
}
