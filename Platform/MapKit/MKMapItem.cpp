/*
 * Records the request to open a place together with its details, then notes a readable hand-off on
 * the application object; the result is true whatever the place or options hold.
 */
#include "Platform/MapKit/MKMapItem.h"

#include "Platform/Components/CallRecorder.h"
#include "Platform/UIKit/UIApplication.h"

bool MKMapItem::openInMapsWithLaunchOptions(const Value& launchOptions) const {
    CallRecorder::shared().record("Maps", "openInMapsWithLaunchOptions",
                                  Value::Dictionary{{"latitude", placemark_.coordinate().latitude},
                                                    {"longitude", placemark_.coordinate().longitude},
                                                    {"addressDictionary", placemark_.addressDictionary()},
                                                    {"launchOptions", launchOptions}});
    // An empty street drops out together with its space. std::to_string prints six decimals, so
    // 31.2 and 121.5 end the text with "at 31.200000,121.500000".
    std::string place = placemark_.addressDictionary()["Street"].string();
    UIApplication::sharedApplication().recordHandOff("opened the maps with the way to " +
                                                     (place.empty() ? std::string() : place + " ") + "at " +
                                                     std::to_string(placemark_.coordinate().latitude) + "," +
                                                     std::to_string(placemark_.coordinate().longitude));
    return true;
}
