/*
 * Builds the failures of the database layer, each with an English and an Arabic message fixed at
 * construction. The constructors format both texts and hand them to DatabaseException; some also
 * keep codes, names or reasons as fields, so a caller can act on the cause without parsing the
 * message. SQLite failures meet in the protected SqliteException constructor, which takes ready
 * messages: the public one and DatabaseBusyException supply the wording. UnusableFileException is
 * made through its factories, since its constructor is private.
 */
#include "core/db/database_errors.h"

namespace db {

SqliteException::SqliteException(int code, int extendedCode, const QString &sqliteMessage, const QString &sql) :
    SqliteException(QStringLiteral("The database refused the operation: %1").arg(sqliteMessage),
                    QStringLiteral("رفضت قاعدة البيانات العملية: %1").arg(sqliteMessage), code, extendedCode,
                    sqliteMessage, sql)
{
}

// The statement text goes into m_sql alone and into neither message; a caller that wants it shown
// has to read sql().
SqliteException::SqliteException(QString messageEn, QString messageAr, int code, int extendedCode,
                                 const QString &sqliteMessage, const QString &sql) :
    DatabaseException(std::move(messageEn), std::move(messageAr)),
    m_code(code),
    m_extendedCode(extendedCode),
    m_sqliteMessage(sqliteMessage),
    m_sql(sql)
{
}

// SQLite's own text is left out of both messages, which tell the user what to do; it stays
// readable through sqliteMessage(), next to the codes.
DatabaseBusyException::DatabaseBusyException(int code, int extendedCode, const QString &sqliteMessage,
                                             const QString &sql) :
    SqliteException(QStringLiteral("Another program is using the shop's data file (a backup or a database tool), so "
                                   "nothing was saved. Close it and try again."),
                    QStringLiteral("برنامج آخر يستخدم ملف بيانات المتجر (نسخة احتياطية أو أداة قواعد بيانات)، لذلك "
                                   "لم يُحفظ شيء. أغلقه وحاول مرة أخرى."),
                    code, extendedCode, sqliteMessage, sql)
{
}

namespace {
// Joins member and reason pairs: name with "is missing" and price with "is null" give "name is
// missing; price is null". An empty list gives an empty string.
QString describe(const QList<InvalidDataException::Offence> &offences)
{
    QStringList parts;
    for (const auto &offence : offences)
        parts << offence.member + QLatin1Char(' ') + offence.reason;
    return parts.join(QLatin1StringView("; "));
}

// Keeps the order of the offences; a member with two offences is listed twice.
QStringList membersOf(const QList<InvalidDataException::Offence> &offences)
{
    QStringList members;
    for (const auto &offence : offences)
        members << offence.member;
    return members;
}
} // namespace

// The base is constructed before the fields, so both messages read `offences` before the last
// initialiser moves it away. The Arabic message lists the members without their reasons.
InvalidDataException::InvalidDataException(const QString &tableName, QList<Offence> offences) :
    DatabaseException(
        QStringLiteral("Invalid data for %1: %2").arg(tableName, describe(offences)),
        QStringLiteral("بيانات غير صالحة في %1: %2").arg(tableName, membersOf(offences).join(QLatin1StringView("، ")))),
    m_tableName(tableName),
    m_offences(std::move(offences))
{
}

QStringList InvalidDataException::offendingMembers() const
{
    return membersOf(m_offences);
}

// For table products and label price the English text ends in "products price"; an empty table
// name drops its space too, leaving "price".
RowReadException::RowReadException(const QString &tableName, const QString &label) :
    DatabaseException(QStringLiteral("A stored row could not be read: no usable value for %1%2")
                          .arg(tableName.isEmpty() ? QString() : tableName + QLatin1Char(' '), label),
                      QStringLiteral("تعذرت قراءة صف مخزن: لا توجد قيمة صالحة للعمود %1").arg(label))
{
}

// `noneAllowed` changes the wording alone and is not kept. Nothing is checked here: the caller
// decides that 2 rows, or 0 where one is required, is a failure.
RowCountException::RowCountException(qsizetype found, bool noneAllowed) :
    DatabaseException(noneAllowed ? QStringLiteral("Expected one row or none but found %1").arg(found)
                                  : QStringLiteral("Expected exactly one row but found %1").arg(found),
                      noneAllowed ? QStringLiteral("كان المتوقع صفًا واحدًا أو لا شيء لكن وُجد %1").arg(found)
                                  : QStringLiteral("كان المتوقع صفًا واحدًا بالضبط لكن وُجد %1").arg(found)),
    m_found(found)
{
}

// For a reason that exists in one language only: the same text stands in both messages.
DatabaseOpenException::DatabaseOpenException(const QString &reason) : DatabaseOpenException(reason, reason) { }

DatabaseOpenException::DatabaseOpenException(const QString &reasonEn, const QString &reasonAr) :
    DatabaseException(
        QStringLiteral("The shop's data cannot be opened: %1. The database file was left as it is.").arg(reasonEn),
        QStringLiteral("تعذر فتح بيانات المتجر: %1. تُرك ملف قاعدة البيانات كما هو.").arg(reasonAr)),
    m_reason(reasonEn)
{
}

// The reasons are copied into the base and only then moved into the fields; moving them in the
// base call could leave the fields empty.
UnusableFileException::UnusableFileException(QString reasonEn, QString reasonAr) :
    DatabaseException(reasonEn, reasonAr),
    m_reasonEn(std::move(reasonEn)),
    m_reasonAr(std::move(reasonAr))
{
}

// The reason is a clause without capital or full stop, so it fits the %1 of DatabaseOpenException.
UnusableFileException UnusableFileException::empty()
{
    return {QStringLiteral("the database file is empty (0 bytes), so it is damaged"),
            QStringLiteral("ملف قاعدة البيانات فارغ (0 بايت)، فهو تالف")};
}

// Each arg() fills the lowest marker left, so the file's version must come first: 9 and then 7
// read as a file of version 9 and an app that reads up to 7.
UnusableFileException UnusableFileException::newerSchema(int fileVersion, int appVersion)
{
    return {
        QStringLiteral("the database file is of version %1, made by a newer version of the app; this version "
                       "reads files up to version %2")
            .arg(fileVersion)
            .arg(appVersion),
        QStringLiteral("ملف قاعدة البيانات من الإصدار %1، أنشأه إصدار أحدث من التطبيق؛ هذا الإصدار يقرأ الملفات حتى "
                       "الإصدار %2")
            .arg(fileVersion)
            .arg(appVersion)};
}

DatabaseClosedException::DatabaseClosedException() :
    DatabaseException(QStringLiteral("The database is closed"), QStringLiteral("قاعدة البيانات مغلقة"))
{
}

} // namespace db
