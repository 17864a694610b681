#pragma once

#include <string>

#include "Platform/Foundation/Value.h"

// What an opened study file's read log sends, chosen by the item's model: the source kind
// ("class" for a class resource, "subscription" for a channel file, empty for an unknown item),
// the id the log names and the class code of a class resource.
struct ItemReadLogFields {
    // The source every read log names: this app.
    static constexpr const char* kReadSource = "kavo";

    std::string kind;
    std::string id;
    std::string classCode;

    // What the document viewer logs.
    static ItemReadLogFields of(const Value& item);
    // What the audio page logs: as the viewer, but a class's material by its publication record.
    static ItemReadLogFields forAudio(const Value& item);
};
