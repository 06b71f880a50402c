#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace brivano::tabelle {

// A cell address in A1 notation ("B7", "$C$2"), both from 0; none when it is no such address.
struct Zelladresse {
    std::size_t zeile = 0;
    std::size_t spalte = 0;
};
std::optional<Zelladresse> a1Adresse(std::string_view adresse);

// Hands the texts of the inline-string cells (<c t="inlineStr"><is><t>…</t></is></c>) of the
// sheet named `blatt` in the .xlsx package `paket` to `zelle`, rows from 1 and columns from 0.
// liborcus 0.17 reads past such cells without a word, and libxlsxwriter writes every text so in
// constant-memory mode: the package and the sheet's XML are opened with liborcus's own zip and
// XML parsers for them. A sheet without inline strings costs one unpacking of its part.
// Throws what those parsers throw on a broken package.
void inlinetexteLesen(
    std::string_view paket, std::string_view blatt,
    const std::function<void(std::size_t zeile, std::size_t spalte, std::string&& text)>& zelle);

} // namespace brivano::tabelle
