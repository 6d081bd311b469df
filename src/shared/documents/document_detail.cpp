/*
 * Reads one document, with any refused or waiting change, into m_document and serves the
 * properties and allowed steps from that snapshot. Setting the kind or the id starts a read and
 * then a watch on the kind's tables, both through readDocument(), and a new result replaces the
 * snapshot and emits documentChanged. Three tasks act on it: running a step, sending a refused
 * change again and withdrawing it. They share the busy flag, do not start while it is set, and
 * hold a QPointer to the detail because it can be destroyed while they wait.
 */
#include "shared/documents/document_detail.h"

#include "core/db/database.h"
#include "core/documents/document_kinds.h"
#include "core/documents/document_writer.h"
#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/sync/sync_error_classifier.h"
#include "core/sync/sync_queue_dao.h"
#include "core/sync/synced_entity.h"
#include "shared/documents/document_rows.h"
#include "shared/documents/refused_change.h"
#include "shared/widgets/confirm_dialog.h"

#include <QColor>
#include <QQuickItem>

// The shown texts (dates, names in the screen's language) are made at each read: a change of
// language reads them again.
DocumentDetail::DocumentDetail(QObject *parent, AppScope *scope) : FutureState(parent, scope) { }

// Defined here because the header only declares db::Watch, and m_watch needs the complete type to
// destroy it.
DocumentDetail::~DocumentDetail() = default;

void DocumentDetail::setKindName(const QString &name)
{
    if (name == m_kindName)
        return;
    m_kindName = name;
    // Forgotten before kindChanged is emitted: label and icon are read again on that signal
    // through documentKind(), which would otherwise still give the old kind.
    m_kindFound = false;
    Q_EMIT kindChanged();
    reload();
    follow();
}

void DocumentDetail::setDocumentId(const QString &id)
{
    if (id == m_documentId)
        return;
    m_documentId = id;
    Q_EMIT documentIdChanged();
    reload();
    follow();
}

const std::shared_ptr<const DocumentKind> &DocumentDetail::documentKind() const
{
    // Found at first need: a subclass names its kind in its constructor, before QML has begun
    // making it.
    if (!m_kindFound) {
        m_kind = m_kindName.isEmpty() ? nullptr : scope().documents().find(m_kindName);
        // Set even when the kind is null, as for an empty name, so the lookup is not repeated
        // until the name changes.
        m_kindFound = true;
    }
    return m_kind;
}

QString DocumentDetail::label() const
{
    return documentKind() ? documentKind()->label.active(scope().locale()) : QString();
}

QString DocumentDetail::icon() const
{
    return documentKind() ? documentKind()->icon : QString();
}

// Builds the snapshot for both reload() and the watch, using only its arguments and no member of
// the detail. The kind's own refusal in the header comes first, a step's is looked up only when
// there is none, and the creation and removal flags are set only when one of the two was found.
// Without a header it gives nullopt, which found() shows as false.
std::optional<DocumentDetail::Read> DocumentDetail::readDocument(db::Connection &connection, const DocumentKind &kind,
                                                                 const QString &id)
{
    std::optional<QVariantMap> header = documentrows::header(connection, kind, id);
    if (!header)
        return std::nullopt;
    // A step queued under an entity type of its own (a voucher's reversal) is refused on
    // the document too (the header holds the kind's own refused change).
    if (header->value(QStringLiteral("syncRefusalRow")).isNull()) {
        if (const auto refused = DocumentWriter::refusedChange(connection, kind, id)) {
            header->insert(QStringLiteral("syncRefusal"), refused->error);
            header->insert(QStringLiteral("syncRefusalRow"), refused->row);
            header->insert(QStringLiteral("syncRefusalOfStep"), true);
        }
    }
    // Also true when the branch above has just filled in a step's refusal. The lookup here goes by
    // the kind's own name, so if it finds nothing for such a step, both flags are false.
    if (!header->value(QStringLiteral("syncRefusalRow")).isNull()) {
        const auto refused = SyncQueueDao::refusedChange(connection, kind.name, id);
        header->insert(QStringLiteral("syncRefusalOfCreation"),
                       refused && refused->operation == SyncQueueDao::createOperation);
        header->insert(QStringLiteral("syncRefusalOfRemoval"), refused && refused->removal);
    }
    header->insert(QStringLiteral("syncWaiting"), SyncQueueDao::waits(connection, id));
    // Read before the return below moves the header out.
    const QString status =
        header->value(QString::fromLatin1(kind.tables.status.data(), qsizetype(kind.tables.status.size()))).toString();
    return Read{.header = std::move(*header), .lines = documentrows::lines(connection, kind, id), .status = status};
}

