/*
 * Turns an already signed set of fields and the PNG bytes of a picture into one multipart upload
 * body, fields first.
 */
#include "Categories/Network/AvatarUploadForm.h"

namespace {

constexpr char boundary[] = "AaB03x";

}  // namespace

MultipartFormData avatarUploadForm(const Fields& signedFields, const std::string& pngData) {
    MultipartFormData form(boundary);
    for (const auto& [name, value] : signedFields) form.addText(name, value);
    form.addFile("file1", "file1.png", "image/png", pngData);
    return form;
}
