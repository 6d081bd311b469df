/*
 * Maps Qt's reachability and transport medium to connection kinds. The query and the change
 * signals both go through kinds(), which reads the current state afresh, so a report and a query
 * follow the same mapping. The backend pointer is set once, in the constructor.
 */
#include "core/sync/network_information_source.h"

#include <QLoggingCategory>
#include <QNetworkInformation>

Q_LOGGING_CATEGORY(lcConnectivity, "ledrova.connectivity")

NetworkInformationSource::NetworkInformationSource(QObject *parent) : ConnectivitySource(parent)
{
    // The backend has to be loaded first: instance() returns null until then.
    if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        m_information = QNetworkInformation::instance();
    if (!m_information) {
        qCInfo(lcConnectivity) << "Connectivity: no network information backend, counting as online";
        return;
    }
    // Both signals are needed: a move from Wi-Fi to cellular can leave the reachability as it was.
    const auto report = [this] { Q_EMIT kindsReported(kinds()); };
    connect(m_information, &QNetworkInformation::reachabilityChanged, this, report);
    connect(m_information, &QNetworkInformation::transportMediumChanged, this, report);
}

QCoro::Task<ConnectionKinds> NetworkInformationSource::currentKinds()
{
    co_return kinds();
}

ConnectionKinds NetworkInformationSource::kinds() const
{
    if (!m_information)
        return {ConnectionKind::other};
    // Reachability decides first, so a disconnected device is "none" whatever its medium; the
    // remaining states, local or site reach included, are told by medium.
    switch (m_information->reachability()) {
    case QNetworkInformation::Reachability::Disconnected:
        return {ConnectionKind::none};
    case QNetworkInformation::Reachability::Unknown:
        return {ConnectionKind::other};
    default:
        break;
    }
    switch (m_information->transportMedium()) {
    case QNetworkInformation::TransportMedium::Ethernet:
        return {ConnectionKind::ethernet};
    case QNetworkInformation::TransportMedium::WiFi:
        return {ConnectionKind::wifi};
    case QNetworkInformation::TransportMedium::Cellular:
        return {ConnectionKind::mobile};
    case QNetworkInformation::TransportMedium::Bluetooth:
        return {ConnectionKind::bluetooth};
    default:
        return {ConnectionKind::other};
    }
}
