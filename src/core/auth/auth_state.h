#pragma once

#include <QString>

#include <optional>

// Whether a user is signed in and to which tenant. An immutable value: every change of the
// sign-in makes a new one.
struct AuthState
{
    std::optional<QString> token;
    std::optional<QString> tenantDomain;
    bool isLoading = true; // only until the stored values have been read

    AuthState copyWith(std::optional<QString> newToken) const { return {std::move(newToken), tenantDomain, isLoading}; }
    bool hasToken() const { return token.has_value(); }
    bool operator==(const AuthState &) const = default;
};
