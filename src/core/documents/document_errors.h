#pragma once

#include "core/utils/app_error.h"

#include <optional>

// An action the document's status machine does not allow from its status (or a document
// that is not there), when its kind names no refusal of its own. Nothing is written.
class DocumentRefusedException : public AppError
{
public:
    DocumentRefusedException(const QString &action, const std::optional<QString> &status);
};

// A refused change withdrawn from a document the server never received: there is no server
// copy to go back to, so the document is corrected and sent again instead. Nothing is written.
class RefusalNotWithdrawnException : public AppError
{
public:
    RefusalNotWithdrawnException();
};

// A step on a document whose change the server refused for good: what it builds on may not
// stand, so the refusal is settled first (sent again or withdrawn). Nothing is written.
class DocumentChangeRefusedException : public AppError
{
public:
    DocumentChangeRefusedException();
};
