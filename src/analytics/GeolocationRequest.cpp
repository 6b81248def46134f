/*
 * Ties table membership to the request's lifetime: construction registers it and destruction
 * withdraws it.
 */
#include "analytics/GeolocationRequest.h"

#include "analytics/GeolocationClient.h"

namespace game {

GeolocationRequest::GeolocationRequest(std::string url, Callback onOutcome)
    : serviceUrl(std::move(url)), callback(std::move(onOutcome)) {
    // Passes the member, as url has already been moved from.
    GeolocationClient::CreateRequest(serviceUrl, this);
}

GeolocationRequest::~GeolocationRequest() { GeolocationClient::Forget(id); }

void GeolocationRequest::Start() { GeolocationClient::StartRequest(this); }

}  // namespace game
