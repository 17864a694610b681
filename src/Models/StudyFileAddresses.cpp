/*
 * Builds web addresses by plain concatenation of a configured host, a fixed path and the caller's
 * parts.
 */
#include "Models/StudyFileAddresses.h"

#include "Platform/Foundation/Bundle.h"

namespace {

std::string host(const std::string& service) {
    return Bundle::main().stringForInfoDictionaryKey("KAVOServiceURLs." + service);
}

}  // namespace

namespace StudyFileAddresses {

std::string fileURL(const std::string& filePath, const std::string& systemName,
                    const std::string& extension) {
    // The dot is added here, so `extension` comes without one, while `filePath` must bring its own
    // leading and trailing slash.
    return host("files") + "/Resources/files" + filePath + systemName + "." + extension;
}

std::string previewURL(const std::string& fileId) {
    return host("preview") + "/resource/previewUrl/" + fileId;
}

std::string videoWebURL(const std::string& videoId) {
    return host("videoWeb") + "/videov.php?do=playerCode&playerType=CC&vid=" + videoId;
}

}  // namespace StudyFileAddresses
