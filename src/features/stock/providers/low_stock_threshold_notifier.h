#pragma once

#include <QObject>

class Preferences;

// The one low-stock threshold of the shop (preference `low_stock_threshold`): 10 until the
// stored value is read just after construction; a stored value is taken whatever its sign.
class LowStockThresholdNotifier : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qint64 threshold READ threshold NOTIFY thresholdChanged)

public:
    static inline const QString preferenceKey = QStringLiteral("low_stock_threshold");
    static constexpr qint64 initialThreshold = 10;

    explicit LowStockThresholdNotifier(Preferences &preferences, QObject *parent = nullptr);

    qint64 threshold() const { return m_threshold; }
    // Takes a value of 0 or more at once, then stores it; a negative value changes nothing.
    Q_INVOKABLE void setThreshold(qint64 value);

Q_SIGNALS:
    void thresholdChanged();

private:
    void load();
    void apply(qint64 value);

    Preferences &m_preferences;
    qint64 m_threshold = initialThreshold;
};
