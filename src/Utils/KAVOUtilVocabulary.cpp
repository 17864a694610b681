/*
 * Turns the answers of the CourseVocabulary lookups into the strings, colours and images that
 * callers use. The lookups decide which key or word matches; the methods here only convert the
 * result. A missing badge therefore stays nullopt, and a missing image name becomes a null image.
 */
#include "Utils/CourseVocabulary.h"
#include "Utils/KAVOUtil.h"

namespace {

// The one place where a looked-up name becomes an image. An absent name gives null without asking
// UIImage.
UIImagePtr image(std::optional<std::string_view> name) {
    return name ? UIImage::imageNamed(std::string(*name)) : nullptr;
}

}  // namespace

std::optional<UIColor> KAVOUtil::getHotColor(std::string_view key) {
    std::optional<CourseVocabulary::HotBadge> badge = CourseVocabulary::hotBadge(key);
    if (!badge) return std::nullopt;
    // The badge keeps its components on the 0 to 255 scale, hence this factory.
    return UIColor::colorWithRGB255(badge->red, badge->green, badge->blue);
}

std::optional<std::string> KAVOUtil::getHotMessage(std::string_view key) {
    std::optional<CourseVocabulary::HotBadge> badge = CourseVocabulary::hotBadge(key);
    if (!badge) return std::nullopt;
    return std::string(badge->label);
}

std::string KAVOUtil::getSubjectName(std::string_view key) {
    return std::string(CourseVocabulary::subjectName(key));
}

std::string KAVOUtil::returnSujectByClassName(std::string_view className) {
    return std::string(CourseVocabulary::subjectCharacterOfClassName(className));
}

UIImagePtr KAVOUtil::returnImageByClassName(std::string_view className) {
    return image(CourseVocabulary::circleImageNameOfClassName(className));
}

UIImagePtr KAVOUtil::returnImageBySubject(std::string_view subject) {
    return image(CourseVocabulary::filterImageName(subject));
}

UIImagePtr KAVOUtil::returnImageBySubscribe(std::string_view subject) {
    return image(CourseVocabulary::subscribeImageName(subject));
}

UIImagePtr KAVOUtil::returnImageForSignUp(std::string_view subjectCharacter) {
    return image(CourseVocabulary::signUpImageName(subjectCharacter));
}
