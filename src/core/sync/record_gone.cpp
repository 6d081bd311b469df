#include "core/sync/record_gone.h"

RecordGoneException::RecordGoneException() :
    AppError(QStringLiteral("This record is no longer on this device: nothing was saved"),
             QStringLiteral("لم يعد هذا السجل على هذا الجهاز: لم يُحفظ شيء"))
{
}
