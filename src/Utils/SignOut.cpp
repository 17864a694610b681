#include "Utils/SignOut.h"

#include "Models/CurrentAccount.h"
#include "Models/SessionKeychain.h"
#include "Utils/AccountSession.h"
#include "View-Models/Login/LoginViewModel.h"
#include "Views/GraffitiBoard/ImageManger.h"

KAVOViewModelPtr signOut(const KAVOViewModelServicesPtr& services, SignOutCause cause) {
    SessionKeychain::deleteAccessToken();
    SessionKeychain::deleteRongToken();
    if (cause == SignOutCause::person) SessionKeychain::deletePassword();
    AccountSession::end();
    auto login = services ? create<LoginViewModel>(services) : nullptr;
    if (login) services->resetRootViewModel(login);
    // A drawing board still open closed with the session's screens: none of its drawing stays.
    ImageManger::sharedImageManger().removeAllImages();
    // Told once the home screen has gone, so that its screens do not refresh on the way out.
    CurrentAccount::announceChange();
    return login;
}
