/*
 * Runs the deletion of one account as a coroutine: refuse a system account, ask the user, call the
 * repository, then report through finished(). Both the dialog and the deletion suspend it, and the
 * object may be destroyed meanwhile, so a QPointer to it is checked after each wait.
 */
#include "features/accounts/providers/account_delete_action.h"

#include "core/providers/app_scope.h"
#include "core/providers/module_of.h"
#include "features/accounts/accounts_module.h"
#include "features/accounts/data/account_errors.h"
#include "features/accounts/data/account_repository.h"
#include "shared/widgets/confirm_dialog.h"

#include <QLoggingCategory>
#include <QQuickItem>

Q_LOGGING_CATEGORY(lcAccountDelete, "ledrova.accounts.delete")

AccountDeleteAction::AccountDeleteAction(QObject *parent) : AccountDeleteAction(ModuleOf<AccountsModule>(), parent) { }

AccountDeleteAction::AccountDeleteAction(ModuleOf<AccountsModule> module, QObject *parent) :
    QObject(parent),
    m_module(std::move(module), this)
{
}

// The task is not awaited: it starts at once and runs on by itself. For a system account
// finished() is emitted before this returns, so connect to it first.
void AccountDeleteAction::deleteAccount(QQuickItem *context, const QString &id, bool isSystem)
{
    deleteTask(context, id, isSystem);
}

// The parameters are taken by value because the coroutine outlives the caller's references.
QCoro::Task<> AccountDeleteAction::deleteTask(QPointer<QQuickItem> context, QString id, bool isSystem)
{
    const QString systemRefusal = tr("Cannot delete a system account.");
    if (isSystem) {
        Q_EMIT finished(systemRefusal, false);
        co_return;
    }
    if (!context)
        co_return;
    const QPointer<AccountDeleteAction> self(this);
    QCoro::Task<bool> asking = ConfirmDialog::ask(context, tr("Delete", "dialog title"),
                                                  tr("Are you sure you want to delete this account?"), {}, true);
    // A declined dialog ends here without a signal.
    if (!co_await std::move(asking) || !self)
        co_return;
    QString message = tr("Delete", "account deleted");
    bool success = false;
    try {
        QCoro::Task<> deleting = m_module->repository().deleteAccount(id);
        co_await std::move(deleting);
        success = true;
    } catch (const AccountIsSystemException &) {
        // The repository can refuse too, even when the caller passed isSystem as false; the user
        // reads the same words.
        message = systemRefusal;
    } catch (const AccountHasChildrenException &) {
        message = tr("Cannot delete an account that has sub-accounts. Please delete the sub-accounts first.");
    } catch (const std::exception &error) {
        // Shown nowhere; a failure here must not end the application.
        qCWarning(lcAccountDelete, "AccountDeleteAction: the delete failed: %s", error.what());
        co_return;
    }
    if (self)
        Q_EMIT self->finished(message, success);
}
