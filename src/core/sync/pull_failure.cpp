/*
 * Builds the messages of a failed pull, each as an English and an Arabic text made from the same
 * values in the same order, and hands the pair to the AppError constructor.
 */
#include "core/sync/pull_failure.h"

#include "core/api/http_error.h"

#include <QStringList>

PullFailure PullFailure::requestFailed(const QString &path, const HttpError &error)
{
    // Passing both values in one arg() call fills them in a single pass, so a percent sequence
    // inside the path or the message is not taken for a placeholder. The result is no HttpError,
    // so it goes past runPhase()'s handler for those.
    return {QStringLiteral("The request for %1 failed: %2").arg(path, error.messageEn()),
            QStringLiteral("فشل طلب %1: %2").arg(path, error.messageAr())};
}

PullFailure PullFailure::unreadablePage(const QString &path, int page)
{
    return {QStringLiteral("The server's answer to %1 (page %2) could not be read").arg(path).arg(page),
            QStringLiteral("تعذرت قراءة رد الخادم على %1 (الصفحة %2)").arg(path).arg(page)};
}

PullFailure PullFailure::incompleteList(const QString &path, qsizetype listed, qint64 total)
{
    return {QStringLiteral("The list of %1 was not read whole: %2 of %3 items").arg(path).arg(listed).arg(total),
            QStringLiteral("لم تُقرأ قائمة %1 كاملة: %2 من %3 عنصرًا").arg(path).arg(listed).arg(total)};
}

PullFailure PullFailure::repeatedPage(const QString &path, int page)
{
    return {QStringLiteral("The list of %1 was not read whole: page %2 repeated an earlier page").arg(path).arg(page),
            QStringLiteral("لم تُقرأ قائمة %1 كاملة: كررت الصفحة %2 صفحة سابقة").arg(path).arg(page)};
}

PullFailure PullFailure::skippedItems(const QString &entityEn, const QString &entityAr, const QList<SkippedItem> &items)
{
    QStringList en;
    QStringList ar;
    for (const SkippedItem &item : items) {
        // The id and the reason are the same in both languages; only the entity's name differs, as
        // in "Product 12 (no name)".
        en << QStringLiteral("%1 %2 (%3)").arg(entityEn, item.serverId, item.reason);
        ar << QStringLiteral("%1 %2 (%3)").arg(entityAr, item.serverId, item.reason);
    }
    // The joined items are appended, not passed through arg(), so percent signs in a reason stay
    // as they are.
    return {QStringLiteral("Not stored, tried again on the next pull: ") + en.join(QStringLiteral("; ")),
            QStringLiteral("لم يُخزَّن، وتُعاد المحاولة في المزامنة التالية: ") + ar.join(QStringLiteral("؛ "))};
}

PullFailure PullFailure::clashes(const QStringList &serverIds)
{
    const QString ids = serverIds.join(QStringLiteral(", "));
    return {QStringLiteral("Kept this device's own records: the server gave their ids (%1) to other records").arg(ids),
            QStringLiteral("أُبقيت سجلات هذا الجهاز: أعطى الخادم أرقامها (%1) لسجلات أخرى").arg(ids)};
}
