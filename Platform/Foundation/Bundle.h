#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "Platform/Foundation/Value.h"

// The app bundle: a directory holding Info.json (version, bundle name, service base URLs,
// signing and application keys, as the original compiles them in) and the resources the app
// carries (HTML pages, images). By default the "Resources" directory beside the executable;
// tests and the command line point it elsewhere.
class Bundle {
public:
    static Bundle& main();

    // Reads Info.json from `directory`; an unreadable or malformed file leaves an empty dictionary.
    void load(const std::filesystem::path& directory);

    const std::filesystem::path& bundlePath() const { return path_; }
    const Value& infoDictionary() const { return info_; }
    // A value of the information dictionary; a path with dots reads nested dictionaries
    // ("KAVOServiceURLs.course").
    Value objectForInfoDictionaryKey(const std::string& key) const;
    std::string stringForInfoDictionaryKey(const std::string& key) const {
        return objectForInfoDictionaryKey(key).string();
    }
    std::optional<std::filesystem::path> pathForResource(const std::string& name,
                                                         const std::string& extension) const;

private:
    Bundle();

    std::filesystem::path path_;
    Value info_;
};
