/*
 * Answers the demo school's account requests from one shared Desk, whose students, numbering and
 * avatars live in memory behind a single mutex. seed() builds the desk, then hands the server
 * lambdas that each hold a shared_ptr to it, so the desk lives as long as they do. A request that
 * changes a student ends in enrol(), which updates the desk's own map and the SchoolScript
 * together, so that sign-in sees the change. Code sending, feedback and the welcome message need
 * no state and get fixed replies.
 */
#include "demo-school/DemoSchoolAccounts.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>

#include "demo-school/DemoSchoolPortraits.h"
#include "demo-school/DemoSchoolReplies.h"

namespace {

constexpr const char* kBindableCode = "S2016101";
constexpr const char* kBindableName = "王小卡";
// New accounts count up from here: the first is 30100 and, with kMostNewAccounts at 100, the last
// is 30199.
constexpr int kFirstNewUserId = 30100;

// The desk answers with status 1 for success and 0 for a refusal, the reason being in `message`;
// Data is always empty.
ScriptedReply accountReply(int status, const std::string& message) {
    return ScriptedReply::json(
        Value::Dictionary{{"Status", status}, {"Message", message}, {"Data", Value()}});
}

ScriptedReply courseOutcome(int state, const std::string& error) {
    return DemoSchoolReplies::course(Value(), state, error);
}

// Everyone the desk knows by login name; the server calls the responders on its own threads. The
// app names a signed-in user by the chat id, which its sign-in made the user id.
class Desk {
public:
    // Takes no lock, since seed() registers the responders only once the desk is built. The given
    // students are not enrolled with school_ here; only their ids are added to the known accounts.
    Desk(FakeSchoolServer& server, std::shared_ptr<SchoolScript> school,
         const std::vector<SchoolStudent>& students, std::shared_ptr<KnownAccounts> accounts)
        : server_(server), school_(std::move(school)), accounts_(std::move(accounts)) {
        for (const auto& student : students) {
            students_[student.loginName] = student;
            accounts_->add(student.userId());
        }
    }

    // Refusals all come before a number is taken or anything is stored, so a failed attempt uses
    // up none of the new accounts.
    ScriptedReply registerAccount(const RecordedRequest& request) {
        std::lock_guard lock(mutex_);
        std::string name = request.field("user").value_or("");
        // field() gives an optional, so a request without the code compares unequal and is refused
        // too.
        if (request.field("smsCode") != DemoSchoolAccounts::smsCode) return accountReply(0, "验证码错误");
        if (name.empty() || students_.count(name)) return accountReply(0, "该账号已注册");
        // Sizes are counted in bytes: 256 still passes, 257 is refused.
        if (nextUser_ >= DemoSchoolAccounts::kMostNewAccounts || name.size() > DemoSchoolAccounts::kLongestLogin ||
            request.field("pwd").value_or("").size() > DemoSchoolAccounts::kLongestLogin)
            return accountReply(0, "暂不能注册");
        std::string userId = std::to_string(kFirstNewUserId + nextUser_++);
        SchoolStudent student;
        student.loginName = name;
        student.password = request.field("pwd").value_or("");
        bool email = name.find('@') != std::string::npos;
        student.account = Value::Dictionary{{"UserId", userId},
                                            {"AccessToken", "demo-access-" + userId},
                                            {"Sign", "demo-sign-" + userId},
                                            {"AccessTokenExpireTime", "2099-01-01 00:00:00"},
                                            {"LoginToken", "demo-login-" + userId},
                                            {"Mobile", email ? "" : name},
                                            {"HideMobile", ""},
                                            {"Email", email ? name : ""},
                                            {"HideEmail", ""},
                                            {"NickName", "新同学"}};
        // The chat's userId must equal the account's UserId, because bind() and uploadAvatar()
        // find a student by chat id.
        student.chat = Value::Dictionary{
            {"realId", "rc" + userId}, {"userId", userId}, {"token", "demo-token-" + userId}};
        enrol(student);
        accounts_->add(userId);
        return accountReply(1, "注册成功");
    }

    ScriptedReply resetPassword(const RecordedRequest& request) {
        std::lock_guard lock(mutex_);
        if (request.field("code") != DemoSchoolAccounts::smsCode) return accountReply(0, "验证码错误");
        auto found = students_.find(request.field("user").value_or(""));
        if (found == students_.end()) return accountReply(0, "用户不存在");
        std::string password = request.field("newPwd").value_or("");
        if (password.size() > DemoSchoolAccounts::kLongestLogin) return accountReply(0, "密码不合要求");
        // Works on a copy and lets enrol() store it, so the school's script learns the new
        // password along with the desk.
        SchoolStudent student = found->second;
        student.password = password;
        enrol(student);
        return accountReply(1, "密码已重置");
    }

