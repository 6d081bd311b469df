#pragma once

#include "core/providers/future_state.h"

#include <QColor>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class QQuickItem;
struct DocumentKind;
struct DocumentTransition;
namespace db {
class Connection;
template <typename T> class Watch;
} // namespace db
Q_MOC_INCLUDE(<QQuickItem>)

// The base of a document's detail screen: the document of a registered kind by local id, its
// header (the header's columns by name), its lines in stored order and the actions its
// status allows by the kind's table. An action asks its question over the screen, runs under
// the busy flag and tells its outcome (told()); the document is read again afterwards, or
// removed() is told for the screen to leave. A feature's detail derives from it to add what
// it shows (headerView, lineView) and its own failure texts. The document is followed while
// shown: a change written meanwhile (a refusal that arrives, a pull) shows when it is written.
class DocumentDetail : public FutureState
{
    Q_OBJECT
    QML_ELEMENT
    // The kind's name, as registered (DocumentKinds).
    Q_PROPERTY(QString kind READ kindName WRITE setKindName NOTIFY kindChanged)
    Q_PROPERTY(QString documentId READ documentId WRITE setDocumentId NOTIFY documentIdChanged)
    // The kind's label in the active language, and its icon.
    Q_PROPERTY(QString label READ label NOTIFY kindChanged)
    Q_PROPERTY(QString icon READ icon NOTIFY kindChanged)
    // False while loading, when it failed and when no document has that id.
    Q_PROPERTY(bool found READ found NOTIFY documentChanged)
    Q_PROPERTY(QVariantMap document READ document NOTIFY documentChanged)
    Q_PROPERTY(QVariantList lines READ lines NOTIFY documentChanged)
    Q_PROPERTY(int lineCount READ lineCount NOTIFY documentChanged)
    // {"action", "name" (the action as a member name: "payAll"), "label", "icon", "colour"
    // (transparent: the theme's), "destructive", "warns"} of each action the status allows
    // and the detail offers, in table order.
    Q_PROPERTY(QVariantList actions READ actions NOTIFY documentChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // The server's message on the document's change it refused for good (a 4xx, or retries
    // run out); empty while it has none. The document shows it until it is sent again, and
    // offers no action building on it meanwhile (actions is empty).
    Q_PROPERTY(QString refusal READ refusal NOTIFY documentChanged)
    // A refused change that can be withdrawn: of a document the server holds (its copy comes
    // back), or the creation of one it never received (taken back on the device).
    Q_PROPERTY(bool withdrawable READ withdrawable NOTIFY documentChanged)
    // The refused change is the document's deletion: it was put back as it was; sent again, it
    // is taken off again and the screen leaves (removed()).
    Q_PROPERTY(bool refusedRemoval READ refusedRemoval NOTIFY documentChanged)
    // A change of the document waits to be taken by the server (made offline, or sent again).
    Q_PROPERTY(bool waiting READ waiting NOTIFY documentChanged)

public:
    // LSnackBar's kinds, in its order.
    enum SnackKind { Info, Success, Warning, Error };
    Q_ENUM(SnackKind)

    // `scope`: the container it reads from; none: the one handed to the QML engine that made it.
    explicit DocumentDetail(QObject *parent = nullptr, AppScope *scope = nullptr);
    ~DocumentDetail() override;

    const QString &kindName() const { return m_kindName; }
    void setKindName(const QString &name);
    const QString &documentId() const { return m_documentId; }
    void setDocumentId(const QString &id);
    QString label() const;
    QString icon() const;
    bool found() const { return m_document.has_value(); }
    QVariantMap document() const;
    QVariantList lines() const;
    int lineCount() const { return m_document ? int(m_document->lines.size()) : 0; }
    QVariantList actions() const;
    bool busy() const { return m_busy; }
    QString refusal() const;
    bool withdrawable() const;
    bool refusedRemoval() const;
    bool waiting() const;

    Q_INVOKABLE void reload();
    // The refused change back in the queue and pushed at once (RefusedChange::sendAgain):
    // after the document was corrected, or when what the server lacked is now there.
    Q_INVOKABLE void sendAgain();
    QCoro::Task<> sendAgainTask();
    // The refused change withdrawn (kept in the sync log's archive; DocumentWriter::
    // withdrawRefused): the document is taken back as the server holds it by a full sync
    // started at once, or, never received, removed (removed() is told).
    Q_INVOKABLE void withdraw();
    QCoro::Task<> withdrawTask();
    // Asks over `context` first; a cancelled question does nothing.
    Q_INVOKABLE void act(const QString &action, QQuickItem *context);
    QCoro::Task<> run(QString action, QPointer<QQuickItem> context);

    // A stored document as read: its header and its lines, each by column name.
    struct Read
    {
        QVariantMap header;
        QVariantList lines;
        QString status;
    };

Q_SIGNALS:
    void kindChanged();
    void documentIdChanged();
    void documentChanged();
    void busyChanged();
    // A transparent tint leaves the snack bar kind's own colour.
    void told(const QString &message, int kind, const QColor &tint = Qt::transparent);
    void removed(const QString &message);

protected:
    // What the screen shows of the header and of each line; the stored columns by default.
    virtual QVariantMap headerView(const QVariantMap &header) const { return header; }
    virtual QVariantMap lineView(const QVariantMap &line) const { return line; }
    // The text a refused or failed action shows.
    virtual QString failureText(const std::exception &error) const;
    // Whether the screen offers `step`, which the status allows; every one by default.
    virtual bool offers(const DocumentTransition &) const { return true; }
    // Whether the document offers any action now: none while a change of it is refused, so
    // nothing builds on it (no Reverse of a refused approval, no invoice of a refused deletion).
    bool actsNow() const;
    // Asks `step`'s question over `context`, then runs `work` under the busy flag and tells
    // its outcome as the step does: a feature's own work under the step's question and answer.
    QCoro::Task<> askAndRun(DocumentTransition step, QPointer<QQuickItem> context, std::function<QCoro::Task<>()> work);
    const std::shared_ptr<const DocumentKind> &documentKind() const;

private:
    void setBusy(bool busy);
    // Reads the document again after every write to its tables.
    void follow();
    static std::optional<Read> readDocument(db::Connection &connection, const DocumentKind &kind, const QString &id);
    // A colour of the kind's table (ARGB); 0, none, as transparent.
    static QColor colourOf(quint32 rgba);

    QString m_kindName;
    mutable std::shared_ptr<const DocumentKind> m_kind;
    mutable bool m_kindFound = false;
    QString m_documentId;
    std::optional<Read> m_document;
    std::unique_ptr<db::Watch<std::optional<Read>>> m_watch;
    bool m_busy = false;
};
