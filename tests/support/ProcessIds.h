#pragma once

// Above the largest process id the kernel ever hands out.
inline constexpr int kPidNeverRunning = 4194304;
