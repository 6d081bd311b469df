#pragma once

#include "core/db/paged_list_model.h"
#include "core/providers/qml_scope.h"
#include "shared/documents/document_rows.h"

#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <atomic>
#include <memory>

struct DocumentKind;

// The base of a document list: the headers of a registered kind, newest first, of a status
// and with a number containing the search when given, on the paged list of the database
// layer (a page at a time, each change of single headers read alone). Roles: documentId,
// number, status, row (the header by member name, as the detail base gives it), refusal.
class DocumentListModel : public PagedListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString kind READ kindName WRITE setKindName NOTIFY kindChanged)
    Q_PROPERTY(QString status READ status WRITE setStatus NOTIFY statusChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)

public:
    // RefusalRole: the server's message on the document's change it refused for good, else empty.
    enum Role { DocumentIdRole = Qt::UserRole + 1, NumberRole, StatusRole, RowRole, RefusalRole };
    static constexpr int pageSize = 50;

    // `scope`: the container it lists from; none: the one handed to the QML engine that made it.
    explicit DocumentListModel(QObject *parent = nullptr, AppScope *scope = nullptr);
    ~DocumentListModel() override;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QString &kindName() const { return m_kindName; }
    void setKindName(const QString &name);
    const QString &status() const { return m_status; }
    void setStatus(const QString &status);
    const QString &search() const { return m_search; }
    void setSearch(const QString &search);

    // How many header rows the list has read from the database since it was made: what
    // following the table costs.
    qint64 rowsRead() const { return *m_rowsRead; }

Q_SIGNALS:
    void kindChanged();
    void statusChanged();
    void searchChanged();

protected:
    void insertStored(int at, const Rows &rows, int from, int count) override;
    void removeStored(int at, int count) override;
    void moveStored(int from, int to) override;
    bool replaceStored(int at, const Rows &rows, int from) override;
    void clearStored() override;
    db::SqlValues keyAt(int row) const override;
    QString failureText(const std::exception &error) const override;

private:
    struct HeaderRows;

    // The list of the kind, status and search as they now are, from its first page.
    void query();
    // The value of `row` in the column of `member`; invalid when there is no such column.
    QVariant valueOf(const documentrows::Row &row, const QString &member) const;

    ScopeOf m_scope;
    QString m_kindName;
    std::shared_ptr<const DocumentKind> m_kind;
    QString m_status;
    QString m_search;
    // The window's rows, each with its key; their members as the first read gave them (every
    // read has the same columns).
    documentrows::Rows m_rows;
    // Counted on the worker as each read ends, read on the UI thread once delivered.
    std::shared_ptr<std::atomic<qint64>> m_rowsRead;
};
