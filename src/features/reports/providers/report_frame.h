#pragma once

#include "core/providers/future_state.h"

// The state of a report screen's figures, kept for the run: Loading (nothing to show yet, or
// the filter changed), Ready or Failed. A refresh or a retry keeps what is shown (figures or
// error) while it reads (`refreshing`); a read started later drops the outcome of an earlier one.
class ReportFrame : public FutureState
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of the report states")

public:
    // The first read when nothing was read yet (a screen opening); later openings show the kept figures.
    Q_INVOKABLE void ensureLoaded();
    // Reads again with the same filter, keeping what is shown until the outcome (Refresh, Retry).
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void figuresChanged();

protected:
    using FutureState::FutureState;

    // Starts the read of the current filter with show().
    virtual void read() = 0;
    // The filter changed: back to Loading, then read.
    void reload();

    template <typename T, typename Apply> void show(QCoro::Task<T> task, Apply apply)
    {
        load(
            std::move(task),
            [this, apply = std::move(apply)](T value) {
                apply(std::move(value));
                Q_EMIT figuresChanged();
            },
            m_keepShown);
    }

private:
    bool m_started = false;
    bool m_keepShown = false;
};
