#include "engine/platform/EntryGuard.h"

#include "engine/platform/Log.h"

namespace eng {

void logEntryException(const char* entry, const char* what) noexcept {
    try {
        log(LOG_ERROR, "engine", "%s stopped: %s; it answers its default", entry ? entry : "an entry point",
            what ? what : "");
    } catch (...) {
        // Out of memory even for the message: nothing more can be said.
    }
}

}  // namespace eng
