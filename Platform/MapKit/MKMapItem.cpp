#include "Platform/MapKit/MKMapItem.h"

#include "Platform/Components/CallRecorder.h"

bool MKMapItem::openInMapsWithLaunchOptions(const Value& launchOptions) const {
    CallRecorder::shared().record("Maps", "openInMapsWithLaunchOptions",
                                  Value::Dictionary{{"latitude", placemark_.coordinate().latitude},
                                                    {"longitude", placemark_.coordinate().longitude},
                                                    {"addressDictionary", placemark_.addressDictionary()},
                                                    {"launchOptions", launchOptions}});
    return true;
}
