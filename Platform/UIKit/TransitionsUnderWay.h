#pragma once

// Whether the end of any screen transition (PendingTransition) is still to come. Main thread only.
bool screenTransitionUnderWay();
