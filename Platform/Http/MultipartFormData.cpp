/*
 * Builds the body as one growing string: each added part appends its finished text, and body()
 * closes a copy, so more parts can follow a read. The value of contentType() has to travel with
 * the body, as it names the boundary that divides it.
 */
#include "Platform/Http/MultipartFormData.h"

#include <utility>

MultipartFormData::MultipartFormData(std::string boundary) : boundary_(std::move(boundary)) {}

void MultipartFormData::addText(const std::string& name, const std::string& value) {
    parts_ += "--" + boundary_ + "\r\n";
    parts_ += "Content-Disposition: form-data; name=\"" + name + "\"\r\n\r\n";
    parts_ += value + "\r\n";
}

void MultipartFormData::addFile(const std::string& name, const std::string& fileName,
                                const std::string& mimeType, const std::string& bytes) {
    parts_ += "--" + boundary_ + "\r\n";
    parts_ += "Content-Disposition: form-data; name=\"" + name + "\"; filename=\"" + fileName + "\"\r\n";
    parts_ += "Content-Type: " + mimeType + "\r\n\r\n";
    parts_ += bytes + "\r\n";
}

std::string MultipartFormData::contentType() const {
    return "multipart/form-data; boundary=" + boundary_;
}

std::string MultipartFormData::body() const {
    // With the boundary AaB03x and no parts added this is just "--AaB03x--".
    return parts_ + "--" + boundary_ + "--";
}
