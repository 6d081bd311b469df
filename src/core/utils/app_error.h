#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// The one base of every typed error of the application. It carries the message in both
// languages; screens show the one of the active language, what() gives the English text
// for diagnostic lines.
class AppError : public std::exception
{
public:
    AppError(QString messageEn, QString messageAr);

    const QString &messageEn() const { return m_messageEn; }
    const QString &messageAr() const { return m_messageAr; }
    // The message in the language given by its code ("ar", or anything else for English).
    const QString &message(const QString &languageCode) const
    {
        return languageCode == QLatin1String("ar") ? m_messageAr : m_messageEn;
    }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_messageEn;
    QString m_messageAr;
    QByteArray m_what;
};
