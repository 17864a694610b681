#include "Models/MyClassmate.h"

#include "Models/SessionKeychain.h"

std::optional<MyClassmate> MyClassmate::fromJson(const Value& object) {
    if (!object.isDictionary()) return std::nullopt;
    MyClassmate classmate;
    classmate.myId = SessionKeychain::userId().value_or("");
    classmate.code = object["code"].string();
    classmate.email = object["email"].string();
    classmate.name = object["name"].string();
    classmate.nickName = object["nickName"].string();
    classmate.portraitUrl = object["portrait"].string();
    classmate.schoolId = object["schoolId"].integer();
    classmate.sex = object["sex"].integer();
    classmate.userId = object["userId"].string();
    return classmate;
}

std::optional<std::vector<MyClassmate>> MyClassmate::listFromJson(const Value& list) {
    if (!list.isArray()) return std::nullopt;
    std::vector<MyClassmate> classmates;
    for (const Value& object : list.array()) {
        if (auto classmate = fromJson(object)) classmates.push_back(std::move(*classmate));
    }
    return classmates;
}

MyClassmateRecord::Ptr MyClassmate::insertInto(Context& context) const {
    auto row = MyClassmateRecord::createEntity(context);
    row->myId = myId;
    row->code = code;
    row->email = email;
    row->name = name;
    row->nickName = nickName;
    row->portraitUrl = portraitUrl;
    row->schoolId = schoolId;
    row->sex = sex;
    row->userId = userId;
    return row;
}
