/*
 * Resets the process-wide objects the app shell runs on before and after each test, because they
 * outlive the fixture, and offers steps that bring the shell to a known state. An app delegate is
 * either assembled by hand, with just a window and a navigation stack, or taken through the
 * application's real launch. Steps that finish later, such as a save or a sign-in, are waited for
 * by running the main loop until a condition holds.
 */
#include "support/ShellFixture.h"

#include "Controllers/BaseClass/KAVONavigationController.h"
#include "Models/CurrentAccount.h"
#include "Models/Records/AccountRecord.h"
#include "Models/Records/StoreModel.h"
#include "Models/SessionKeychain.h"
#include "Platform/CoreData/CoreDataStack.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/FileLocations.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UIKit/SystemAlert.h"
#include "Platform/UIKit/UIScreen.h"
#include "Utils/AccountSession.h"
#include "View-Models/Login/LoginViewModel.h"
#include "support/ComponentReset.h"

void ShellFixture::SetUp() {
    // A fresh device reads the real time and holds nothing of an account an earlier test left
    // behind: its schedule starts today with no lessons marked.
    Clock::useSystem();
    RunLoop::main().reset();
    AccountSession::end();
    // The data root moves to this test's directory before the user defaults are reset, because the
    // defaults are kept under it.
    FileLocations::setDataRoot(directory.path() / "data");
    UserDefaults::standard().reset();
    // The bundle is declared after the server it points at, so it is destroyed first.
    bundle = std::make_unique<FakeServerBundle>(server);
    resetComponents();
    UIApplication::sharedApplication().reset();
    SystemAlert::removeAllShownAlerts();
    UIScreen::mainScreen().reset();
    setLogSink([this](const std::string& line) { logLines.push_back(line); });
}

void ShellFixture::TearDown() {
    resetComponents();
    UIApplication::sharedApplication().reset();
    SystemAlert::removeAllShownAlerts();
    CoreDataStack::cleanUp();
    RunLoop::main().reset();
    Clock::useSystem();
    UserDefaults::standard().reset();
    // The sink holds a pointer to this fixture; left in place, a later log line would be written
    // into a destroyed list.
    setLogSink({});
}

std::shared_ptr<AppDelegate> ShellFixture::installDelegate(
    const std::shared_ptr<UIViewController>& firstScreen) {
    auto delegate = std::make_shared<AppDelegate>();
    UIApplication::sharedApplication().setDelegate(delegate);
    // The services object has to exist first, since the navigation stack is created from it.
    delegate->services = std::make_shared<KAVOViewModelServicesImpl>();
    delegate->navigationControllerStack = KAVONavigationControllerStack::create(delegate->services);
    auto root = std::make_shared<KAVONavigationController>(firstScreen);
    delegate->navigationControllerStack->pushNavigationController(root);
    delegate->window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
    delegate->window->setRootViewController(root);
    delegate->window->makeKeyAndVisible();
    return delegate;
}

std::shared_ptr<AppDelegate> ShellFixture::launch() {
    auto delegate = std::make_shared<AppDelegate>();
    UIApplication::sharedApplication().launch(delegate, Value());
    return delegate;
}

void ShellFixture::storeSession(const std::string& userId, bool withAccountRow, bool withAccessToken,
                                bool withRawLogin) {
    SessionKeychain::setUserId(userId);
    if (withAccessToken) {
        EXPECT_TRUE(SessionKeychain::setAccessToken("access-token"));
    }
    if (withRawLogin) SessionKeychain::setRawLogin("13812345678");
    SessionKeychain::setRongToken("rong-token");
    EXPECT_TRUE(SessionKeychain::setPassword("secret"));
    // Without the row, the keychain holds a signed-in user whom no stored account matches, and the
    // store is not opened here.
    if (!withAccountRow) return;
    CoreDataStack::setupCoreDataStackWithStoreNamed("KAVO49.sqlite", mergedModel());
    bool saved = false;
    CoreDataStack::saveWithBlock(
        [userId](Context& context) {
            auto account = AccountRecord::createEntity(context);
            account->userId = userId;
            account->studentName = "张三";
        },
        [&saved](bool, const std::string&) { saved = true; });
    // The save reports through its completion, so the loop runs until that has set the flag and
    // the row can be relied on afterwards.
    runUntil([&] { return saved; });
}

void ShellFixture::markGuideSeen() {
    UserDefaults::standard().setObject(Bundle::main().stringForInfoDictionaryKey("CFBundleVersion"),
                                       "kavoVersion");
}

void ShellFixture::signInThroughTheForm(const AppDelegate& app, const SchoolStudent& student) {
    // The old root is remembered because the screen names alone would not do: if the window
    // already showed the home page, the wait could end before the sign-in replaced anything.
    auto before = app.window->rootViewController();
    auto login = create<LoginViewModel>(app.services);
    login->username.set(student.loginName);
    login->password.set(student.password);
    login->loginCommand->execute();
    runUntil([&] {
        auto root = app.window->rootViewController();
        // Three things must hold together: a new root, the home page as its one screen, and the
        // student's own id on the current account.
        return root != before && screenClasses(root) == std::vector<std::string>{"HomePageViewController"} &&
               CurrentAccount::userId() == student.chatId();
    });
}

void ShellFixture::runUntil(const std::function<bool()>& condition) {
    // A timeout after 30 seconds is recorded as a fatal failure, but the assertion returns from
    // this helper alone, so the calling code goes on.
    ASSERT_TRUE(RunLoop::main().runUntil(condition, std::chrono::seconds(30)));
}

std::vector<std::string> screenClasses(const std::shared_ptr<UIViewController>& navigationController) {
    std::vector<std::string> names;
    // A null pointer or a controller of another kind fails the cast and gives an empty list.
    if (auto navigation = std::dynamic_pointer_cast<UINavigationController>(navigationController)) {
        for (const auto& screen : navigation->viewControllers()) names.push_back(screen->className());
    }
    return names;
}
