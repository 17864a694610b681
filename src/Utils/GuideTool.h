#pragma once

// Decides whether the first-run guide pages are due: once per bundle version.
class GuideTool {
public:
    // True when the bundle version differs from the one the guide was last shown for (or none is
    // stored); it then stores the bundle version under "kavoVersion" at once. False otherwise,
    // without writing.
    static bool isShowGuide();
};
