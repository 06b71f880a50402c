#pragma once

#include <charconv>
#include <string>

// A double as "%.15g" prints it: the figures of the tables are compared in this form.
inline std::string g15(double x) {
    char puffer[40];
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, x, std::chars_format::general, 15);
    return std::string(puffer, r.ptr);
}
