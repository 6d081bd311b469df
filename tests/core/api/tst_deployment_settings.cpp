/*
 * Checks how the deployment settings are resolved from a file or from given values, and what
 * remains when a source is absent or unreadable. Some tests go through a TestScope, as the program
 * does; others call load() or the constructor directly to reach the failure paths. Where a warning
 * is part of the behaviour, it is announced to QTest before the settings are made.
 */
#include "core/api/deployment_settings.h"
#include "core/providers/app_scope.h"
#include "support/fake_tenant_server.h"
#include "support/test_environment.h"
#include "support/test_scope.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

class TestDeploymentSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void absentFileGivesTheBuiltInDefaults()
    {
        TestScope test;
        const DeploymentSettings &settings = test.scope().deploymentSettings();
        QCOMPARE(settings.serviceBaseDomain(), DeploymentSettings::defaultServiceBaseDomain);
        // With no file, both addresses derive from the one default domain and differ only in their
        // path.
        QCOMPARE(settings.centralApiUrl(), "https://" + DeploymentSettings::defaultServiceBaseDomain + "/api/central");
        QCOMPARE(settings.fallbackTenantBase(), "https://" + DeploymentSettings::defaultServiceBaseDomain + "/api/v1");
        QVERIFY(settings.extraCaCertificateFile().isEmpty());
        // An equal number of CA certificates shows that nothing was added to the system's set.
        QCOMPARE(settings.sslConfiguration().caCertificates().size(),
                 QSslConfiguration::defaultConfiguration().caCertificates().size());
    }

    void fileInTheConfigFolderIsRead()
    {
        TestScope test;
        {
            // The inner block matters: QSettings writes its values out at the latest when it is
            // destroyed, so the file is complete before the settings are asked for below.
            QSettings file(QDir(test.configDir()).filePath(DeploymentSettings::fileName), QSettings::IniFormat);
            // The spaces around the domain are intended: the expected value below has none, so
            // reading must trim them.
            file.setValue(DeploymentSettings::serviceBaseDomainKey, QStringLiteral(" pos.example.org "));
            file.setValue(DeploymentSettings::extraCaCertificateFileKey, FakeTenantServer::caCertificateFile());
        }
        const DeploymentSettings &settings = test.scope().deploymentSettings();
        QCOMPARE(settings.serviceBaseDomain(), QStringLiteral("pos.example.org"));
        // The central address follows the base domain unless it is set itself.
        QCOMPARE(settings.centralApiUrl(), QStringLiteral("https://pos.example.org/api/central"));
        QCOMPARE(settings.fallbackTenantBase(), QStringLiteral("https://pos.example.org/api/v1"));
        // The extra CA is trusted beside the system's, and verification stays on.
        QCOMPARE(settings.sslConfiguration().caCertificates().size(),
                 QSslConfiguration::defaultConfiguration().caCertificates().size() + 1);
        QCOMPARE(settings.sslConfiguration().peerVerifyMode(),
                 QSslConfiguration::defaultConfiguration().peerVerifyMode());
    }

    // A settings file that cannot be read gives the defaults, with a warning, and says which
    // file it was (the login screen names the domain then in use).
    void unreadableFileFallsBackAndSaysSo_data()
    {
        // Both rows make a path that exists but cannot be opened for reading, unlike the absent
        // file of the next test.
        QTest::addColumn<bool>("folder");
        QTest::newRow("a folder in its place") << true;
        QTest::newRow("no read permission") << false;
    }
    void unreadableFileFallsBackAndSaysSo()
    {
        QFETCH(bool, folder);
        QTemporaryDir dir;
        const QString path = dir.filePath(DeploymentSettings::fileName);
        if (folder) {
            // A directory that bears the settings file's name takes its place.
            QVERIFY(QDir(dir.path()).mkdir(DeploymentSettings::fileName));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("service_base_domain=pos.example.org\n");
            file.close();
            // Only the owner's write permission is left, so the content above is valid but out of
            // reach.
            QVERIFY(file.setPermissions(QFileDevice::WriteOwner));
            if (file.open(QIODevice::ReadOnly))
                QSKIP("this user reads files without read permission");
        }
        // QTest fails the test when an expected message never comes, so this also demands the
        // warning. It must stand before load(), which emits it.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^DeploymentSettings: the file .* could "
                                                               "not be read; the default service domain")));
        const DeploymentSettings settings = DeploymentSettings::load(path);
        QCOMPARE(settings.serviceBaseDomain(), DeploymentSettings::defaultServiceBaseDomain);
        // The path is reported exactly as it was passed in.
        QCOMPARE(settings.unreadableFile(), path);
    }

    void absentFileIsNoProblem()
    {
        QTemporaryDir dir;
        // An absent file leaves unreadableFile() empty, which tells it apart from one that exists
        // but cannot be read.
        QCOMPARE(DeploymentSettings::load(dir.filePath(DeploymentSettings::fileName)).unreadableFile(), QString());
    }

    void unreadableCertificateIsIgnoredWithAWarning()
    {
        DeploymentSettings::Values values;
        values.centralApiUrl = QStringLiteral("https://central.example.org/api/central");
        values.extraCaCertificateFile = QStringLiteral("/nonexistent/ca.pem");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^DeploymentSettings: no certificate")));
        const DeploymentSettings settings(values);
        // The bad certificate path costs only the certificate; the other values given with it
        // still apply.
        QCOMPARE(settings.centralApiUrl(), values.centralApiUrl);
        QCOMPARE(settings.sslConfiguration().caCertificates().size(),
                 QSslConfiguration::defaultConfiguration().caCertificates().size());
    }
};

LEDROVA_TEST_MAIN(TestDeploymentSettings)
#include "tst_deployment_settings.moc"
