#pragma once

#include <QPointer>
#include <QString>
#include <qcoro/qcorotask.h>

class AppScope;
class QQuickItem;

// Signing out from the sidebar and the More screen: the profile, the token and the tenant
// domain are cleared without waiting for the secure store, and the login opens at once.
// The local database, the push queue and the change poll stay as they are.
namespace ShellSignOut {

void signOut(AppScope &scope);

// "Logout" in a language ("ar" or "en"): the sign-out buttons and the dialog's title.
QString label(const QString &languageCode);

// What the shell's banner and Sync Now say while signed out, in a language.
QString signedOutNotice(const QString &languageCode);

// Asks first over `context`; signs out only when the user confirms while `context` is
// still shown.
QCoro::Task<> confirmAndSignOut(AppScope &scope, QPointer<QQuickItem> context);

} // namespace ShellSignOut
