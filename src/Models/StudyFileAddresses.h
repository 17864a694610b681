#pragma once

#include <string>

// Where a study file, its preview and a channel video's web player live. The hosts are bundle
// settings ("KAVOServiceURLs.files", ".preview", ".videoWeb"); only the paths are fixed.
//
//   StudyFileAddresses::fileURL("/2016/10/", "a1b2", "pdf");
//   // "<files host>/Resources/files/2016/10/a1b2.pdf"
namespace StudyFileAddresses {

// The parts are joined with no separator added, as the file service stores them.
std::string fileURL(const std::string& filePath, const std::string& systemName, const std::string& extension);
std::string previewURL(const std::string& fileId);
std::string videoWebURL(const std::string& videoId);

}  // namespace StudyFileAddresses