void DocumentDetail::reload()
{
    if (m_documentId.isEmpty() || !documentKind())
        return;
    // The closure holds its own copies of the kind and the id, so setting another document while
    // the read runs does not change what it reads.
    load(scope().appDatabase().run([kind = documentKind(), id = m_documentId](db::Connection &connection) {
        return readDocument(connection, *kind, id);
    }),
         [this](std::optional<Read> read) {
             m_document = std::move(read);
             Q_EMIT documentChanged();
         });
}

void DocumentDetail::follow()
{
    // Dropped before the check, so a detail whose id was emptied stops following the previous
    // document. Destroying the watch also ends its connection to this object.
    m_watch.reset();
    if (m_documentId.isEmpty() || !documentKind())
        return;
    // This runs at each change of kind or id, and the unique connection keeps one change of
    // language from emitting documentChanged several times over.
    connect(&scope().locale(), &LocaleNotifier::activeLanguageChanged, this, &DocumentDetail::documentChanged,
            Qt::UniqueConnection);
    QSet<QString> tables{
        QString::fromLatin1(documentKind()->tables.header.data(), qsizetype(documentKind()->tables.header.size()))};
    if (!documentKind()->tables.lines.empty())
        tables.insert(
            QString::fromLatin1(documentKind()->tables.lines.data(), qsizetype(documentKind()->tables.lines.size())));
    m_watch = scope().appDatabase().watch(std::move(tables),
                                          [kind = documentKind(), id = m_documentId](db::Connection &connection) {
                                              return readDocument(connection, *kind, id);
                                          });
    // Once the first read has come: before it, the screen shows its loading state.
    connect(m_watch.get(), &db::QueryWatch::updated, this, [this] {
        if (status() == Loading)
            return;
        m_document = m_watch->value();
        Q_EMIT documentChanged();
    });
}

QVariantMap DocumentDetail::document() const
{
    return m_document ? headerView(m_document->header) : QVariantMap();
}

QVariantList DocumentDetail::lines() const
{
    QVariantList shown;
    if (!m_document)
        return shown;
    // Views are made from the stored lines at each read, so what lineView() changes never reaches
    // m_document.
    for (const QVariant &line : m_document->lines)
        shown.append(lineView(line.toMap()));
    return shown;
}

QString DocumentDetail::refusal() const
{
    return m_document ? documentrows::refusalOf(m_document->header) : QString();
}

void DocumentDetail::sendAgain()
{
    sendAgainTask();
}

bool DocumentDetail::waiting() const
{
    // A refusal outranks a waiting change, so the two are not reported together.
    return m_document && refusal().isEmpty() && m_document->header.value(QStringLiteral("syncWaiting")).toBool();
}

QCoro::Task<> DocumentDetail::sendAgainTask()
{
    if (m_busy || !m_document || !documentKind())
        co_return;
    const QVariant row = m_document->header.value(QStringLiteral("syncRefusalRow"));
    if (row.isNull())
        co_return;
    // Taken before the wait: the watch can replace m_document while the change is being sent, and
    // the refusal this rests on may be gone by then.
    const bool removal = refusedRemoval();
    const QPointer<DocumentDetail> self(this);
    setBusy(true);
    std::optional<QString> failure;
    try {
        const QString header =
            QString::fromLatin1(documentKind()->tables.header.data(), qsizetype(documentKind()->tables.header.size()));
        QCoro::Task<> retrying = RefusedChange::sendAgain(scope(), row.toLongLong(), header, m_documentId);
        co_await std::move(retrying);
    } catch (const std::exception &error) {
        // A destroyed detail cannot be asked for a text. The empty one is not shown, since the
        // check on self below returns first.
        failure = self ? self->scopeOf().errorText(error) : QString();
    }
    if (!self)
        co_return;
    setBusy(false);
    if (failure)
        Q_EMIT told(*failure, Error);
    else if (removal) {
        // Taken off the device again until the server answers.
        Q_EMIT removed(RefusedChange::sentAgainText(scope().locale()));
        co_return;
    }
    // Reached after a failure too, not only when a change other than a deletion was sent, so the
    // screen shows what is stored now.
    reload();
}

