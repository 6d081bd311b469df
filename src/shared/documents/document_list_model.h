#pragma once

#include "shared/documents/document_rows.h"

#include <QAbstractListModel>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

struct DocumentKind;

// The base of a document list: the headers of a registered kind, newest first, of a status
// and with a number containing the search when given. Reads `pageSize` rows and
// `loadMore()` more each time the view comes near its end, and follows the header table
// while shown: a write that reports single rows (a status claimed, Connection::updateRowById)
// reads those rows alone and changes them in place or drops those that left the list; any
// other write of the table, or a reported row that joined the list or moved in it, reads
// the loaded rows again. Roles: documentId, number, status, row (the header by member name,
// as the detail base gives it).
class DocumentListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString kind READ kindName WRITE setKindName NOTIFY kindChanged)
    Q_PROPERTY(QString status READ status WRITE setStatus NOTIFY statusChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // No read has given its rows yet.
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // The last read failed: its diagnostic text, else "".
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)

public:
    // RefusalRole: the server's message on the document's change it refused for good, else empty.
    enum Role { DocumentIdRole = Qt::UserRole + 1, NumberRole, StatusRole, RowRole, RefusalRole };
    static constexpr int pageSize = 50;

    explicit DocumentListModel(QObject *parent = nullptr);
    ~DocumentListModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QString &kindName() const { return m_kindName; }
    void setKindName(const QString &name);
    const QString &status() const { return m_status; }
    void setStatus(const QString &status);
    const QString &search() const { return m_search; }
    void setSearch(const QString &search);
    int count() const { return int(m_rows.values.size()); }
    bool loading() const { return m_loading; }
    const QString &errorText() const { return m_errorText; }

    // The next page, when there is one.
    Q_INVOKABLE void loadMore();
    // Reads the loaded rows again (after a failure).
    Q_INVOKABLE void reload();

    // How many header rows the list has read from the database since it was made: what
    // following the table costs.
    qint64 rowsRead() const { return m_rowsRead; }

Q_SIGNALS:
    void kindChanged();
    void statusChanged();
    void searchChanged();
    void countChanged();
    void loadingChanged();
    void errorTextChanged();

private:
    class Watch;

    void watch();
    void show(documentrows::Rows rows, bool complete);
    // The reported rows `ids` as read again (`found`: those the list still holds); false when
    // they cannot be applied alone (a row joined the list or moved in it).
    bool showRows(const QSet<QString> &ids, const documentrows::Rows &found);
    void fail(const QString &text);
    // The value of `row` in the column of `member`; invalid when there is no such column.
    QVariant valueOf(const documentrows::Row &row, const QString &member) const;

    QString m_kindName;
    std::shared_ptr<const DocumentKind> m_kind;
    QString m_status;
    QString m_search;
    int m_limit = pageSize;
    bool m_complete = false;
    bool m_loading = true;
    QString m_errorText;
    documentrows::Rows m_rows;
    qint64 m_rowsRead = 0;
    std::unique_ptr<Watch> m_watch;
};
