#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QString>

// A throw-away certificate authority and a server certificate it signed for 127.0.0.1 and
// localhost, made with openssl in a temporary folder the first time a test asks, and kept
// for the rest of the process.
class TestCertificate
{
public:
    static const TestCertificate &shared();

    const QString &caFile() const { return m_caFile; }
    const QSslCertificate &certificate() const { return m_certificate; }
    const QSslKey &key() const { return m_key; }

private:
    TestCertificate();

    QString m_caFile;
    QSslCertificate m_certificate;
    QSslKey m_key;
};
