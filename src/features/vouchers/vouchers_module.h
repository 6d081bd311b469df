#pragma once

#include <memory>

class AppScope;
class VoucherListState;
class VoucherRepository;

// The vouchers feature's objects in the container, each made at first use.
class VouchersModule
{
public:
    explicit VouchersModule(AppScope &scope);
    ~VouchersModule();

    VoucherRepository &repository();
    // The voucher list's search and filters with the list that follows them, for the run.
    VoucherListState &listState();

private:
    AppScope &m_scope;
    std::unique_ptr<VoucherRepository> m_repository;
    std::unique_ptr<VoucherListState> m_listState;
};
