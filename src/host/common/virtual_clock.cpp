#include "host/common/virtual_clock.h"

namespace common {

int64_t tickAt(int64_t nanoseconds) {
    return static_cast<int64_t>(static_cast<__int128>(nanoseconds) * 182065 / 10'000'000'000'000LL);
}

int64_t startOfTick(int64_t tick) {
    const __int128 scaled = static_cast<__int128>(tick) * 10'000'000'000'000LL;
    return static_cast<int64_t>((scaled + 182064) / 182065);
}

} // namespace common
