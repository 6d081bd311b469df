#pragma once

#include <QString>

#include <exception>

// What a screen shows for a failure: an AppError's message in the language given by its code,
// else the exception's own text.
QString errorMessage(const std::exception &error, const QString &languageCode);
