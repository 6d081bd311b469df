#pragma once

#include <QString>

#include <optional>

// The outcome of one sign-in: a success has no message, a failure always has one.
struct LoginResult
{
    bool isSuccess = false;
    std::optional<QString> message;

    static LoginResult success() { return {true, std::nullopt}; }
    static LoginResult error(QString message) { return {false, std::move(message)}; }
};
