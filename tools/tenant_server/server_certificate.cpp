/*
 * Runs the openssl program to make a private certificate authority and a server certificate signed
 * by it, and loads the result into Qt's certificate and key types. inFolder() first tries what the
 * folder already holds; when read() turns that down, make() writes new files and the same read()
 * checks them again. The steps in make() depend on their order, as the signing run needs the
 * authority, the request and the extensions file on disk.
 */
#include "tenant_server/server_certificate.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <stdexcept>

namespace {
// Blocks until the program ends, for at most a minute. The working directory lets the callers pass
// bare file names, and the merged channels put what openssl printed as errors into the exception.
// A program that cannot be started ends in the same exception, as waitForFinished() then returns
// false.
void openssl(const QString &dir, const QStringList &arguments)
{
    QProcess process;
    process.setWorkingDirectory(dir);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error("ServerCertificate: openssl " + arguments.join(u' ').toStdString()
                                 + " failed: " + process.readAll().toStdString());
}

// A missing file gives an empty array, from which Qt builds a null certificate or key; read()
// relies on that to notice it.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void make(const QString &path, int validDays)
{
    const QString days = QString::number(validDays);
    // -nodes leaves the private key unencrypted, so openssl asks for no passphrase and read() can
    // load the key without one.
    const QStringList ecKey{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                            QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    openssl(path,
            QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ecKey
                + QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                              QStringLiteral("ca.pem"), QStringLiteral("-days"), days, QStringLiteral("-subj"),
                              QStringLiteral("/CN=Ledrova Local Tenant CA"), QStringLiteral("-addext"),
                              QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
                              QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")});
    openssl(path,
            QStringList{QStringLiteral("req")} + ecKey
                + QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"), QStringLiteral("-out"),
                              QStringLiteral("server.csr"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost")});
    {
        // The inner scope closes the file, and so writes out its buffer, before openssl reads it.
        QFile extensions(QDir(path).filePath(QStringLiteral("server.ext")));
        if (!extensions.open(QIODevice::WriteOnly))
            throw std::runtime_error("ServerCertificate: cannot write the extensions file");
        // Clients match the host they connect to against subjectAltName, so the server has to be
        // reached by one of these two names.
        extensions.write("basicConstraints=CA:FALSE\n"
                         "keyUsage=critical,digitalSignature\n"
                         "extendedKeyUsage=serverAuth\n"
                         "subjectAltName=IP:127.0.0.1,DNS:localhost\n");
    }
    openssl(path,
            {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), QStringLiteral("server.csr"),
             QStringLiteral("-CA"), QStringLiteral("ca.pem"), QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
             QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), QStringLiteral("server.pem"),
             QStringLiteral("-days"), days, QStringLiteral("-extfile"), QStringLiteral("server.ext")});
    // The CA key signs nothing more; without it a copy of the folder cannot mint certificates.
    for (const char *spent : {"ca.key", "ca.srl", "server.csr", "server.ext"})
        QFile::remove(QDir(path).filePath(QLatin1String(spent)));
}
} // namespace

// validDays must be more than 1: a certificate made for one day already fails the one-day margin
// in read(), and this would throw after making it.
ServerCertificate ServerCertificate::inFolder(const QString &folder, int validDays)
{
    if (!QDir().mkpath(folder))
        throw std::runtime_error("ServerCertificate: cannot make " + folder.toStdString());
    ServerCertificate made;
    if (made.read(folder))
        return made;
    make(folder, validDays);
    if (!made.read(folder))
        throw std::runtime_error("ServerCertificate: the made certificate or key cannot be read");
    return made;
}

bool ServerCertificate::read(const QString &folder)
{
    const QDir dir(folder);
    m_caFile = dir.filePath(QStringLiteral("ca.pem"));
    m_certificate = QSslCertificate(readAll(dir.filePath(QStringLiteral("server.pem"))), QSsl::Pem);
    m_key = QSslKey(readAll(dir.filePath(QStringLiteral("server.key"))), QSsl::Ec, QSsl::Pem);
    const bool caPresent = !QSslCertificate(readAll(m_caFile), QSsl::Pem).isNull();
    // A day of margin, so a server started today still serves tomorrow.
    return caPresent && !m_certificate.isNull() && !m_key.isNull()
        && m_certificate.expiryDate() > QDateTime::currentDateTimeUtc().addDays(1);
}
