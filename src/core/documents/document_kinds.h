#pragma once

#include <QHash>
#include <QString>

#include <memory>

class AppScope;
class DocumentWriter;
struct DocumentKind;

// Where the features register their document kinds (the container owns one). add() also
// registers the kind's synced entity, so a kind is one setup line; a kind without a table
// of its own (one booked as another kind's documents) only names its statuses and syncs as
// what it is booked as. writer() makes the kind's writer at first use, once the setups are
// done.
class DocumentKinds
{
public:
    explicit DocumentKinds(AppScope &scope);
    ~DocumentKinds();
    Q_DISABLE_COPY_MOVE(DocumentKinds)

    // Asserts that the name is new.
    void add(DocumentKind kind);
    // None for an unknown name.
    std::shared_ptr<const DocumentKind> find(const QString &name) const;
    // The writer of a registered kind (asserts that it is).
    DocumentWriter &writer(const QString &name);

private:
    AppScope &m_scope;
    QHash<QString, std::shared_ptr<const DocumentKind>> m_kinds;
    QHash<QString, std::shared_ptr<DocumentWriter>> m_writers;
};
