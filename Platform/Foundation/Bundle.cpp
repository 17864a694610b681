/*
 * Finds the app's resource directory and answers lookups in its Info.json. The first call to
 * main() loads the directory beside the executable, and a later load replaces both path and
 * dictionary.
 */
#include "Platform/Foundation/Bundle.h"

#include <system_error>

#include "Platform/Foundation/Json.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RegularFileRead.h"

namespace {

// Far past the few addresses and keys the bundle names.
constexpr size_t kLargestInfo = 1024 * 1024;

std::filesystem::path executableDirectory() {
    std::error_code error;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // Falls back to the working directory when the link can't be read.
    return error ? std::filesystem::current_path() : exe.parent_path();
}

}  // namespace

Bundle& Bundle::main() {
    static Bundle bundle;
    return bundle;
}

Bundle::Bundle() {
    load(executableDirectory() / "Resources");
}

void Bundle::load(const std::filesystem::path& directory) {
    // Absolute, so that a file: address made from it names the file wherever the process runs.
    path_ = directory.empty() ? directory : std::filesystem::absolute(directory);
    // Cleared before reading, so a failed load doesn't keep the former directory's values.
    info_ = Value::Dictionary{};
    auto text = readRegularFile(directory / "Info.json", kLargestInfo);
    if (!text) return;
    auto parsed = parseJson(*text);
    if (parsed && parsed->isDictionary()) {
        info_ = *parsed;
    } else {
        logLine("Info.json in " + directory.string() + " is not a JSON object");
    }
}

Value Bundle::objectForInfoDictionaryKey(const std::string& key) const {
    const Value* v = &info_;
    size_t start = 0;
    while (true) {
        size_t dot = key.find('.', start);
        // Each pass takes the key up to the next dot and steps into that value: "a.b" reads "a",
        // then "b" inside it.
        v = &(*v)[key.substr(start, dot == std::string::npos ? std::string::npos : dot - start)];
        if (dot == std::string::npos) return *v;
        start = dot + 1;
    }
}

std::optional<std::filesystem::path> Bundle::pathForResource(const std::string& name,
                                                             const std::string& extension) const {
    auto p = path_ / (extension.empty() ? name : name + "." + extension);
    std::error_code error;
    // With the error_code overload a failed check yields false instead of throwing, so it counts
    // as a missing resource.
    if (std::filesystem::exists(p, error)) return p;
    return std::nullopt;
}
