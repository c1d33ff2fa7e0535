// Threads as the system sees them: a name to tell one apart, and a priority below the frame's.
#pragma once

#include <thread>

#pragma GCC visibility push(default)
namespace amb {

// Names the thread (at most 15 characters are kept) for tools that list a process's threads.
void nameThread(std::thread& thread, const char* name);

// Gives the calling thread alone the system's nice value (0 the usual, higher runs after the
// others), so that work in the background never slows a frame; nothing when the system refuses.
void setThisThreadNice(int nice);

} // namespace amb
#pragma GCC visibility pop
