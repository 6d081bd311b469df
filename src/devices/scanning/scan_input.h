#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

// The codes a barcode scanner reads, handed to the screen that takes them: the newest taker
// still alive, so a picker opened over a form takes the codes while it is open and the form
// takes them again once it has gone. A code read while nobody takes codes is dropped.
class ScanInput : public QObject
{
    Q_OBJECT

public:
    using Taker = std::function<void(const QString &code)>;

    explicit ScanInput(QObject *parent = nullptr);

    // From now on `owner` takes the codes read, until it is destroyed or releases them.
    void take(QObject *owner, Taker taker);
    void release(QObject *owner);
    bool hasTaker() const;

    // A code read by a scanner: given to the newest taker; false when nobody took it.
    bool hand(const QString &code);

private:
    struct Entry
    {
        QPointer<QObject> owner;
        Taker taker;
    };
    void dropGone();

    QList<Entry> m_takers;
};
