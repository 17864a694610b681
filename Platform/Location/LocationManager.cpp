/*
 * A location manager whose positions and errors come from its simulate methods. Settings and start
 * or stop calls are recorded and, but for the authorization request, kept in fields; the simulate
 * methods then check whether updates are running before they tell the delegate. A delegate has to
 * be set and updates started before a simulated position can reach anyone.
 */
#include "Platform/Location/LocationManager.h"

#include <atomic>

#include "Platform/Components/CallRecorder.h"

namespace {

// One switch for all managers; atomic, so it can be read and set from different threads.
std::atomic<bool> servicesEnabled{true};

constexpr ComponentCalls kLocationCalls{"Location"};

}  // namespace

bool LocationManager::locationServicesEnabled() {
    return servicesEnabled;
}

void LocationManager::setLocationServicesEnabled(bool enabled) {
    servicesEnabled = enabled;
}

void LocationManager::setDelegate(std::weak_ptr<LocationManagerDelegate> delegate) {
    kLocationCalls.record("setDelegate");
    delegate_ = std::move(delegate);
}

void LocationManager::setDesiredAccuracy(double metres) {
    kLocationCalls.record("setDesiredAccuracy", Value::Dictionary{{"metres", metres}});
    desiredAccuracy_ = metres;
}

void LocationManager::setDistanceFilter(double metres) {
    kLocationCalls.record("setDistanceFilter", Value::Dictionary{{"metres", metres}});
    distanceFilter_ = metres;
}

void LocationManager::requestAlwaysAuthorization() {
    // Leaves a record and nothing else: no state changes, and updates can start without it.
    kLocationCalls.record("requestAlwaysAuthorization");
}

void LocationManager::setAllowsBackgroundLocationUpdates(bool allowed) {
    kLocationCalls.record("setAllowsBackgroundLocationUpdates", Value::Dictionary{{"allowed", allowed}});
    allowsBackgroundUpdates_ = allowed;
}

void LocationManager::startUpdatingLocation() {
    kLocationCalls.record("startUpdatingLocation");
    updating_ = true;
}

void LocationManager::stopUpdatingLocation() {
    kLocationCalls.record("stopUpdatingLocation");
    updating_ = false;
}

void LocationManager::simulateLocation(const Location& location) {
    // A position that comes while updates are stopped or services are off is dropped, not kept for
    // later.
    if (!updating_ || !locationServicesEnabled()) return;
    // Stored before the delegate is told, and stored even when there is no delegate.
    location_ = location;
    if (auto delegate = delegate_.lock()) delegate->didUpdateLocations(*this, {location});
}

void LocationManager::simulateError(int code) {
    // Unlike a position, an error also passes while location services are off; only running
    // updates are needed.
    if (!updating_) return;
    if (auto delegate = delegate_.lock()) delegate->didFailWithError(*this, code);
}
