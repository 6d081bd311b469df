#pragma once

#include <memory>

class AppScope;
class PartnerRepository;
class PartnersController;

// The partners feature's objects in the container, each made at first use and kept for the
// life of the application (so the register and the search last one run).
class PartnersModule
{
public:
    explicit PartnersModule(AppScope &scope);
    ~PartnersModule();

    PartnerRepository &repository();
    // The partners screen's state and actions.
    PartnersController &controller();

private:
    AppScope &m_scope;
    std::unique_ptr<PartnerRepository> m_repository;
    std::unique_ptr<PartnersController> m_controller;
};
