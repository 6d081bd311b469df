#pragma once

#include <QString>

// Whether a failed push is expected to pass without the user changing anything.
enum class SyncErrorType {
    Fixable,   // the system retries, or waiting / reconnecting fixes it
    Permanent, // needs a change by the user or the server
};

// A failed push explained for a shop keeper, in both languages, with a machine code.
struct SyncErrorInfo
{
    SyncErrorType type = SyncErrorType::Permanent;
    QString messageEn;
    QString messageAr;
    QString code;

    friend bool operator==(const SyncErrorInfo &, const SyncErrorInfo &) = default;
};
