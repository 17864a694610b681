#pragma once

#include <map>
#include <string>
#include <vector>

#include "Platform/Foundation/Value.h"
#include "demo-school/FakeSchoolServer.h"

// A student as the school's services know them. `account` is the account service's login data,
// `userType` the course service's user-type data (null for an account without a student code),
// `chat` the IM/class server's token data.
struct SchoolStudent {
    std::string loginName;
    std::string password;
    Value account;
    Value userType;
    Value chat;
    std::string portraitUrl;

    std::string userId() const { return account["UserId"].string(); }
    // The id the chat server gives: "realId", else "userId".
    std::string chatId() const;
    std::string chatToken() const { return chat["token"].string(); }
};

// Teaches a FakeSchoolServer the replies around the account: the sign-in check, the user type,
// the chat token, the student synchronisation and the portrait URL. The server checks what the
// services check (signatures, enciphered login fields, the user id asked for) and answers as they
// would, for every student enrolled. enrol() also scripts the chat client to accept the
// student's token.
//
//   SchoolScript school(server);
//   SchoolStudent student = SchoolScript::signedInStudent();
//   school.enrol(student);
//   // a sign-in with student.loginName and student.password now succeeds
class SchoolScript {
public:
    static constexpr const char* accountPath = "/apis/usersv2.ashx";
    static constexpr const char* userPath = "/User";
    static constexpr const char* chatTokenPath = "/imserver/student/gettoken.do";
    static constexpr const char* syncPath = "/imserver/student/sync.do";
    static constexpr const char* portraitPath = "/API_User/avatar";
    static constexpr const char* wrongPasswordMessage = "用户名或密码错误";

    explicit SchoolScript(FakeSchoolServer& server) : server_(server) {}

    // A student with a bound student code whose chat id differs from the account's user id.
    static SchoolStudent signedInStudent();
    // The same account before any student code is bound: the user-type data is null.
    static SchoolStudent unboundStudent();
    // A second student of the school, with an account and a student code of her own.
    static SchoolStudent otherStudent();

    // A student with the login name or user id of one enrolled before takes that one's place.
    void enrol(const SchoolStudent& student);

    // Replaces one service's answer with a fixed envelope.
    void loginReply(int status, const Value& message, const Value& data);
    void userTypeReply(int state, const Value& message, const Value& data);
    void chatTokenReply(int status, const Value& message, const Value& data);
    // Answers with a status of 500, which the client takes for a failed transport.
    void breakService(const std::string& path, const std::string& operation = "");
    // Someone else the school knows (a comment's author): the portrait URL of a user id.
    void addPortrait(const std::string& userId, const std::string& url);

private:
    void replyPortraits();

    FakeSchoolServer& server_;
    std::vector<SchoolStudent> roster_;
    std::map<std::string, std::string> portraits_;
};
