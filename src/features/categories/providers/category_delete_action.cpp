/*
 * Carries a category delete from the QML call to a signal. A confirmed question leads on to the
 * repository's delete, which ends in deleted(), in refused() with a text, or in a log line alone.
 * The action may be destroyed while the dialog or the delete is pending, so each coroutine holds a
 * QPointer to it and checks that after waiting.
 */
#include "features/categories/providers/category_delete_action.h"

#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/providers/qml_scope.h"
#include "features/categories/categories_module.h"
#include "features/categories/data/category_has_children_exception.h"
#include "features/categories/data/category_repository.h"
#include "shared/widgets/confirm_dialog.h"

#include <QLoggingCategory>
#include <QQuickItem>

Q_LOGGING_CATEGORY(lcCategoryDelete, "ledrova.categories.delete")

CategoryDeleteAction::CategoryDeleteAction(QObject *parent) : CategoryDeleteAction(ScopeOf(), parent) { }

CategoryDeleteAction::CategoryDeleteAction(ScopeOf scope, QObject *parent) : QObject(parent), m_scope(scope, this) { }

CategoriesModule &CategoryDeleteAction::module() const
{
    return m_scope->module<CategoriesModule>();
}

void CategoryDeleteAction::deleteCategory(QQuickItem *context, const QString &id)
{
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle.
    deleteTask(context, id);
}

// The parameters are taken by value, since the coroutine outlives the call that started it.
QCoro::Task<> CategoryDeleteAction::deleteTask(QPointer<QQuickItem> context, QString id)
{
    if (!context)
        co_return;
    const QPointer<CategoryDeleteAction> self(this);
    QCoro::Task<bool> asking =
        ConfirmDialog::ask(context, tr("Delete"), tr("Are you sure you want to delete this category?"), {}, true);
    if (!co_await std::move(asking) || !self)
        co_return;
    co_await deleteConfirmed(std::move(id));
}

QCoro::Task<> CategoryDeleteAction::deleteConfirmed(QString id)
{
    const QPointer<CategoryDeleteAction> self(this);
    // Taken before the wait, because the catch below may run when the action, and m_scope with it,
    // is gone.
    const LocaleNotifier &locale = m_scope->locale();
    QString refusal;
    bool done = false;
    try {
        QCoro::Task<> deleting = module().repository().deleteCategory(id);
        co_await std::move(deleting);
        done = true;
    } catch (const CategoryHasChildrenException &error) {
        refusal = error.message(locale.activeLanguage());
    } catch (const std::exception &error) {
        // Shown nowhere; a failure here must not end the application.
        qCWarning(lcCategoryDelete, "CategoryDeleteAction: the delete failed: %s", error.what());
    }
    if (!self)
        co_return;
    // After a failure that was only logged, `done` is false and `refusal` empty, so neither signal
    // goes out.
    if (done)
        Q_EMIT deleted();
    else if (!refusal.isEmpty())
        Q_EMIT refused(refusal);
}
