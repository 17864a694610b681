#include "Platform/Location/LocationManager.h"

#include <atomic>

#include "Platform/Components/CallRecorder.h"

namespace {

std::atomic<bool> servicesEnabled{true};

void record(const char* name, Value arguments = {}) {
    CallRecorder::shared().record("Location", name, std::move(arguments));
}

}  // namespace

bool LocationManager::locationServicesEnabled() {
    return servicesEnabled;
}

void LocationManager::setLocationServicesEnabled(bool enabled) {
    servicesEnabled = enabled;
}

void LocationManager::setDelegate(std::weak_ptr<LocationManagerDelegate> delegate) {
    record("setDelegate");
    delegate_ = std::move(delegate);
}

void LocationManager::setDesiredAccuracy(double metres) {
    record("setDesiredAccuracy", Value::Dictionary{{"metres", metres}});
    desiredAccuracy_ = metres;
}

void LocationManager::setDistanceFilter(double metres) {
    record("setDistanceFilter", Value::Dictionary{{"metres", metres}});
    distanceFilter_ = metres;
}

void LocationManager::requestAlwaysAuthorization() {
    record("requestAlwaysAuthorization");
}

void LocationManager::setAllowsBackgroundLocationUpdates(bool allowed) {
    record("setAllowsBackgroundLocationUpdates", Value::Dictionary{{"allowed", allowed}});
    allowsBackgroundUpdates_ = allowed;
}

void LocationManager::startUpdatingLocation() {
    record("startUpdatingLocation");
    updating_ = true;
}

void LocationManager::stopUpdatingLocation() {
    record("stopUpdatingLocation");
    updating_ = false;
}

void LocationManager::simulateLocation(const Location& location) {
    if (!updating_ || !locationServicesEnabled()) return;
    location_ = location;
    if (auto delegate = delegate_.lock()) delegate->didUpdateLocations(*this, {location});
}

void LocationManager::simulateError(int code) {
    if (!updating_) return;
    if (auto delegate = delegate_.lock()) delegate->didFailWithError(*this, code);
}
