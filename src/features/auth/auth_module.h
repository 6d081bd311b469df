#pragma once

#include <memory>

class AppScope;
class AuthRepository;
class LoginController;

// The sign-in feature's objects in the container, each made at first use.
class AuthModule
{
public:
    explicit AuthModule(AppScope &scope);
    ~AuthModule();

    AuthRepository &repository();
    // The sign-in's loading flag and last message (loginLoadingProvider, loginErrorProvider).
    LoginController &loginController();

private:
    AppScope &m_scope;
    std::unique_ptr<AuthRepository> m_repository;
    std::unique_ptr<LoginController> m_loginController;
};
