#include "Platform/Foundation/RunLoop.h"

int main() {
    RunLoop::main().runOnce();
    return 0;
}
