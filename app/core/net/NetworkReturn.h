#pragma once
#include <QNetworkInformation>
#include <QObject>

// Says when the network comes back, so that screens showing a failed read can read again by
// themselves. It follows the platform's reachability (QNetworkInformation, its Reachability
// feature): `cameBack` when it turns Online after being anything else. Where no backend plug-in of
// the platform loads, it never says so (the screens' retry buttons still work).
class NetworkReturn : public QObject {
    Q_OBJECT

public:
    // The one instance of the process, following the platform from its first use on.
    static NetworkReturn* instance();

    // The platform's reachability as it changes; tests call it to say that the network went away
    // or came back without touching the real network.
    void take(QNetworkInformation::Reachability reachability);

signals:
    void cameBack();

private:
    NetworkReturn();

    QNetworkInformation::Reachability last_ = QNetworkInformation::Reachability::Unknown;
};