    ScriptedReply bind(const RecordedRequest& request) {
        std::lock_guard lock(mutex_);
        if (request.field("studentcode") != kBindableCode || request.field("studentName") != kBindableName)
            return courseOutcome(0, "学员号与姓名不匹配");
        // The request names the user by id while the map is keyed by login name, hence the scan.
        for (auto& [name, student] : students_) {
            if (student.chatId() != request.field("userId")) continue;
            student.userType = Value::Dictionary{{"BindDate", DemoSchoolReplies::daysFromNow(0)},
                                                 {"Code", kBindableCode},
                                                 {"Type", 1},
                                                 {"schoolId", 1},
                                                 {"StudentName", kBindableName}};
            // `student` refers to the map's own entry, so enrol() writes it back under its
            // existing key; no entry is added and the loop's iterators stay valid.
            enrol(student);
            return courseOutcome(1, "");
        }
        return courseOutcome(0, "用户不存在");
    }

    // The picture is served at once at the URL answered, and is the user's portrait from then on.
    ScriptedReply uploadAvatar(const RecordedRequest& request) {
        std::lock_guard lock(mutex_);
        std::string userId;
        const RecordedPart* picture = nullptr;
        for (const auto& part : request.parts) {
            if (part.name == "userId") userId = part.content;
            // Points into the request's parts, which outlive this call. If a part name is
            // repeated, the last one counts.
            if (part.name == "file1") picture = &part;
        }
        if (!picture || picture->content.empty())
            return ScriptedReply::json(Value::Dictionary{{"status", 0}, {"message", "请选择图片"}});
        if (picture->content.size() > UploadedAvatars::kLargestAvatar)
            return ScriptedReply::json(Value::Dictionary{{"status", 0}, {"message", "图片过大"}});
        auto student = std::find_if(students_.begin(), students_.end(),
                                    [&](const auto& entry) { return entry.second.chatId() == userId; });
        if (student == students_.end())
            return ScriptedReply::json(Value::Dictionary{{"status", 0}, {"message", "用户不存在"}});
        // Reached only after the picture and the user have been checked, so a refused upload
        // leaves the earlier portrait in place.
        student->second.portraitUrl = avatars_.keep(server_, userId, picture->content);
        enrol(student->second);
        return ScriptedReply::json(Value::Dictionary{{"status", 1}, {"message", student->second.portraitUrl}});
    }

private:
    // Call with mutex_ held. It must not lock again, as std::mutex is not recursive.
    void enrol(const SchoolStudent& student) {
        students_[student.loginName] = student;
        school_->enrol(student);
    }

    FakeSchoolServer& server_;
    std::shared_ptr<SchoolScript> school_;
    std::shared_ptr<KnownAccounts> accounts_;
    // Guards students_, nextUser_ and avatars_; each public responder holds it from start to
    // finish.
    std::mutex mutex_;
    // Keyed by loginName, so a login name belongs to one student and registering it again is
    // refused.
    std::map<std::string, SchoolStudent> students_;
    // How many accounts were registered so far; it never goes down, so ids are not reused.
    int nextUser_ = 0;
    UploadedAvatars avatars_;
};

}  // namespace

namespace DemoSchoolAccounts {

void seed(FakeSchoolServer& server, std::shared_ptr<SchoolScript> school,
          const std::vector<SchoolStudent>& students, std::shared_ptr<KnownAccounts> accounts) {
    auto desk = std::make_shared<Desk>(server, std::move(school), students, std::move(accounts));
    server.reply(SchoolScript::accountPath, "SmsLoginSendSmsCodeV5", accountReply(1, "验证码已发送"));
    server.reply(SchoolScript::accountPath, "RegisterV2",
                 [desk](const RecordedRequest& r) { return desk->registerAccount(r); });
    server.reply(SchoolScript::accountPath, "ResetPwdStep3SetNewPwd",
                 [desk](const RecordedRequest& r) { return desk->resetPassword(r); });
    server.reply("/User", "BindStudentCodeByStudentName",
                 [desk](const RecordedRequest& r) { return desk->bind(r); });
    server.reply("/API_NrvApp/uploadAvatar", "",
                 [desk](const RecordedRequest& r) { return desk->uploadAvatar(r); });
    server.reply("/Index", "AddFeedBack", courseOutcome(1, ""));
    server.reply("/imserver/message/sendwelcomemsg.do", DemoSchoolReplies::im(Value()));
}

}  // namespace DemoSchoolAccounts
