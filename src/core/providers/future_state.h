#pragma once

#include "core/providers/qml_scope.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>

// The state of a one-shot read a screen owns (a provider family of the screen): loading,
// ready with its value, or failed with the error's text. A read started later replaces
// one still running, whose outcome is then dropped; an outcome arriving after the object
// is gone changes nothing. Subclasses hold the value and start reads with load(); a read
// that keeps what is shown (a refresh) leaves the status as it is and sets `refreshing`.
class FutureState : public QmlScoped
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of the read states")
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY statusChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY statusChanged)

public:
    enum Status { Loading, Ready, Failed };
    Q_ENUM(Status)

    Status status() const { return m_status; }
    // The failure's message in the language active when it failed, while Failed; else empty.
    const QString &errorText() const { return m_errorText; }
    // A read that keeps the shown value or error is running.
    bool refreshing() const { return m_refreshing; }

Q_SIGNALS:
    void statusChanged();

protected:
    // `scope`: the container the state reads from; none: the one handed to the QML engine that
    // made it (qml_scope.h).
    explicit FutureState(QObject *parent = nullptr, AppScope *scope = nullptr) : QmlScoped(parent, scope) { }

    // Runs `task`; once it gives its value, `apply(value)` stores it and the state turns
    // Ready (or Failed when either throws).
    template <typename T, typename Apply> void load(QCoro::Task<T> task, Apply apply, bool keepShown = false)
    {
        const quint64 generation = ++m_generation;
        if (keepShown && m_status != Loading)
            setStatus(m_status, m_errorText, true);
        else
            setStatus(Loading, QString());
        finishWhenDone(std::move(task), QPointer<FutureState>(this), generation, std::move(apply));
    }

private:
    template <typename T, typename Apply>
    static QCoro::Task<> finishWhenDone(QCoro::Task<T> task, QPointer<FutureState> self, quint64 generation,
                                        Apply apply)
    {
        std::optional<T> value;
        std::exception_ptr error;
        try {
            value.emplace(co_await std::move(task));
        } catch (...) {
            error = std::current_exception();
        }
        if (!self || self->m_generation != generation)
            co_return;
        if (!error) {
            try {
                apply(std::move(*value));
            } catch (...) {
                error = std::current_exception();
            }
        }
        self->finish(error);
    }

    void finish(std::exception_ptr error);
    void setStatus(Status status, QString errorText, bool refreshing = false);

    Status m_status = Loading;
    QString m_errorText;
    bool m_refreshing = false;
    quint64 m_generation = 0;
};
