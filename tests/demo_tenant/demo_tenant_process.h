#pragma once

#include "core/api/deployment_settings.h"

#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include <optional>

// The demo tenant program in a process of its own, on a free port, with `dataDir` as its
// data folder and a shop of `products` products (keepShop: the stored shop as it is) and
// `orders` sales of its last month beside its few (none: no such option given);
// stopped (SIGTERM, so it compacts its shop file) when this object goes.
class DemoTenantProcess
{
public:
    static constexpr int keepShop = -1;

    DemoTenantProcess(const QString &dataDir, int products, std::optional<int> orders = std::nullopt) :
        m_dataDir(dataDir)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList arguments{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data-dir"), dataDir};
        if (products != keepShop)
            arguments << QStringLiteral("--products") << QString::number(products);
        if (orders)
            arguments << QStringLiteral("--orders") << QString::number(*orders);
        m_process.start(QStringLiteral(LEDROVA_DEMO_TENANT_PROGRAM), arguments);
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
    QString caFile() const { return m_dataDir + QStringLiteral("/ca.pem"); }

    // Ends the program as a crash would (SIGKILL): nothing of it runs after.
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    // What scripts/run writes into the application's deployment.ini.
    DeploymentSettings::Values deployment() const { return deploymentOf(m_domain, caFile()); }
    // The same for a program at `domain` whose certificate authority is in `caFile`.
    static DeploymentSettings::Values deploymentOf(const QString &domain, const QString &caFile)
    {
        DeploymentSettings::Values values;
        values.serviceBaseDomain = domain;
        values.centralApiUrl = QStringLiteral("https://") + domain + QStringLiteral("/api/central");
        values.extraCaCertificateFile = caFile;
        return values;
    }

private:
    QString m_dataDir;
    QProcess m_process;
    QString m_domain;
};
