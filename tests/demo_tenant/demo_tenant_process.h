#pragma once

#include "core/api/deployment_settings.h"

#include <QProcess>
#include <QRegularExpression>
#include <QString>

// The demo tenant program in a process of its own, on a free port, with `dataDir` as its
// data folder; stopped (SIGTERM, so it saves its shop) when this object goes.
class DemoTenantProcess
{
public:
    DemoTenantProcess(const QString &dataDir, int products) : m_dataDir(dataDir)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(LEDROVA_DEMO_TENANT_PROGRAM),
                        {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data-dir"), dataDir,
                         QStringLiteral("--products"), QString::number(products)});
        static const QRegularExpression ready(QStringLiteral("ready https://([^/]+)/"));
        QByteArray output;
        while (m_domain.isEmpty() && m_process.waitForReadyRead(300'000)) {
            output += m_process.readAllStandardOutput();
            m_domain = ready.match(QString::fromUtf8(output)).captured(1);
        }
    }

    ~DemoTenantProcess()
    {
        m_process.terminate();
        m_process.waitForFinished();
    }

    // "127.0.0.1:<port>", empty when the program did not get ready.
    const QString &domain() const { return m_domain; }

    // What scripts/run writes into the application's deployment.ini.
    DeploymentSettings::Values deployment() const
    {
        DeploymentSettings::Values values;
        values.serviceBaseDomain = m_domain;
        values.centralApiUrl = QStringLiteral("https://") + m_domain + QStringLiteral("/api/central");
        values.extraCaCertificateFile = m_dataDir + QStringLiteral("/ca.pem");
        return values;
    }

private:
    QString m_dataDir;
    QProcess m_process;
    QString m_domain;
};
