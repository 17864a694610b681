/*
 * Draws small PNGs in memory and registers them on the fake server wherever a portrait is
 * expected. servePortraits walks a reply and passes each address it finds to servePortrait, which
 * answers with one shared plain picture. The chat's two fixed portraits are drawn pixel by pixel
 * from circles and a rectangle. Uploaded avatars are handled apart, with a counter and a path per
 * user so that a new picture takes the old one's place.
 */
#include "demo-school/DemoSchoolPortraits.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Platform/Graphics/CGImage.h"
#include "Platform/Graphics/ImageCoding.h"
#include "Platform/UIKit/UIImage.h"

namespace {

// Encoded on the first call and reused for every address after it.
const std::string& portraitPng() {
    static const std::string png = [] {
        CGImage pixels(4, 4, std::vector<uint32_t>(16, 0xff99aabbu));
        return UIImagePNGRepresentation(*UIImage::imageWithCGImage(std::make_shared<CGImage>(pixels)));
    }();
    return png;
}

// Compares squares, so no root is needed; points exactly on the radius are inside.
bool inCircle(int x, int y, int centreX, int centreY, int radius) {
    return (x - centreX) * (x - centreX) + (y - centreY) * (y - centreY) <= radius * radius;
}

// A round portrait of `colour`, the size the chat shows portraits at on a Retina screen, with the
// white figure `mark` says is at each pixel.
std::string roundPortrait(uint32_t colour, const std::function<bool(int x, int y)>& mark) {
    constexpr int kSide = 80;
    std::vector<uint32_t> pixels(kSide * kSide, 0);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Pixels outside the circle stay 0, fully transparent: the corner (0, 0) has a squared
            // distance of 3200 against 1600.
            if (!inCircle(x, y, kSide / 2, kSide / 2, kSide / 2)) continue;
            pixels[static_cast<size_t>(y * kSide + x)] = mark(x, y) ? 0xffffffffu : colour;
        }
    }
    CGImage picture(kSide, kSide, std::move(pixels));
    return UIImagePNGRepresentation(*UIImage::imageWithCGImage(std::make_shared<CGImage>(picture)));
}

const char* const kSystemPortraitPath = "/imserver/images/System_Message.png";
const char* const kGroupPortraitPath = "/imserver/images/Default_Group_Portrait.png";

}  // namespace

namespace DemoSchool {

void serveChatPortraits(FakeSchoolServer& server) {
    // The bell is the upper half of a circle, a rectangle as wide as it (40 - 18 to 40 + 18), and
    // a clapper of radius 5 whose top, row 53, follows the rectangle's last row.
    std::string bell = roundPortrait(0xff3b8fe0u, [](int x, int y) {
        return (y <= 38 && inCircle(x, y, 40, 38, 18)) || (x >= 22 && x <= 58 && y >= 38 && y <= 52) ||
               inCircle(x, y, 40, 58, 5);
    });
    // Two heads above two bodies; the bodies are circles cut off at row 60, their centre, and they
    // overlap in the middle.
    std::string people = roundPortrait(0xff4cb87au, [](int x, int y) {
        return inCircle(x, y, 29, 30, 9) || inCircle(x, y, 51, 30, 9) || (y <= 60 && inCircle(x, y, 29, 60, 15)) ||
               (y <= 60 && inCircle(x, y, 51, 60, 15));
    });
    server.reply(kSystemPortraitPath, ScriptedReply::raw(200, "image/png", bell));
    server.reply(kGroupPortraitPath, ScriptedReply::raw(200, "image/png", people));
}

void servePortrait(FakeSchoolServer& server, const std::string& address) {
    // The slash belongs to the test: without it a base ending in port 80 would also match port
    // 8080, and the path cut below would be wrong.
    if (address.rfind(server.baseURL() + "/", 0) != 0) return;
    server.reply(address.substr(server.baseURL().size()),
                 ScriptedReply::raw(200, "image/png", portraitPng()));
}

void servePortraits(FakeSchoolServer& server, const Value& people) {
    if (people.isArray()) {
        for (const Value& item : people.array()) servePortraits(server, item);
    } else if (people.isDictionary()) {
        for (const auto& [key, item] : people.dictionary()) {
            // A "portrait" value is taken as an address and not searched further; other values are
            // searched, and anything but a list or dictionary ends the descent.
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
    // A first upload creates an empty entry here, which means there is no old path to forget.
    // Being a reference, it also records the new path.
    std::string& served = paths_[userId];
    if (!served.empty()) server.forget(served);
    served = path;
    server.reply(path, ScriptedReply::raw(200, "image/png", picture));
    return server.url(path);
}
