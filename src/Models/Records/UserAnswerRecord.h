#pragma once

#include <cstdint>
#include <string>

#include "Platform/CoreData/OwnedEntity.h"

// One saved answer of a test question; at most one row per `user_id`, `test_id` and `question_id`.
class UserAnswerRecord : public OwnedEntity<UserAnswerRecord> {
public:
    static const EntityDescription& entityDescription();
    static constexpr const char* ownerAttribute = "user_id";

    std::string question_id;
    std::string test_id;
    std::string answer;
    std::string enter_time;
    std::string question_type;
    std::string paper_id;
    std::string exam_id;
    std::string right_answer;
    std::string score;
    std::string state_time;
    std::string user_id;
};
