#pragma once

#include <memory>

class AppScope;
class TaxController;
class TaxRepository;

// The tax feature's objects in the container, each made at first use and kept for the life
// of the application (so the list, the search and the show-inactive flag last one run).
class TaxModule
{
public:
    explicit TaxModule(AppScope &scope);
    ~TaxModule();

    TaxRepository &repository();
    // The tax screen's state and actions.
    TaxController &controller();

private:
    AppScope &m_scope;
    std::unique_ptr<TaxRepository> m_repository;
    std::unique_ptr<TaxController> m_controller;
};
