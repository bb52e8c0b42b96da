/*
 * Turns the platform's reachability changes into a signal for the step to Online, through one
 * instance that is never deleted.
 */
#include "NetworkReturn.h"

NetworkReturn* NetworkReturn::instance() {
    static auto* const returns = new NetworkReturn;
    return returns;
}

NetworkReturn::NetworkReturn() {
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return;
    auto* platform = QNetworkInformation::instance();
    // Starting from the present state keeps a network that is already Online from counting as a
    // return.
    last_ = platform->reachability();
    connect(platform, &QNetworkInformation::reachabilityChanged, this, &NetworkReturn::take);
}

void NetworkReturn::take(QNetworkInformation::Reachability reachability) {
    using Reachability = QNetworkInformation::Reachability;
    const bool back = reachability == Reachability::Online && last_ != Reachability::Online;
    last_ = reachability;
    if (back)
        emit cameBack();
}
