#include "Models/MyTeacher.h"

#include <utility>

#include "Models/ModelFields.h"
#include "Models/SessionKeychain.h"

std::shared_ptr<MyTeacher> MyTeacher::modelWithDictionary(const Value& teacher) {
    auto model = std::make_shared<MyTeacher>();
    const std::pair<const char*, std::string MyTeacher::*> texts[] = {
        {"userId", &MyTeacher::userId},
        {"code", &MyTeacher::code},
        {"name", &MyTeacher::name},
        {"nickName", &MyTeacher::nickName},
        {"portrait", &MyTeacher::portraitUrl},
        {"rongYunId", &MyTeacher::rongYunId},
    };
    for (const auto& [key, field] : texts) (*model).*field = modelText(teacher[key]).value_or("");
    const std::pair<const char*, int64_t MyTeacher::*> numbers[] = {
        {"schoolId", &MyTeacher::schoolId},
        {"sex", &MyTeacher::sex},
        {"status", &MyTeacher::status},
        {"topFlag", &MyTeacher::topFlag},
    };
    for (const auto& [key, field] : numbers) (*model).*field = modelInteger(teacher[key]).value_or(0);
    model->myId = SessionKeychain::userId().value_or("");
    return model;
}
