/*
 * Defines the two program-wide values that the header only declares.
 */
#include "mod_Global.h"

namespace brivano::mod_Global {

brivano::Abgaben Abgaben;
std::string Infotext;

} // namespace brivano::mod_Global
