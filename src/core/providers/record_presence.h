#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <string_view>

class AppDatabase;

namespace db {
template <typename T> class Watch;
}

// Whether one record is still on this device, followed after every write of its table: a form
// left open on a record that leaves (its refused change withdrawn, or a pull deleting it)
// learns so at once, says so and saves nothing.
class RecordPresence : public QObject
{
    Q_OBJECT

public:
    RecordPresence(AppDatabase &database, std::string_view table, const QString &id, QObject *parent = nullptr);
    ~RecordPresence() override;

    bool gone() const { return m_gone; }

Q_SIGNALS:
    // Once, when the record is found gone.
    void left();

private:
    std::unique_ptr<db::Watch<bool>> m_watch;
    bool m_gone = false;
};
