#pragma once

#include <filesystem>
#include <fstream>
#include <set>

// Ways the drawing board's snapshot folder loses its files while a board draws; `elsewhere` is a
// folder outside the data, where a link may lead.
struct LostSnapshotsCase {
    const char* name;
    void (*lose)(const std::filesystem::path& folder, const std::filesystem::path& elsewhere);
};

inline const LostSnapshotsCase kLostSnapshotsCases[] = {
    {"the files removed",
     [](const std::filesystem::path& folder, const std::filesystem::path&) {
         for (const auto& entry : std::filesystem::directory_iterator(folder))
             if (entry.path().extension() == ".png") std::filesystem::remove(entry.path());
     }},
    {"the folder removed", [](const std::filesystem::path& folder,
                              const std::filesystem::path&) { std::filesystem::remove_all(folder); }},
    {"a file in the folder's place",
     [](const std::filesystem::path& folder, const std::filesystem::path&) {
         std::filesystem::remove_all(folder);
         std::ofstream(folder) << "not a folder";
     }},
    {"a link in the folder's place",
     [](const std::filesystem::path& folder, const std::filesystem::path& elsewhere) {
         std::filesystem::remove_all(folder);
         std::filesystem::create_directory_symlink(elsewhere, folder);
     }},
    // The link leads to the very files, which must not be read through it.
    {"the folder moved out and a link in its place",
     [](const std::filesystem::path& folder, const std::filesystem::path& elsewhere) {
         std::filesystem::rename(folder, elsewhere / "moved");
         std::filesystem::create_directory_symlink(elsewhere / "moved", folder);
     }},
};

// Every path below `folder`, to tell that nothing was written there meanwhile.
inline std::set<std::filesystem::path> pathsBelow(const std::filesystem::path& folder) {
    std::set<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        paths.insert(entry.path());
    return paths;
}
