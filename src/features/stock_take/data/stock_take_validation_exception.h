#pragma once

#include "core/utils/app_error.h"

// A stock take operation refused before anything was written (not found, wrong status,
// nothing or not everything counted). what() is the text form screens show:
// "StockTakeValidationException: " and the English message.
class StockTakeValidationException : public AppError
{
public:
    enum class Reason {
        NotFound,
        CompleteNotInProgress,
        CompleteWithoutItems,
        CompleteWithUncounted,
        CancelCompleted,
        CancelCancelled,
        DeleteCompleted,
    };

    // `remaining` is only read for CompleteWithUncounted.
    explicit StockTakeValidationException(Reason reason, qint64 remaining = 0);

    Reason reason() const { return m_reason; }
    // "StockTakeValidationException: " followed by the English message.
    QString textForm() const;
    const char *what() const noexcept override { return m_textForm.constData(); }

private:
    Reason m_reason;
    QByteArray m_textForm;
};
