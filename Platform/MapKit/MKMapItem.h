#pragma once

#include "Platform/Foundation/Value.h"

// A point on the earth in degrees.
struct CLLocationCoordinate2D {
    double latitude = 0;
    double longitude = 0;
};

// A place on the map: its coordinate and its address entries (the street under "Street").
class MKPlacemark {
public:
    MKPlacemark(CLLocationCoordinate2D coordinate, Value addressDictionary)
        : coordinate_(coordinate), addressDictionary_(std::move(addressDictionary)) {}

    CLLocationCoordinate2D coordinate() const { return coordinate_; }
    const Value& addressDictionary() const { return addressDictionary_; }

private:
    CLLocationCoordinate2D coordinate_;
    Value addressDictionary_;
};

// A place that the device's Maps app can show. Opening it hands it to Maps; the request is
// recorded in CallRecorder (component "Maps", call "openInMapsWithLaunchOptions") with the
// coordinate, the address entries and the launch options.
class MKMapItem {
public:
    explicit MKMapItem(MKPlacemark placemark) : placemark_(std::move(placemark)) {}

    const MKPlacemark& placemark() const { return placemark_; }
    // Null options ask for nothing beyond showing the place.
    bool openInMapsWithLaunchOptions(const Value& launchOptions) const;

private:
    MKPlacemark placemark_;
};
