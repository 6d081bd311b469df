#include "core/documents/document_kind.h"

#include "core/documents/document_number.h"
#include "core/l10n/locale_notifier.h"

#include <algorithm>

QString BilingualText::active(const LocaleNotifier &locale) const
{
    return in(locale.activeLanguage() == QLatin1String("ar"));
}

const DocumentStatus &DocumentKind::statusOf(const QString &value) const
{
    for (const DocumentStatus &status : statuses) {
        if (status.value.compare(value, Qt::CaseInsensitive) == 0)
            return status;
    }
    return otherStatus;
}

const DocumentTransition *DocumentKind::transition(const QString &status, const QString &action) const
{
    const DocumentTransition *anyStatus = nullptr;
    for (const DocumentTransition &step : transitions) {
        if (step.action != action)
            continue;
        if (step.from == status)
            return &step;
        if (step.from.isEmpty() && !anyStatus && !step.except.contains(status))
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
    return documentnumber::random(numberPrefix);
}

SyncedEntity DocumentKind::syncedEntity() const
{
    SyncedEntity entity = sync;
    entity.name = name;
    // The sync log may name it as the kind does not (an order there shows the cart).
    if (entity.labelEn.isEmpty())
        entity.labelEn = label.en;
    if (entity.labelAr.isEmpty())
        entity.labelAr = label.ar;
    if (entity.icon.isEmpty())
        entity.icon = icon;
    entity.deletes = {.table = tables.header, .linesTable = tables.lines, .linesParentColumn = tables.linesParent};
    entity.writeBack.table = tables.header;
    entity.writeBack.keepsServerId = true;
    // A kind whose requests name it in their paths gets the same id in the payload's "id";
    // one whose paths never do keeps the server's id as it came (a number stays one).
    entity.ownIdInPath = std::any_of(transitions.begin(), transitions.end(), [](const DocumentTransition &step) {
        return step.path.contains(QLatin1String("{id}"));
    });
    entity.batchable = false;
    return entity;
}
