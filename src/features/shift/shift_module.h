#pragma once

#include <memory>

class AppScope;
class ShiftController;
class ShiftRepository;

// The till's shift feature's objects in the container, each made at first use.
class ShiftModule
{
public:
    explicit ShiftModule(AppScope &scope);
    ~ShiftModule();

    ShiftRepository &repository();
    // The sales screen's shift.
    ShiftController &controller();

private:
    AppScope &m_scope;
    std::unique_ptr<ShiftRepository> m_repository;
    std::unique_ptr<ShiftController> m_controller;
};
