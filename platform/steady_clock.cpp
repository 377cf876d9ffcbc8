/*
 * Gives steady_clock's time as seconds in a double, counted from that clock's epoch, and sleeps
 * until such a time by converting back into steady_clock's own duration.
 */
#include "steady_clock.h"

#include <chrono>
#include <thread>

namespace platform {

double SteadyClock::now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SteadyClock::sleepUntil(double deadline) {
    using namespace std::chrono;
    std::this_thread::sleep_until(steady_clock::time_point(
        duration_cast<steady_clock::duration>(duration<double>(deadline))));
}

} // namespace platform
