#pragma once

#include "View-Models/BaseClass/KAVOViewModelServices.h"

// The services object of the application's navigation stack, through which the chat screens
// (not bound to view models) open view-model screens; none before the app has launched.
KAVOViewModelServicesPtr chatScreenServices();
