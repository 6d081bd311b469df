/*
 * Makes the feature's store and controller at first use and keeps one of each; asking for the
 * controller makes the store first.
 */
#include "features/users/users_module.h"

#include "core/providers/app_scope.h"
#include "features/users/data/user_repository.h"
#include "features/users/providers/users_controller.h"

UsersModule::UsersModule(AppScope &scope) : m_scope(scope) { }

// Defaulted here because unique_ptr needs the complete types to delete them, and the header only
// declares them.
UsersModule::~UsersModule() = default;

UserRepository &UsersModule::repository()
{
    if (!m_repository)
        m_repository = std::make_unique<UserRepository>(m_scope.appDatabase(), m_scope.clock());
    return *m_repository;
}

UsersController &UsersModule::controller()
{
    if (!m_controller)
        m_controller = std::make_unique<UsersController>(repository(), m_scope.locale());
    return *m_controller;
}
