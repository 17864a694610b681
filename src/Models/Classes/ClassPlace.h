#pragma once

#include <optional>

#include "Platform/Foundation/Value.h"
#include "Platform/MapKit/MKMapItem.h"

// Where a class meets, as the class information reply gives it under "latitude" and "longitude":
// each a number, or text that is a number alone, that passes Value's check and lies on the earth
// (latitude within ±90 degrees, longitude within ±180). Without both there is no place, so no map.
std::optional<CLLocationCoordinate2D> classPlaceOf(const Value& classInfo);
