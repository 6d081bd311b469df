/*
 * Stores a container on a QML engine as a dynamic property and reads it back from the engine or
 * from an object it made. hand() must run before any lookup through of(), which asserts; find()
 * returns null instead. ScopeOf looks its container up on first use and keeps the pointer.
 */
#include "core/providers/qml_scope.h"

#include "core/l10n/locale_notifier.h"
#include "core/providers/app_scope.h"
#include "core/utils/error_message.h"

#include <QQmlEngine>

namespace {
constexpr char scopeProperty[] = "ledrovaScope";
}

void qmlscope::hand(QQmlEngine &engine, AppScope &scope)
{
    // Stored as a plain QObject pointer, the type both readers ask the variant for before casting
    // back to AppScope.
    engine.setProperty(scopeProperty, QVariant::fromValue(static_cast<QObject *>(&scope)));
}

AppScope &qmlscope::of(QJSEngine *engine)
{
    Q_ASSERT_X(engine, "qmlscope::of", "no engine");
    auto *scope = qobject_cast<AppScope *>(engine->property(scopeProperty).value<QObject *>());
    Q_ASSERT_X(scope, "qmlscope::of", "the engine was handed no container");
    return *scope;
}

AppScope &qmlscope::of(const QObject *object)
{
    QQmlEngine *engine = qmlEngine(object);
    Q_ASSERT_X(engine, "qmlscope::of", "the object was not made by a QML engine");
    return of(engine);
}

AppScope *qmlscope::find(const QObject *object)
{
    QQmlEngine *engine = object ? qmlEngine(object) : nullptr;
    return engine ? qobject_cast<AppScope *>(engine->property(scopeProperty).value<QObject *>()) : nullptr;
}

AppScope &ScopeOf::get() const
{
    if (!m_scope)
        m_scope = &qmlscope::of(m_owner);
    return *m_scope;
}

AppScope *ScopeOf::find() const
{
    // A null result is not remembered, so a later call looks again.
    if (!m_scope)
        m_scope = qmlscope::find(m_owner);
    return m_scope;
}

QString ScopeOf::errorText(const std::exception &error) const
{
    AppScope *scope = find();
    return errorMessage(error, scope ? scope->locale().activeLanguage() : QStringLiteral("en"));
}
