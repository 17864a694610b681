#include "demo-school/DemoSchoolPortraits.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/Graphics/CGImage.h"
#include "Platform/Graphics/ImageCoding.h"
#include "Platform/UIKit/UIImage.h"

namespace {

const std::string& portraitPng() {
    static const std::string png = [] {
        CGImage pixels(4, 4, std::vector<uint32_t>(16, 0xff99aabbu));
        return UIImagePNGRepresentation(*UIImage::imageWithCGImage(std::make_shared<CGImage>(pixels)));
    }();
    return png;
}

}  // namespace

namespace DemoSchool {

void servePortrait(FakeSchoolServer& server, const std::string& address) {
    if (address.rfind(server.baseURL() + "/", 0) != 0) return;
    server.reply(address.substr(server.baseURL().size()),
                 ScriptedReply::raw(200, "image/png", portraitPng()));
}

void servePortraits(FakeSchoolServer& server, const Value& people) {
    if (people.isArray()) {
        for (const Value& item : people.array()) servePortraits(server, item);
    } else if (people.isDictionary()) {
        for (const auto& [key, item] : people.dictionary()) {
            if (key == "portrait") {
                servePortrait(server, item.string());
            } else {
                servePortraits(server, item);
            }
        }
    }
}

}  // namespace DemoSchool
