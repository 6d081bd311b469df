/*
 * Runs one drawer opening at a time as a coroutine: it raises the opening flag, waits for the POS
 * module, logs the outcome, then lowers the flag and reports success or failure. The object may be
 * destroyed during the wait, so what the log needs is held in locals.
 */
#include "features/pos/providers/cash_drawer_action.h"

#include "core/auth/current_user_profile_notifier.h"
#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/sync/sync_activity_notifier.h"
#include "core/utils/error_message.h"
#include "features/pos/pos_module.h"

#include <QPointer>

CashDrawerAction::CashDrawerAction(QObject *parent) : CashDrawerAction(ScopeOf(), parent) { }

CashDrawerAction::CashDrawerAction(ScopeOf scope, QObject *parent) : QObject(parent), m_scope(scope, this) { }

void CashDrawerAction::open()
{
    openTask();
}

QCoro::Task<> CashDrawerAction::openTask()
{
    if (m_opening)
        co_return;
    m_opening = true;
    Q_EMIT openingChanged();
    const QPointer<CashDrawerAction> self(this);
    AppScope &scope = *m_scope;
    // Read before the wait, so the log names who pressed the button even if another user signs in
    // meanwhile.
    const QString user = scope.currentUserProfile().name();
    std::optional<QString> failure;
    try {
        auto opening = scope.module<PosModule>().openCashDrawer();
        co_await std::move(opening);
    } catch (const std::exception &error) {
        failure = errorMessage(error, scope.locale().activeLanguage());
    }
    // Logged ahead of the check on self, so an attempt is recorded even when its screen has gone.
    scope.syncActivity().logCounterAction(QStringLiteral("open_drawer"), user, failure);
    if (!self)
        co_return;
    m_opening = false;
    Q_EMIT openingChanged();
    if (failure)
        Q_EMIT failed(tr("The cash drawer did not open") + QStringLiteral(": ") + *failure);
    else
        Q_EMIT opened(tr("Cash drawer opened"));
}
