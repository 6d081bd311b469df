#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>

// The state of a report screen's figures, kept for the run: Loading (nothing to show yet, or
// the filter changed), Ready or Failed. A refresh or a retry keeps what is shown (figures or
// error) while it reads (`refreshing`); a read started later drops the outcome of an earlier one.
class ReportFrame : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of the report states")
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY statusChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY statusChanged)

public:
    enum Status { Loading, Ready, Failed };
    Q_ENUM(Status)

    Status status() const { return m_status; }
    const QString &errorText() const { return m_errorText; }
    bool refreshing() const { return m_refreshing; }

    // The first read when nothing was read yet (a screen opening); later openings show the kept figures.
    Q_INVOKABLE void ensureLoaded();
    // Reads again with the same filter, keeping what is shown until the outcome (Refresh, Retry).
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void statusChanged();
    void figuresChanged();

protected:
    using QObject::QObject;

    // Starts the read of the current filter.
    virtual void read() = 0;
    // The filter changed: back to Loading, then read.
    void reload();

    template <typename T, typename Apply> void load(QCoro::Task<T> task, Apply apply)
    {
        const quint64 generation = ++m_generation;
        finishWhenDone(std::move(task), QPointer<ReportFrame>(this), generation, std::move(apply));
    }

private:
    template <typename T, typename Apply>
    static QCoro::Task<> finishWhenDone(QCoro::Task<T> task, QPointer<ReportFrame> self, quint64 generation,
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
            apply(std::move(*value));
            Q_EMIT self->figuresChanged();
        }
        self->finish(error);
    }

    void finish(std::exception_ptr error);
    void setStatus(Status status, QString errorText, bool refreshing);

    Status m_status = Loading;
    QString m_errorText;
    bool m_refreshing = false;
    bool m_started = false;
    quint64 m_generation = 0;
};
