#include "core/documents/document_kind.h"

#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/utils/ids.h"

QString BilingualText::active() const
{
    const bool arabic = AppScope::instance().locale().activeLanguage() == QLatin1String("ar");
    return arabic && !ar.isEmpty() ? ar : en;
}

const DocumentTransition *DocumentKind::transition(const QString &status, const QString &action) const
{
    const DocumentTransition *anyStatus = nullptr;
    for (const DocumentTransition &step : transitions) {
        if (step.action != action)
            continue;
        if (step.from == status)
            return &step;
        if (step.from.isEmpty() && !anyStatus)
            anyStatus = &step;
    }
    return anyStatus;
}

std::vector<const DocumentTransition *> DocumentKind::actionsFrom(const QString &status) const
{
    std::vector<const DocumentTransition *> allowed;
    for (const DocumentTransition &step : transitions) {
        if (transition(status, step.action) == &step)
            allowed.push_back(&step);
    }
    return allowed;
}

QString DocumentKind::makeNumber(db::Connection &connection) const
{
    if (nextNumber)
        return nextNumber(connection, numberPrefix);
    return numberPrefix + newId().left(8).toUpper();
}

SyncedEntity DocumentKind::syncedEntity() const
{
    SyncedEntity entity = sync;
    entity.name = name;
    entity.labelEn = label.en;
    entity.labelAr = label.ar;
    entity.icon = icon;
    entity.deletes = {.table = tables.header, .linesTable = tables.lines, .linesParentColumn = tables.linesParent};
    entity.writeBack.table = tables.header;
    entity.writeBack.keepsServerId = true;
    entity.ownIdInPath = true;
    entity.batchable = false;
    return entity;
}
