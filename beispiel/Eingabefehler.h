#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace brivano {

// A value for one input that the window's controls would never let through. `feld` is the
// input's name (option without "--", column of a batch file), so that the caller can say
// where the value came from.
class Eingabefehler : public std::runtime_error {
public:
    Eingabefehler(std::string feld, const std::string& was)
        : std::runtime_error(was), feld_(std::move(feld)) {}
    const std::string& feld() const { return feld_; }

private:
    std::string feld_;
};

} // namespace brivano
