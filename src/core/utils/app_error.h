#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// The one base of every typed error. It carries its message in both languages; screens
// show the message of the active language, never what().
class AppError : public std::exception
{
public:
    AppError(QString englishMessage, QString arabicMessage)
        : m_english(std::move(englishMessage)), m_arabic(std::move(arabicMessage)),
          m_what(m_english.toUtf8())
    {
    }

    const QString &englishMessage() const { return m_english; }
    const QString &arabicMessage() const { return m_arabic; }
    const QString &message(bool arabic) const { return arabic ? m_arabic : m_english; }

    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_english;
    QString m_arabic;
    QByteArray m_what;
};
