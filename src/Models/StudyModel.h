#pragma once

#include <string>

#include "Platform/Foundation/Object.h"

// One row of the study hub: icon, title, digest of the newest item, count of what is new as
// decimal text ("0" for nothing new) and the relative time of the newest item ("" when none).
class StudyModel : public Object {
public:
    StudyModel(std::string header, std::string title, std::string message, std::string messageCount,
               std::string refresh)
        : headerImage(std::move(header)),
          titleText(std::move(title)),
          messageContent(std::move(message)),
          messageCount(std::move(messageCount)),
          refreshTime(std::move(refresh)) {}

    std::string headerImage;
    std::string titleText;
    std::string messageContent;
    std::string messageCount;
    std::string refreshTime;

    std::string className() const override { return "StudyModel"; }
};
