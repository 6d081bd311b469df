/*
 * Holds the fixed texts of two exceptions about a record that has left the device, English first
 * and Arabic second: one says nothing was saved, the other that changes cannot be.
 */
#include "core/sync/record_gone.h"

RecordGoneException::RecordGoneException() :
    AppError(QStringLiteral("This record is no longer on this device: nothing was saved"),
             QStringLiteral("لم يعد هذا السجل على هذا الجهاز: لم يُحفظ شيء"))
{
}

RecordLeftException::RecordLeftException() :
    AppError(QStringLiteral("This record is no longer on this device (withdrawn or deleted on the server): "
                            "changes made here cannot be saved"),
             QStringLiteral("لم يعد هذا السجل على هذا الجهاز (سُحب أو حُذف على الخادم): "
                            "لا يمكن حفظ التغييرات التي أُجريت هنا"))
{
}
