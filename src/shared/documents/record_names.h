#pragma once

#include "core/providers/future_state.h"

#include <QHash>
#include <QString>
#include <QStringList>

class AppDatabase;

namespace recordnames {

// The names of the rows of `table` ("contacts", "products", "units" or "accounts", active or not) with
// these local ids, each in the screen's language (see DisplayName); an id without a row is
// left out.
QCoro::Task<QHash<QString, QString>> read(AppDatabase &database, const char *table, QStringList ids, bool rightToLeft);

} // namespace recordnames

// One name a screen shows in place of an id (the supplier of an order card), in the
// screen's language (read again when it changes). The id itself shows while the name is
// read, when the read failed and when no row has it.
class RecordName : public FutureState
{
    Q_OBJECT
    QML_ELEMENT
    // "contacts" or "products".
    Q_PROPERTY(QString table READ table WRITE setTable NOTIFY tableChanged)
    Q_PROPERTY(QString recordId READ recordId WRITE setRecordId NOTIFY recordIdChanged)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    // The stored row's name alone: "" while it is read, when the read failed and when no row
    // has the id (a card that leaves out an unknown party).
    Q_PROPERTY(QString storedName READ storedName NOTIFY nameChanged)

public:
    // `scope`: the container it reads from; none: the one handed to the QML engine that made it.
    explicit RecordName(QObject *parent = nullptr, AppScope *scope = nullptr);

    const QString &table() const { return m_table; }
    void setTable(const QString &table);
    const QString &recordId() const { return m_recordId; }
    void setRecordId(const QString &id);
    QString name() const { return m_name.isEmpty() ? m_recordId : m_name; }
    const QString &storedName() const { return m_name; }

Q_SIGNALS:
    void tableChanged();
    void recordIdChanged();
    void nameChanged();

private:
    void begin() override;
    void reload();

    QString m_table;
    QString m_recordId;
    QString m_name;
};
