#include <utility>

#include "Categories/Network/KAVOEngine.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Foundation/Json.h"

// The area-search service: one area by city and area code. Unsigned; the query travels as JSON
// text with the local time of the request.

namespace {

constexpr char areaSearchPath[] = "/Mirta/CityArea/Area.ashx";
constexpr char areaSearchApplicationId[] = "9001";

}  // namespace

KAVOEngine::Task KAVOEngine::gainAreaByCodeWithCityID(const OptionalText& cityID,
                                                      const OptionalText& areaCode, ItemSuccess success,
                                                      Failure failure) {
    if (!requireArguments({{"cityID != nil", cityID}, {"areaCode != nil", areaCode}}, failure))
        return nullptr;
    Value query = Value::Dictionary{{"cityId", *cityID}, {"areaCode", *areaCode}};
    Fields fields{{"method", "Area.GetAreaByCode"},
                  {"appid", areaSearchApplicationId},
                  {"paramJson", toJsonString(query)},
                  {"timestamp", formatDate(Date::now(), "yyyy-MM-dd HH:mm:ss")}};
    return postForm(serviceURL("areaSearch") + areaSearchPath, fields,
                    itemReply(areaEnvelope, std::move(success)), std::move(failure));
}
