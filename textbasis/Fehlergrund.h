#pragma once

#include <string>

namespace brivano {

// What errno means, in German, for every cause an append, a read of a file or standard output
// can meet; a cause without a text of its own is named by its number, never in the system's
// language.
std::string fehlergrund(int fehlernummer);

} // namespace brivano
