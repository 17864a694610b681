/*
 * Reads a coordinate pair from class information, checking each half against its own limit and
 * giving a place only when both pass.
 */
#include "Models/Classes/ClassPlace.h"

#include <cmath>

namespace {

std::optional<double> degreesOf(const Value& value, double limit) {
    std::optional<double> degrees;
    if (value.isNumber()) {
        degrees = value.numberAs<double>();
    } else if (value.isString()) {
        degrees = value.numberAs<double>(Value::NumberText::whole);
    }
    // The limit is inclusive and holds on both sides: 90 and -90 pass as latitudes, 90.5 does not.
    if (!degrees || std::fabs(*degrees) > limit) return std::nullopt;
    return degrees;
}

}  // namespace

std::optional<CLLocationCoordinate2D> classPlaceOf(const Value& classInfo) {
    auto latitude = degreesOf(classInfo["latitude"], 90);
    auto longitude = degreesOf(classInfo["longitude"], 180);
    if (!latitude || !longitude) return std::nullopt;
    return CLLocationCoordinate2D{*latitude, *longitude};
}
