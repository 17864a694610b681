#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Models/Items/CachedListItemModel.h"

// A class or channel test of the test list, cached as an ExamListRecord row. Ids, the school, the
// badge colour and the done flag ("1" done) are text, so a test sent with a numeric id and one
// sent with a text id compare equal; a null stays absent.
class ExamListModel : public CachedListItemModel {
public:
    static const JsonModelMapping& mapping();

    std::optional<std::string> examId;
    std::optional<std::string> examName;
    std::optional<std::string> beginDate, endDate;
    // The reply's "Id".
    std::optional<std::string> examListId;
    std::optional<std::string> schoolId;
    std::optional<std::string> sourceId;
    std::optional<std::string> isRead;

    std::string className() const override { return "ExamListModel"; }
};
