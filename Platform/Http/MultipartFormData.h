#pragma once

#include <string>

// Builds a multipart/form-data body part by part, in the order the parts are added:
// each part is the boundary line, its headers, a blank line, its content and CR LF; the body
// ends with the closing boundary line and no line end after it.
//
//   MultipartFormData form("AaB03x");
//   form.addText("userId", "42");
//   form.addFile("file1", "file1.png", "image/png", pngBytes);
//   manager.synchronousPOST(url, form.body(), form.contentType());
class MultipartFormData {
public:
    explicit MultipartFormData(std::string boundary);

    void addText(const std::string& name, const std::string& value);
    void addFile(const std::string& name, const std::string& fileName, const std::string& mimeType,
                 const std::string& bytes);

    // "multipart/form-data; boundary=<boundary>"
    std::string contentType() const;
    std::string body() const;

private:
    std::string boundary_;
    std::string parts_;
};
