// Thread names and priorities through the system's calls.
#include "core/threads.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

namespace amb {

void nameThread(std::thread& thread, const char* name) { pthread_setname_np(thread.native_handle(), name); }

void setThisThreadNice(int nice)
{
    // On Linux a thread's nice value is its own, set through its thread id.
    setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), nice);
}

} // namespace amb
