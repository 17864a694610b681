#pragma once

// The delegate a list view asks when it has none of the right kind: one whose answers are UIKit's
// defaults. One instance per delegate type, shared by every list.
template <class Delegate>
Delegate& defaultDelegate() {
    static Delegate fallback;
    return fallback;
}
