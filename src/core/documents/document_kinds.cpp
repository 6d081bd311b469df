/*
 * Holds one immutable description per kind and the writer built from it, both looked up by the
 * kind's name. A kind has to be added before its writer is requested, and the scope's services are
 * fetched only at that first request.
 */
#include "core/documents/document_kinds.h"

#include "core/documents/document_writer.h"
#include "core/providers/app_scope.h"

DocumentKinds::DocumentKinds(AppScope &scope) : m_scope(scope) { }

DocumentKinds::~DocumentKinds() = default;

void DocumentKinds::add(DocumentKind kind)
{
    Q_ASSERT_X(!m_kinds.contains(kind.name), "DocumentKinds::add", "a kind of that name is registered already");
    if (!kind.tables.header.empty())
        m_scope.syncedEntities().add(kind.syncedEntity());
    // Copied out first: the order in which arguments are evaluated is unspecified, so the move
    // could empty the name before it is used as the key.
    const QString name = kind.name;
    m_kinds.insert(name, std::make_shared<const DocumentKind>(std::move(kind)));
}

std::shared_ptr<const DocumentKind> DocumentKinds::find(const QString &name) const
{
    return m_kinds.value(name);
}

DocumentWriter &DocumentKinds::writer(const QString &name)
{
    // Inserts an empty slot on first use, filled through this reference; find() reads only
    // m_kinds, so the reference stays valid.
    std::shared_ptr<DocumentWriter> &writer = m_writers[name];
    if (!writer) {
        const std::shared_ptr<const DocumentKind> kind = find(name);
        Q_ASSERT_X(kind, "DocumentKinds::writer", "the kind is not registered");
        writer = std::make_shared<DocumentWriter>(DocumentWriter::Services{.database = m_scope.appDatabase(),
                                                                           .queue = m_scope.syncQueueDao().writer(),
                                                                           .push = m_scope.immediatePush(),
                                                                           .clock = m_scope.sharedClock()},
                                                  kind);
    }
    return *writer;
}
