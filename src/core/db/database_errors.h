#pragma once

#include "core/utils/app_error.h"

#include <QStringList>

namespace db {

// Every failure of the database layer derives from this.
class DatabaseException : public AppError
{
public:
    using AppError::AppError;
};

// SQLite refused a statement (a constraint, a syntax error, a file that cannot be opened).
class SqliteException : public DatabaseException
{
public:
    SqliteException(int code, int extendedCode, const QString &sqliteMessage, const QString &sql);

    int code() const { return m_code; }
    int extendedCode() const { return m_extendedCode; }
    const QString &sqliteMessage() const { return m_sqliteMessage; }
    const QString &sql() const { return m_sql; }

protected:
    SqliteException(QString messageEn, QString messageAr, int code, int extendedCode, const QString &sqliteMessage,
                    const QString &sql);

private:
    int m_code;
    int m_extendedCode;
    QString m_sqliteMessage;
    QString m_sql;
};

// Another program holds the file (a backup, a database tool) past the wait for its lock:
// the statement and its transaction were refused, nothing of it was written.
class DatabaseBusyException : public SqliteException
{
public:
    DatabaseBusyException(int code, int extendedCode, const QString &sqliteMessage, const QString &sql);
};

// The insert check refused a partial row: a required member is missing, or a NOT NULL
// member is present as null. Nothing was written.
class InvalidDataException : public DatabaseException
{
public:
    struct Offence
    {
        QString member;
        QString reason;
        friend bool operator==(const Offence &, const Offence &) = default;
    };

    InvalidDataException(const QString &tableName, QList<Offence> offences);

    const QString &tableName() const { return m_tableName; }
    const QList<Offence> &offences() const { return m_offences; }
    QStringList offendingMembers() const;

private:
    QString m_tableName;
    QList<Offence> m_offences;
};

// A stored row could not be read into its row type (a NOT NULL value missing or NULL).
class RowReadException : public DatabaseException
{
public:
    RowReadException(const QString &tableName, const QString &label);
};

// A query for exactly one row, or for one row or none, found a different number.
class RowCountException : public DatabaseException
{
public:
    RowCountException(qsizetype found, bool noneAllowed);
    qsizetype found() const { return m_found; }

private:
    qsizetype m_found;
};

// A file that is there but cannot be this application's database as it stands: empty, or
// written by a newer version of the application. It is refused before anything is written.
class UnusableFileException : public DatabaseException
{
public:
    static UnusableFileException empty();
    static UnusableFileException newerSchema(int fileVersion, int appVersion);

    const QString &reasonEn() const { return m_reasonEn; }
    const QString &reasonAr() const { return m_reasonAr; }

private:
    UnusableFileException(QString reasonEn, QString reasonAr);

    QString m_reasonEn;
    QString m_reasonAr;
};

// The file could not be opened, or not brought to the current schema; `reason` is SQLite's
// own text (such as "file is not a database") or the application's, in both languages.
// Nothing in the file was changed.
class DatabaseOpenException : public DatabaseException
{
public:
    explicit DatabaseOpenException(const QString &reason);
    DatabaseOpenException(const QString &reasonEn, const QString &reasonAr);
    const QString &reason() const { return m_reason; }

private:
    QString m_reason;
};

// The database was closed; no statement runs any more.
class DatabaseClosedException : public DatabaseException
{
public:
    DatabaseClosedException();
};

} // namespace db