bool DocumentDetail::refusedRemoval() const
{
    return m_document && !refusal().isEmpty()
        && m_document->header.value(QStringLiteral("syncRefusalOfRemoval")).toBool();
}

// A step's own refused change (a reversal) is not the document's to withdraw, nor a refused
// step of a document whose creation the server has still to take.
bool DocumentDetail::withdrawable() const
{
    if (!m_document || refusal().isEmpty() || m_document->header.value(QStringLiteral("syncRefusalOfStep")).toBool())
        return false;
    // A document with a serverId can have any refused change of its own withdrawn, while one
    // without can only have its creation withdrawn. So a refused later step on a document whose
    // serverId is null gives false.
    return !m_document->header.value(QStringLiteral("serverId")).isNull()
        || m_document->header.value(QStringLiteral("syncRefusalOfCreation")).toBool();
}

void DocumentDetail::withdraw()
{
    withdrawTask();
}

QCoro::Task<> DocumentDetail::withdrawTask()
{
    if (m_busy || !m_document || !documentKind())
        co_return;
    // Held for the whole task: the detail can be given another kind during the wait, and the
    // tables pulled below must be those of the document withdrawn.
    const std::shared_ptr<const DocumentKind> kind = documentKind();
    const bool removal = refusedRemoval();
    const QPointer<DocumentDetail> self(this);
    AppScope &scope = this->scope();
    setBusy(true);
    std::optional<QString> failure;
    using Withdrawal = DocumentWriter::Withdrawal;
    Withdrawal withdrawn = Withdrawal::None;
    try {
        QCoro::Task<Withdrawal> withdrawing = scope.documents().writer(kind->name).withdrawRefused(m_documentId);
        withdrawn = co_await std::move(withdrawing);
    } catch (const std::exception &error) {
        failure = self ? self->failureText(error) : QString();
    }
    if (!self)
        co_return;
    setBusy(false);
    if (failure) {
        Q_EMIT told(*failure, Error);
        co_return;
    }
    // None pulls and tells nothing and goes on to the reload at the end. The other outcomes pull
    // the header table and each table in takesBackIn, so a kind naming two there has three pulled.
    if (withdrawn != Withdrawal::None) {
        // This document and what its taking back moved (such as stock), as the server holds them.
        QStringList tables{QString::fromLatin1(kind->tables.header.data(), qsizetype(kind->tables.header.size()))};
        for (const std::string_view moved : kind->takesBackIn)
            tables.append(QString::fromLatin1(moved.data(), qsizetype(moved.size())));
        RefusedChange::pullWhole(scope, tables);
    }
    if (withdrawn == Withdrawal::Removed) {
        Q_EMIT removed(RefusedChange::withdrawnText(scope.locale(), true, removal));
        co_return;
    }
    if (withdrawn == Withdrawal::ToServerCopy)
        Q_EMIT told(RefusedChange::withdrawnText(scope.locale(), false, removal), Info);
    reload();
}

bool DocumentDetail::actsNow() const
{
    return m_document && documentKind() && refusal().isEmpty();
}

