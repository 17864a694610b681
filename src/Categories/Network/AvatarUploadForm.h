#pragma once

#include <string>

#include "Categories/Network/Fields.h"
#include "Platform/Http/MultipartFormData.h"

// The multipart body the avatar service reads: one text part per signed field, then the picture
// as "file1" ("file1.png", image/png), under the fixed boundary "AaB03x".
MultipartFormData avatarUploadForm(const Fields& signedFields, const std::string& pngData);
