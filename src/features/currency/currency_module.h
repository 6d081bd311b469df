#pragma once

#include <memory>

class AppScope;
class BaseCurrencySymbol;
class CurrencyController;
class CurrencyRepository;

// The currency feature's objects in the container, each made at first use and kept for the
// life of the application.
class CurrencyModule
{
public:
    explicit CurrencyModule(AppScope &scope);
    ~CurrencyModule();

    // The in-memory currency list (currencyRepositoryProvider).
    CurrencyRepository &repository();
    // The base currency's symbol (baseCurrencySymbolProvider).
    BaseCurrencySymbol &baseSymbol();
    // The currency screen's state and actions.
    CurrencyController &controller();

private:
    AppScope &m_scope;
    std::unique_ptr<CurrencyRepository> m_repository;
    std::unique_ptr<BaseCurrencySymbol> m_baseSymbol;
    std::unique_ptr<CurrencyController> m_controller;
};