QVariantList DocumentDetail::actions() const
{
    QVariantList allowed;
    if (!actsNow())
        return allowed;
    // The steps follow the status in the snapshot, and offers() lets a derived detail leave some
    // out. Labels are resolved at this call, which is why follow() has a change of language emit
    // documentChanged.
    for (const DocumentTransition *step : documentKind()->actionsFrom(m_document->status)) {
        if (!offers(*step))
            continue;
        allowed.append(QVariantMap{{QStringLiteral("action"), step->action},
                                   {QStringLiteral("name"), documentrows::memberName(step->action.toStdString())},
                                   {QStringLiteral("label"), step->label.active(scope().locale())},
                                   {QStringLiteral("icon"), step->icon},
                                   {QStringLiteral("colour"), colourOf(step->confirmColour)},
                                   {QStringLiteral("destructive"), step->destructive},
                                   {QStringLiteral("warns"), step->warns}});
    }
    return allowed;
}

QString DocumentDetail::failureText(const std::exception &error) const
{
    return scopeOf().errorText(error);
}

void DocumentDetail::act(const QString &action, QQuickItem *context)
{
    run(action, context);
}

QCoro::Task<> DocumentDetail::run(QString action, QPointer<QQuickItem> context)
{
    // Looked up from the current status, not taken from the list the screen was built with: an
    // action the status no longer allows gives null, and no question is asked.
    const DocumentTransition *step =
        m_document && documentKind() ? documentKind()->transition(m_document->status, action) : nullptr;
    if (!step)
        co_return;
    // The work keeps the id and kind of this moment, so a yes applies to the document the question
    // was about even if the detail has been set to another meanwhile.
    QCoro::Task<> running = askAndRun(*step, std::move(context),
                                      [&kinds = scope().documents(), kind = documentKind(), id = m_documentId, action] {
                                          return kinds.writer(kind->name).apply(id, action);
                                      });
    co_await std::move(running);
}

// Used by run() and open to derived details that bring their own work. The arguments are taken by
// value because the coroutine goes on after its caller's statement may have ended, and a reference
// to a temporary step or function would then dangle.
QCoro::Task<> DocumentDetail::askAndRun(DocumentTransition step, QPointer<QQuickItem> context,
                                        std::function<QCoro::Task<>()> work)
{
    if (m_busy || !context || !m_document)
        co_return;
    const QPointer<DocumentDetail> self(this);
    const LocaleNotifier &locale = scope().locale();
    QCoro::Task<bool> asking = step.confirmColour
        ? ConfirmDialog::askColoured(context, step.confirmTitle.active(locale), step.confirmText.active(locale),
                                     step.confirmLabel.active(locale), QColor::fromRgba(step.confirmColour))
        : ConfirmDialog::ask(context, step.confirmTitle.active(locale), step.confirmText.active(locale),
                             step.confirmLabel.active(locale), step.destructive);
    // The answer is awaited first and self tested after it, since the detail may be destroyed
    // while the question is open. Tested before the wait, self would say nothing about that.
    if (!co_await std::move(asking) || !self)
        co_return;
    const QString done = step.done.active(locale);
    // Set only after a yes, so a cancelled question leaves the flag alone.
    setBusy(true);
    std::optional<QString> failure;
    try {
        QCoro::Task<> working = work();
        co_await std::move(working);
    } catch (const std::exception &error) {
        failure = self ? self->failureText(error) : QString();
    }
    if (!self)
        co_return;
    // Cleared before the outcome is told, so a handler of told() or removed() finds the detail
    // free for another task.
    self->setBusy(false);
    // A failure only tells its text. A step with no target status takes the document away, so the
    // screen is told to leave and nothing is read again. For the others the tint is the confirm
    // colour when doneInColour is set, and otherwise 0, which colourOf() turns into transparent.
    if (failure)
        Q_EMIT self->told(*failure, Error);
    else if (step.to.isEmpty())
        Q_EMIT self->removed(done);
    else {
        Q_EMIT self->told(done, step.warns ? Warning : Success, colourOf(step.doneInColour ? step.confirmColour : 0));
        self->reload();
    }
}

QColor DocumentDetail::colourOf(quint32 rgba)
{
    // Alpha is the highest byte: 0xFF0000FF gives opaque blue, while 0 stands for no colour and
    // gives transparent.
    return rgba ? QColor::fromRgba(rgba) : QColor(Qt::transparent);
}

void DocumentDetail::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}
