#include <filesystem>

#include "AccountFixture.h"
#include "Platform/Security/Keychain.h"
#include "SignInSupport.h"
#include "support/RecordingServices.h"

class SessionNotStoredTest : public AccountFixture {};

// A session the disk did not take would show the home screen now and sign the next launch out:
// the sign-in fails, says why, and goes no further.
TEST_F(SessionNotStoredTest, ASignInWhoseSessionCannotBeWrittenFailsAndSaysWhy) {
    SchoolStudent student = SchoolScript::signedInStudent();
    school.enrol(student);
    std::filesystem::create_directories(Keychain::keychainFile());

    auto services = std::make_shared<RecordingServices>();
    auto login = create<LoginViewModel>(services);
    SignInWatch watch(*login, student.loginName, student.password);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return watch.completed(); }, kRunTimeout));

    EXPECT_EQ(
        watch.record().results,
        (std::vector<LoginResult>{{LoginResult::Kind::Failed, "无法保存登录信息，请检查存储空间后重试"}}));
    EXPECT_EQ(SessionKeychain::password(), std::nullopt);
    EXPECT_EQ(AccountRecord::countOfEntities(), 0u);
    for (const auto& request : server.requests())
        EXPECT_EQ(request.path.find("/imserver/"), std::string::npos) << "no chat step";
    EXPECT_TRUE(services->requests.empty()) << "no home screen";
}
