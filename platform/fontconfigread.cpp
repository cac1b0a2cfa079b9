#include "platform/fontconfigread.h"

#include <fontconfig/fontconfig.h>
#include <pthread.h>

namespace platform {

namespace {

// Only the launcher's main thread starts and waits.
pthread_t reader;
bool reading = false;

void* Read(void*) {
    // What FcInit reads becomes the process's configuration, which Qt's own
    // FcInit then finds. A configuration that does not read is left for Qt
    // to meet, with its own messages.
    FcInit();
    return nullptr;
}

} // namespace

void StartFontConfigRead() {
    if (!reading)
        reading = pthread_create(&reader, nullptr, Read, nullptr) == 0;
}

void WaitForFontConfigRead() {
    if (reading) {
        pthread_join(reader, nullptr);
        reading = false;
    }
}

} // namespace platform
