/*
 * Describes the home page row to the store: the owner `myId` and five groups, system, data, video,
 * exam and private, each with a message, a time and a count, which makes sixteen attributes.
 */
#include "Models/Records/HomePageRecord.h"

const EntityDescription& HomePageRecord::entityDescription() {
    // A further group would need all three of its entries added here to match the others.
    static const EntityDescription entity = EntityDescription::describe<HomePageRecord>(
        "HomePageRecord",
        {STORE_ATTRIBUTE(HomePageRecord, myId), STORE_ATTRIBUTE(HomePageRecord, systemMessage),
         STORE_ATTRIBUTE(HomePageRecord, systemTime), STORE_ATTRIBUTE(HomePageRecord, systemCount),
         STORE_ATTRIBUTE(HomePageRecord, dataMessage), STORE_ATTRIBUTE(HomePageRecord, dataTime),
         STORE_ATTRIBUTE(HomePageRecord, dataCount), STORE_ATTRIBUTE(HomePageRecord, videoMessage),
         STORE_ATTRIBUTE(HomePageRecord, videoTime), STORE_ATTRIBUTE(HomePageRecord, videoCount),
         STORE_ATTRIBUTE(HomePageRecord, examMessage), STORE_ATTRIBUTE(HomePageRecord, examTime),
         STORE_ATTRIBUTE(HomePageRecord, examCount), STORE_ATTRIBUTE(HomePageRecord, privateMessage),
         STORE_ATTRIBUTE(HomePageRecord, privateTime), STORE_ATTRIBUTE(HomePageRecord, privateCount)});
    return entity;
}
