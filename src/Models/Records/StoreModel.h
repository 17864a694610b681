#pragma once

#include "Platform/CoreData/CoreDataStack.h"

// Every entity of the app's store, as the stack is set up with it.
CoreDataStack::Model mergedModel();
