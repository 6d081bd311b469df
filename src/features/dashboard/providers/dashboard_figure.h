#pragma once

#include "core/providers/future_state.h"

#include <QVariant>

#include <functional>

// One figure of the dashboard: computed once when made and kept until invalidated. After an
// invalidation the last value stays shown (hasValue) until the new one arrives; a restart
// (a new day or week chosen) drops it, so the screen shows its spinner meanwhile.
class DashboardFigure : public FutureState
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the dashboard state")
    Q_PROPERTY(QVariant value READ value NOTIFY valueChanged)
    Q_PROPERTY(bool hasValue READ hasValue NOTIFY valueChanged)

public:
    // `source` starts the figure's read through show().
    using Source = std::function<void(DashboardFigure &)>;

    explicit DashboardFigure(Source source, QObject *parent = nullptr);

    const QVariant &value() const { return m_value; }
    bool hasValue() const { return m_hasValue; }
    bool isReady() const { return status() == Ready; }

    // Computes again, keeping the last value until the new one arrives.
    void invalidate();
    // Computes again from nothing.
    void restart();

    // Runs `task`; its result, turned into what QML reads by `toValue`, becomes the value.
    template <typename T, typename ToValue> void show(QCoro::Task<T> task, ToValue toValue)
    {
        load(std::move(task), [this, toValue](T result) { setValue(toValue(result)); });
    }

Q_SIGNALS:
    void valueChanged();

private:
    void setValue(QVariant value);

    Source m_source;
    QVariant m_value;
    bool m_hasValue = false;
};
