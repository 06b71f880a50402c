#pragma once

#include <cmath>
#include <cstdint>

namespace brivano {

// std::floor, the same double for every argument, cheaper for the positive amounts the engines
// mostly round: below 2^52 the integer conversion cuts them exactly, in a few instructions where
// std::floor without SSE4.1 takes about 16. Negative amounts, huge ones and NaN take std::floor.
inline double abgerundet(double x) {
#ifdef __SSE4_1__
    return std::floor(x); // one instruction where the build may take SSE4.1
#else
    if (x > 0) {
        if (x < 0x1p52) {
            return static_cast<double>(static_cast<std::int64_t>(x));
        }
    } else if (x == 0) {
        return x; // no tax, no allowance: common, and floor keeps the sign
    }
    return std::floor(x);
#endif
}

// floor(100 x) / 100, as aufCentGekuerzt computes it: an amount cut to cents.
inline double centGekuerzt(double x) {
    return abgerundet(100.0 * x) / 100.0;
}

} // namespace brivano
