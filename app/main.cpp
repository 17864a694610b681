#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "AppDelegate.h"
#include "Platform/Chat/ChatClient.h"
#include "Platform/CoreData/CoreDataStack.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/DataFolderLock.h"
#include "Platform/Foundation/FileIO.h"
#include "Platform/Foundation/FileLocations.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Foundation/WritablePlaces.h"
#include "Platform/Security/Keychain.h"
#include "Platform/Terminal/PrintedLine.h"
#include "Platform/Terminal/TerminalOptions.h"
#include "Platform/Terminal/TerminalSession.h"
#include "Platform/UIKit/UIApplication.h"
#include "Utils/PictureLoading.h"

namespace {

// Every place the app writes to. A launch that could not keep its store or session would let a
// sign-in seem to succeed while the next start is signed out.
std::string unwritableDataPlace() {
    return unwritablePlace({FileLocations::dataRoot(), UserDefaults::storagePath().parent_path(),
                            Keychain::keychainFile().parent_path(), CoreDataStack::storeFolder()},
                           CoreDataStack::storeFilesNamed(AppDelegate::kStoreName),
                           {UserDefaults::storagePath(), Keychain::keychainFile()});
}

// Says on standard error why the app does not start. What it names was given on the command
// line (an option, a directory), which is printed as the terminal prints every line.
void tellWhyNot(const std::string& why) {
    std::cerr << printedLine("kavo: " + why) << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    // Past a file-size limit a write then fails with EFBIG, which every writer here handles,
    // instead of the signal ending the app mid-write.
    std::signal(SIGXFSZ, SIG_IGN);
    TerminalOptions options = TerminalOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help) {
        std::cout << TerminalOptions::usage();
        return 0;
    }
    if (options.error.empty() && !options.bundle.empty() &&
        !std::filesystem::is_regular_file(options.bundle / "Info.json"))
        options.error = "no Info.json in " + options.bundle.string();
    if (!options.error.empty()) {
        tellWhyNot(options.error);
        std::cerr << TerminalOptions::usage();
        return 2;
    }
    if (!options.bundle.empty()) Bundle::main().load(options.bundle);
    if (!options.data.empty()) FileLocations::setDataRoot(options.data);
    // Claimed before anything in the folder changes: a second process would write its own files
    // over this one's.
    DataFolderLock lock = DataFolderLock::claim(FileLocations::dataRoot());
    if (lock.state() == DataFolderLock::State::InUse) {
        tellWhyNot("the data directory is in use by another kavo: " + FileLocations::dataRootPath().string());
        return 2;
    }
    if (std::string place = unwritableDataPlace(); !place.empty()) {
        tellWhyNot("cannot write to the data directory: " + place);
        return 2;
    }
    if (lock.state() == DataFolderLock::State::Failed) {
        tellWhyNot("cannot write to the data directory: " + lock.file().string() + " (" +
                   std::generic_category().message(lock.error()) + ")");
        return 2;
    }
    // Writes cut short by an earlier end of the program leave their temporary files behind.
    removeStaleTemporaryFilesBelow(FileLocations::dataRoot());
    // No chat service stands behind the headless chat client: it takes the tokens the school hands out.
    ChatClient::shared().scriptConnectForOtherTokens(ChatConnectOutcome::connected(""));
    PictureLoading::install();

    auto& application = UIApplication::sharedApplication();
    application.launch(std::make_shared<AppDelegate>(), Value());
    TerminalSession::Timing timing;
    if (options.settleLimit) timing.settleLimit = *options.settleLimit;
    int status = TerminalSession(STDIN_FILENO, std::cout, timing).run();
    application.simulateTerminate();
    return status;
}
