#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// The one base of every typed error of the application. It carries the message in both
// languages; screens show the one of the active language. what() is for logs only.
class AppException : public std::exception
{
public:
    AppException(QString english, QString arabic);

    const QString &englishMessage() const { return m_english; }
    const QString &arabicMessage() const { return m_arabic; }
    // The message in the language given by its code ("ar" or anything else for English).
    const QString &message(const QString &languageCode) const;

    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_english;
    QString m_arabic;
    QByteArray m_what;
};
