/*
 * Hands out one certificate through function statics; a folder or certificate that cannot be made
 * ends the process, so callers need no error check.
 */
#include "support/test_certificate.h"

#include <QTemporaryDir>

#include <stdexcept>

const ServerCertificate &TestCertificate::shared()
{
    // Declared before the certificate, so it is destroyed after it.
    static QTemporaryDir dir;
    static const ServerCertificate certificate = [] {
        if (!dir.isValid())
            qFatal("TestCertificate: no temporary folder");
        try {
            return ServerCertificate::inFolder(dir.path(), 30);
        } catch (const std::exception &error) {
            qFatal("%s", error.what());
        }
    }();
    return certificate;
}
