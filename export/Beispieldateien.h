#pragma once

#include "Beispielsaetze.h"

#include <string>

namespace brivano {

// The bytes one export appends to each file: Windows-1252, every line ended by CR LF.
struct Beispielanhang {
    std::string kug;
    std::string abgaben;
};

// Only the presence of KUG.txt decides about header lines: when it is missing, both files get
// their header line before the data line, whether ABGABEN.txt exists or not.
Beispielanhang beispielAnhang(const Beispiel& beispiel, bool kugVorhanden);

} // namespace brivano
