/*
 * Passes AppError the fixed refusal text, the English wording first, then the Arabic.
 */
#include "core/sync/record_holds_others.h"

RecordHoldsOthersException::RecordHoldsOthersException() :
    AppError(QStringLiteral("Records on this device are filed under it: withdraw or move them first"),
             QStringLiteral("سجلات على هذا الجهاز مدرجة تحته: اسحبها أو انقلها أولاً"))
{
}
