/*
 * Holds the entity descriptors and answers lookups by name or deletion type. The registry collects
 * descriptors and builds the shared list on first request; a later registration drops the cached
 * list, so earlier holders keep theirs unchanged. Lookups scan linearly and return pointers into
 * the list, valid only while it lives.
 */
#include "core/sync/synced_entity.h"

#include <algorithm>

SyncedEntities::SyncedEntities(QList<SyncedEntity> entities) : m_entities(std::move(entities))
{
    // The stored pointers stay good because m_entities does not change afterwards and the class
    // can be neither copied nor moved.
    for (const SyncedEntity &entity : std::as_const(m_entities)) {
        if (entity.pull)
            m_pulls.append(&entity);
    }
    // Phase decides before order: Products with order 0 runs after ContactsAccounts with order 9.
    // Equal pairs keep their registration order.
    std::stable_sort(m_pulls.begin(), m_pulls.end(), [](const SyncedEntity *a, const SyncedEntity *b) {
        return std::pair(int(a->pull->phase), a->pull->order) < std::pair(int(b->pull->phase), b->pull->order);
    });
}

const SyncedEntity *SyncedEntities::find(const QString &name) const
{
    for (const SyncedEntity &entity : m_entities) {
        if (entity.name == name)
            return &entity;
    }
    return nullptr;
}

const SyncedEntity *SyncedEntities::findDeletion(const QString &deletionType) const
{
    for (const SyncedEntity &entity : m_entities) {
        // Without the emptiness check, an empty argument would match the first entity that has no
        // deletion type.
        if (!entity.deletionType.isEmpty() && entity.deletionType == deletionType)
            return &entity;
    }
    return nullptr;
}

namespace {

QString entityFieldOr(const SyncedEntity *entity, QString SyncedEntity::*field, const QString &otherwise)
{
    return entity && !(entity->*field).isEmpty() ? entity->*field : otherwise;
}

} // namespace

QString SyncedEntities::labelEn(const QString &name) const
{
    return entityFieldOr(find(name), &SyncedEntity::labelEn, name);
}

QString SyncedEntities::labelAr(const QString &name) const
{
    return entityFieldOr(find(name), &SyncedEntity::labelAr, name);
}

QString SyncedEntities::icon(const QString &name) const
{
    return entityFieldOr(find(name), &SyncedEntity::icon, defaultIcon);
}

void SyncedEntityRegistry::add(SyncedEntity entity)
{
    Q_ASSERT_X(std::none_of(m_added.cbegin(), m_added.cend(),
                            [&entity](const SyncedEntity &added) { return added.name == entity.name; }),
               "SyncedEntityRegistry::add", "an entity of that name is registered already");
    m_added.append(std::move(entity));
    m_made.reset();
}

std::shared_ptr<const SyncedEntities> SyncedEntityRegistry::entities() const
{
    if (!m_made)
        m_made = std::make_shared<const SyncedEntities>(m_added);
    return m_made;
}
