/*
 * Emits only on a real change, which stops two-way updates from looping.
 */
#include "shared/widgets/text_controller.h"

void TextController::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    Q_EMIT textChanged();
}
