/*
 * Signs a student in under the widest umask, then checks that the database, settings and keychain
 * files were written and that nothing in the device's folder is open to anyone but its owner.
 */
#include "AccountFixture.h"
#include "Models/Records/AccountRecord.h"
#include "Models/SessionKeychain.h"
#include "Platform/Security/Keychain.h"
#include "View-Models/Login/LoginViewModel.h"
#include "support/FileModes.h"
#include "support/RecordingServices.h"

// Made before the device's folders, so that they and every file the sign-in writes meet an umask
// that would let anyone read them.
class DataFileModesTest : public AccountFixture {
protected:
    ScopedUmask permissive{0};
};

TEST_F(DataFileModesTest, AfterASignInEveryFileAndFolderOfTheDeviceIsTheOwnersAlone) {
    SchoolStudent student = SchoolScript::signedInStudent();
    school.enrol(student);
    auto login = create<LoginViewModel>(std::make_shared<RecordingServices>());
    login->username.set(student.loginName);
    login->password.set(student.password);

    login->loginCommand->execute();
    // Waits for the keychain and the row, so that the files are judged after the sign-in has
    // written to them.
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            return SessionKeychain::userId() == student.chatId() &&
                   SessionKeychain::rongToken().has_value() &&
                   AccountRecord::findFirstByAttribute("realId", student.chatId()) != nullptr;
        },
        std::chrono::seconds(15)));

    std::filesystem::path store = CoreDataStack::storePath();
    // SQLite's write-ahead log and shared memory file lie beside the database. Each has to exist,
    // or the check of the modes would say nothing about it.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::path file = store;
        file += suffix;
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    }
    EXPECT_TRUE(std::filesystem::exists(UserDefaults::storagePath()));
    EXPECT_TRUE(std::filesystem::exists(Keychain::keychainFile()));
    EXPECT_EQ(entriesNotOwnerOnly(device.path()), std::vector<std::string>{});
}
