#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>

#include "AccountFixture.h"
#include "Platform/Security/Keychain.h"
#include "SignInSupport.h"
#include "support/RecordingServices.h"

// Why the keychain does not take the session, and what the person is told.
struct NotStoredCase {
    const char* name;
    void (*layOut)();
    const char* text;
};

const NotStoredCase kNotStoredCases[] = {
    {"the disk refuses the file", [] { std::filesystem::create_directories(Keychain::keychainFile()); },
     "无法保存登录信息，请检查存储空间后重试"},
    // The disk has room; the keychain has not.
    {"the keychain is near its cap",
     [] {
         ASSERT_TRUE(
             Keychain::setPassword(std::string(Keychain::maximumFileSize - 64, 'x'), "other", "Filler"));
     },
     "钥匙串已满，无法保存登录信息"},
};

void PrintTo(const NotStoredCase& c, std::ostream* os) {
    *os << c.name;
}

class SessionNotStoredTest : public AccountFixture, public ::testing::WithParamInterface<NotStoredCase> {};

// A session the disk did not take would show the home screen now and sign the next launch out:
// the sign-in fails, says why, and goes no further.
TEST_P(SessionNotStoredTest, ASignInWhoseSessionCannotBeWrittenFailsAndSaysWhy) {
    SchoolStudent student = SchoolScript::signedInStudent();
    school.enrol(student);
    GetParam().layOut();

    auto services = std::make_shared<RecordingServices>();
    auto login = create<LoginViewModel>(services);
    SignInWatch watch(*login, student.loginName, student.password);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return watch.completed(); }, kRunTimeout));

    EXPECT_EQ(watch.record().results,
              (std::vector<LoginResult>{{LoginResult::Kind::Failed, GetParam().text}}));
    EXPECT_EQ(SessionKeychain::password(), std::nullopt);
    EXPECT_EQ(AccountRecord::countOfEntities(), 0u);
    for (const auto& request : server.requests())
        EXPECT_EQ(request.path.find("/imserver/"), std::string::npos) << "no chat step";
    EXPECT_TRUE(services->requests.empty()) << "no home screen";
}

INSTANTIATE_TEST_SUITE_P(Causes, SessionNotStoredTest, ::testing::ValuesIn(kNotStoredCases),
                         [](const auto& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });
