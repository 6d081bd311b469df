#include "support/test_certificate.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {
void openssl(const QString &dir, const QStringList &arguments)
{
    QProcess process;
    process.setWorkingDirectory(dir);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        qFatal("TestCertificate: openssl %s failed: %s", qPrintable(arguments.join(u' ')),
               process.readAll().constData());
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("TestCertificate: cannot read %s", qPrintable(path));
    return file.readAll();
}
} // namespace

const TestCertificate &TestCertificate::shared()
{
    static const TestCertificate certificate;
    return certificate;
}

TestCertificate::TestCertificate()
{
    static QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("TestCertificate: no temporary folder");
    const QString path = dir.path();
    const QStringList ecKey{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                            QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};

    openssl(path, QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ecKey
                      + QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                                    QStringLiteral("ca.pem"), QStringLiteral("-days"), QStringLiteral("30"),
                                    QStringLiteral("-subj"), QStringLiteral("/CN=Ledrova Test CA"),
                                    QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                                    QStringLiteral("-addext"), QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")});
    openssl(path, QStringList{QStringLiteral("req")} + ecKey
                      + QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"), QStringLiteral("-out"),
                                    QStringLiteral("server.csr"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost")});
    {
        QFile extensions(QDir(path).filePath(QStringLiteral("server.ext")));
        if (!extensions.open(QIODevice::WriteOnly))
            qFatal("TestCertificate: cannot write the extensions file");
        extensions.write("basicConstraints=CA:FALSE\n"
                         "keyUsage=critical,digitalSignature\n"
                         "extendedKeyUsage=serverAuth\n"
                         "subjectAltName=IP:127.0.0.1,DNS:localhost\n");
    }
    openssl(path, {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), QStringLiteral("server.csr"),
                   QStringLiteral("-CA"), QStringLiteral("ca.pem"), QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                   QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), QStringLiteral("server.pem"),
                   QStringLiteral("-days"), QStringLiteral("30"), QStringLiteral("-extfile"), QStringLiteral("server.ext")});

    m_caFile = QDir(path).filePath(QStringLiteral("ca.pem"));
    m_certificate = QSslCertificate(readAll(QDir(path).filePath(QStringLiteral("server.pem"))), QSsl::Pem);
    m_key = QSslKey(readAll(QDir(path).filePath(QStringLiteral("server.key"))), QSsl::Ec, QSsl::Pem);
    if (m_certificate.isNull() || m_key.isNull())
        qFatal("TestCertificate: the made certificate or key cannot be read");
}
