#pragma once

#include "core/sync/connectivity_source.h"

class QNetworkInformation;

// Connectivity from QNetworkInformation. Without a backend, or while the backend does not
// know, it reports one connection of kind "other": the device then counts as online,
// so nothing waits for a network state the platform cannot tell.
class NetworkInformationSource final : public ConnectivitySource
{
    Q_OBJECT

public:
    explicit NetworkInformationSource(QObject *parent = nullptr);

    QCoro::Task<ConnectionKinds> currentKinds() override;

private:
    ConnectionKinds kinds() const;

    QNetworkInformation *m_information = nullptr;
};
