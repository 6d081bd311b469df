/*
 * Runs a contact's deletion as a coroutine: ask, delete through the contacts module's repository,
 * then report by signal. deleteContact() starts the task without waiting for it, so the outcome
 * reaches QML through deleted(), declined() or refused(). The action can be destroyed while either
 * wait is pending, which is why its members are used only after a check of the guarded pointer.
 */
#include "features/contacts/providers/contact_delete_action.h"

#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"
#include "features/contacts/contacts_module.h"
#include "features/contacts/data/contact_repository.h"
#include "shared/widgets/confirm_dialog.h"

#include <QLoggingCategory>
#include <QQuickItem>

Q_LOGGING_CATEGORY(lcContactDelete, "ledrova.contacts.delete")

ContactDeleteAction::ContactDeleteAction(QObject *parent) : ContactDeleteAction(ScopeOf(), parent) { }

ContactDeleteAction::ContactDeleteAction(ScopeOf scope, QObject *parent) : QObject(parent), m_scope(scope, this) { }

void ContactDeleteAction::deleteContact(QQuickItem *context, const QString &id)
{
    deleteTask(context, id);
}

ContactsModule &ContactDeleteAction::module() const
{
    return m_scope->module<ContactsModule>();
}

QCoro::Task<> ContactDeleteAction::deleteTask(QPointer<QQuickItem> context, QString id)
{
    if (!context)
        co_return;
    const QPointer<ContactDeleteAction> self(this);
    QCoro::Task<bool> asking = ConfirmDialog::ask(context, tr("Delete", "dialog title"),
                                                  tr("Are you sure you want to delete this contact?"), {}, true);
    if (!co_await std::move(asking)) {
        if (self)
            Q_EMIT self->declined();
        co_return;
    }
    // Needed before module(), which reads m_scope: the screen may have gone while the dialog was
    // open.
    if (!self)
        co_return;
    try {
        QCoro::Task<> deleting = module().repository().deleteContact(id);
        co_await std::move(deleting);
    } catch (const ContactInUseException &refusal) {
        // The deletion itself does not depend on this object still existing; only the signal is
        // dropped.
        if (self)
            Q_EMIT self->refused(self->m_scope.errorText(refusal));
        co_return;
    } catch (const std::exception &error) {
        // Shown nowhere; a failure here must not end the application.
        qCWarning(lcContactDelete, "ContactDeleteAction: the delete failed: %s", error.what());
        co_return;
    }
    if (self)
        Q_EMIT self->deleted();
}
