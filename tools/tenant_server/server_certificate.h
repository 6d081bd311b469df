#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QString>

// A private certificate authority and a server certificate it signed for 127.0.0.1 and
// localhost, made with openssl in a folder (ca.pem, ca.key, server.pem, server.key) and
// read back from there while the server certificate is still valid. The CA file is what a
// client trusts.
class ServerCertificate
{
public:
    // Throws std::runtime_error when openssl fails or the files cannot be read.
    static ServerCertificate inFolder(const QString &folder, int validDays);

    const QString &caFile() const { return m_caFile; }
    const QSslCertificate &certificate() const { return m_certificate; }
    const QSslKey &key() const { return m_key; }

private:
    ServerCertificate() = default;
    bool read(const QString &folder);

    QString m_caFile;
    QSslCertificate m_certificate;
    QSslKey m_key;
};
