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

std::string UploadedAvatars::keep(FakeSchoolServer& server, const std::string& userId, const std::string& picture) {
    // A new address each time, so that no copy the app keeps of the old one stands for the new.
    std::string path = "/avatars/" + userId + "-" + std::to_string(++uploads_) + ".png";
    std::string& served = paths_[userId];
    if (!served.empty()) server.forget(served);
    served = path;
    server.reply(path, ScriptedReply::raw(200, "image/png", picture));
    return server.url(path);
}
