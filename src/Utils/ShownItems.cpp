#include "Utils/ShownItems.h"

#include <cctype>
#include <string_view>

namespace {

// Whether `text` has the shape of the server's times, "yyyy-MM-dd HH:mm:ss", which order as text.
// Anything else (a reply is untrusted) could sort before every time and stand for the oldest.
bool isTimeText(std::string_view text) {
    constexpr std::string_view shape = "0000-00-00 00:00:00";
    if (text.size() != shape.size()) return false;
    for (size_t i = 0; i < shape.size(); ++i) {
        bool fits =
            shape[i] == '0' ? std::isdigit(static_cast<unsigned char>(text[i])) != 0 : text[i] == shape[i];
        if (!fits) return false;
    }
    return true;
}

}  // namespace

void ShownItems::clear() {
    ids_.clear();
    oldestTime_.clear();
}

bool ShownItems::add(const std::optional<std::string>& id, const std::string& time) {
    if (id && !ids_.insert(*id).second) return false;
    if (isTimeText(time) && (oldestTime_.empty() || time < oldestTime_)) oldestTime_ = time;
    return true;
}
