#pragma once

#include <cmath>

// The engines round down dozens of times in every calculation. x86-64's baseline has no
// instruction for it: there std::floor is a library call of about 16 instructions, where SSE4.1,
// which every x86-64 processor since 2008 has, takes one. A function marked so is built twice,
// for the baseline and for SSE4.1, and the dynamic loader picks the one the processor runs at
// start; both give the same doubles, floor being exact. Only GCC: it takes the mark on the
// definition alone, as here, where clang would want it on every declaration; other compilers
// build the baseline alone.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(__SSE4_1__)
#define BRIVANO_RUNDET_VIEL __attribute__((target_clones("default", "sse4.1")))
#else
#define BRIVANO_RUNDET_VIEL
#endif

namespace brivano {

// Nearest whole number, exact halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline double rundeHalbGerade(double x) {
    if (std::fabs(x) < 0x1p51) {
        // Adding and taking away 1.5 * 2^52 rounds to a whole number, halves to even, without a
        // library call; the sign is put back, so -0.3 gives -0 as below.
        return std::copysign((std::fabs(x) + 0x1.8p52) - 0x1.8p52, x);
    }
    const double r = std::round(x);
    if (std::fabs(x - std::trunc(x)) == 0.5) {
        return 2.0 * std::round(x / 2.0);
    }
    return r;
}

// floor(100 x) / 100: an amount cut to cents.
inline double aufCentGekuerzt(double x) {
    return std::floor(100.0 * x) / 100.0;
}

// The nearest cent, exact half cents to the even cent.
inline double aufCentGerundet(double x) {
    return rundeHalbGerade(100.0 * x) / 100.0;
}

} // namespace brivano
