#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "Platform/Foundation/Clock.h"

struct Location {
    double latitude = 0;
    double longitude = 0;
    // Radius of uncertainty in metres.
    double horizontalAccuracy = 0;
    Clock::TimePoint timestamp;
};

class LocationManager;

// What a location manager tells its delegate; both are optional to implement.
class LocationManagerDelegate {
public:
    virtual ~LocationManagerDelegate() = default;
    virtual void didUpdateLocations(LocationManager&, const std::vector<Location>&) {}
    virtual void didFailWithError(LocationManager&, int) {}
};

// Location updates for the app. Whether location services are enabled is process-wide and set
// by tests; each manager keeps its settings, records every call in CallRecorder (component
// "Location") and hands locations that tests inject to its delegate while it is updating.
// Used on the main thread.
class LocationManager {
public:
    // Desired accuracy meaning "the best the device can do".
    static constexpr double kAccuracyBest = -1.0;

    static bool locationServicesEnabled();
    static void setLocationServicesEnabled(bool enabled);

    LocationManager() = default;
    LocationManager(const LocationManager&) = delete;
    LocationManager& operator=(const LocationManager&) = delete;

    void setDelegate(std::weak_ptr<LocationManagerDelegate> delegate);
    void setDesiredAccuracy(double metres);
    double desiredAccuracy() const { return desiredAccuracy_; }
    void setDistanceFilter(double metres);
    double distanceFilter() const { return distanceFilter_; }
    void requestAlwaysAuthorization();
    void setAllowsBackgroundLocationUpdates(bool allowed);
    bool allowsBackgroundLocationUpdates() const { return allowsBackgroundUpdates_; }

    void startUpdatingLocation();
    void stopUpdatingLocation();
    bool isUpdating() const { return updating_; }
    // The latest location delivered.
    std::optional<Location> location() const { return location_; }

    // Test side: the device found itself at `location`. Ignored while not updating or while
    // location services are off.
    void simulateLocation(const Location& location);
    void simulateError(int code);

private:
    std::weak_ptr<LocationManagerDelegate> delegate_;
    double desiredAccuracy_ = kAccuracyBest;
    double distanceFilter_ = 0;
    bool allowsBackgroundUpdates_ = false;
    bool updating_ = false;
    std::optional<Location> location_;
};
