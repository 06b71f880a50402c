#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brivano::tabelle {

// A cell address in A1 notation ("B7", "$C$2"), both from 0; none when it is no such address.
struct Zelladresse {
    std::size_t zeile = 0;
    std::size_t spalte = 0;
};
std::optional<Zelladresse> a1Adresse(std::string_view adresse);

// The text of an inline-string cell (<c t="inlineStr"><is><t>…</t></is></c>).
struct Inlinetext {
    std::size_t zeile = 0;  // from 1, as the sheet numbers it
    std::size_t spalte = 0; // from 0
    std::string text;
};

// The inline-string cells of the sheet named `blatt` in the .xlsx package `paket`, or of its
// first sheet when `blatt` is empty, in the order of the sheet. liborcus 0.17 reads past such
// cells without a word, and libxlsxwriter writes every text so in constant-memory mode: the
// package and the sheet's XML are opened with liborcus's own zip and XML parsers for them.
// Throws what those parsers throw on a broken package.
std::vector<Inlinetext> inlinetexteLesen(std::string_view paket, std::string_view blatt);

} // namespace brivano::tabelle
