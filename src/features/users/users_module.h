#pragma once

#include <memory>

class AppScope;
class UserRepository;
class UsersController;

// The long-lived objects of the users and roles feature, each made at first use.
class UsersModule
{
public:
    explicit UsersModule(AppScope &scope);
    ~UsersModule();

    // The store (userRepositoryProvider); its users last as long as the program runs.
    UserRepository &repository();
    // What the users screen shows and does.
    UsersController &controller();

private:
    AppScope &m_scope;
    std::unique_ptr<UserRepository> m_repository;
    std::unique_ptr<UsersController> m_controller;
};
