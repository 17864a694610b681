#pragma once

// Puts every third-party component back as a fresh process has it and empties the call record.
// The chat client's thread is joined first, so nothing it ran earlier is still running.
void resetComponents();
