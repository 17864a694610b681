#include "Models/MyCommentModel.h"

#include <utility>

#include "Models/SessionKeychain.h"

namespace {

using TextField = std::string MyCommentModel::*;

const std::pair<const char*, TextField> kTextFields[] = {
    {"uid", &MyCommentModel::uid},
    {"msgType", &MyCommentModel::msgType},
    {"sourceAttr", &MyCommentModel::sourceAttr},
    {"sourceType", &MyCommentModel::sourceType},
    {"filePath", &MyCommentModel::filePath},
    {"name", &MyCommentModel::name},
    {"resourceName", &MyCommentModel::resourceName},
    {"time", &MyCommentModel::time},
    {"commentContent", &MyCommentModel::commentContent},
    {"praiseContent", &MyCommentModel::praiseContent},
    {"resId", &MyCommentModel::resId},
};

}  // namespace

std::optional<MyCommentModel> MyCommentModel::fromNotice(const Value& notice) {
    if (!notice.isDictionary()) return std::nullopt;
    MyCommentModel model;
    // A value that is neither text nor a number cannot be shown; it is stored as the empty text.
    for (const auto& [key, field] : kTextFields) model.*field = notice[key].string();
    model.commentType = notice["commentType"].integer();
    model.isRead = notice["isRead"].integer();
    model.myId = SessionKeychain::userId().value_or("");
    return model;
}

MyCommentRecord::Ptr MyCommentModel::insertInto(Context& context) const {
    auto row = MyCommentRecord::createEntity(context);
    row->myId = myId;
    row->uid = uid;
    row->msgType = msgType;
    row->sourceAttr = sourceAttr;
    row->sourceType = sourceType;
    row->filePath = filePath;
    row->name = name;
    row->resourceName = resourceName;
    row->time = time;
    row->commentContent = commentContent;
    row->praiseContent = praiseContent;
    row->resId = resId;
    row->commentType = commentType;
    row->isRead = isRead;
    return row;
}
