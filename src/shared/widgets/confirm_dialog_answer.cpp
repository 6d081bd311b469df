/*
 * Latches the first answer before emitting it, so repeated or reentrant calls emit nothing.
 */
#include "shared/widgets/confirm_dialog_answer.h"

void ConfirmDialogAnswer::give(bool confirmed)
{
    if (m_given)
        return;
    m_given = true;
    Q_EMIT given(confirmed);
}
