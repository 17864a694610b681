#include "Utils/Chat/ChatScreenServices.h"

#include "AppDelegate.h"
#include "Platform/UIKit/UIApplication.h"
#include "Utils/KAVONavigationControllerStack.h"

KAVOViewModelServicesPtr chatScreenServices() {
    auto app = std::dynamic_pointer_cast<AppDelegate>(UIApplication::sharedApplication().delegate());
    return app && app->navigationControllerStack ? app->navigationControllerStack->services() : nullptr;
}
