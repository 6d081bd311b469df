/*
 * Builds the sign-in repository and controller on first request and returns those same objects
 * afterwards.
 */
#include "features/auth/auth_module.h"

#include "features/auth/data/auth_repository.h"
#include "features/auth/providers/login_controller.h"

AuthModule::AuthModule(AppScope &scope) : m_scope(scope) { }

// Defined here because the unique_ptr members need complete types to delete.
AuthModule::~AuthModule() = default;

AuthRepository &AuthModule::repository()
{
    if (!m_repository)
        m_repository = std::make_unique<AuthRepository>(m_scope);
    return *m_repository;
}

LoginController &AuthModule::loginController()
{
    if (!m_loginController)
        m_loginController = std::make_unique<LoginController>(m_scope, repository());
    return *m_loginController;
}
