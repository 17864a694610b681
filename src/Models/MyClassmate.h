#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Models/Records/MyClassmateRecord.h"
#include "Platform/CoreData/Context.h"
#include "Platform/Foundation/Value.h"

// One fellow student of the signed-in user, as the IM/class server lists them; written to the
// store as a MyClassmateRecord row. `userId` is also the classmate's chat id.
class MyClassmate {
public:
    // Nothing when `object` is not a JSON object. "portrait" fills `portraitUrl`; text under
    // "schoolId" or "sex" becomes its integer; `myId` is the signed-in user's id.
    static std::optional<MyClassmate> fromJson(const Value& object);
    // The classmates of a list reply; nothing when the reply is not a JSON array.
    static std::optional<std::vector<MyClassmate>> listFromJson(const Value& list);

    // A stored classmate, as the search finds it.
    static MyClassmate fromRecord(const MyClassmateRecord& record);

    MyClassmateRecord::Ptr insertInto(Context& context) const;
    // In one save, so that nobody sees the list empty or a person twice: `classmates` replace the
    // stored classmates of `owner`, the account that asked for them; another account's stay.
    static void replaceStoredOf(const std::string& owner, const std::vector<MyClassmate>& classmates,
                                Context& context);

    std::string name() const { return properties["name"].string(); }
    std::string portraitUrl() const { return properties["portraitUrl"].string(); }
    // Also the classmate's chat id.
    std::string userId() const { return properties["userId"].string(); }

    // The row's attributes by name.
    Value properties;
};
