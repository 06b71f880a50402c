#pragma once

#include <string>
#include <string_view>

namespace brivano::tabelle {

class Paket;

// What an XML part holds, element by element, as a streaming parser (expat) meets it. Names
// come as the namespace, a '|' and the local name ("urn:…:table:1.0|table-cell"), or the local
// name alone without a namespace; the readers mostly go by the local name (lokal), so that the
// transitional and the strict namespaces of .xlsx read alike.
class Xmlleser {
public:
    virtual ~Xmlleser() = default;
    // `attribute`: name, value, name, value, …, nullptr.
    virtual void anfang(std::string_view name, const char** attribute) = 0;
    virtual void ende(std::string_view name) = 0;
    virtual void text(std::string_view) {}
    // True once the reader has what it wants: the rest of the part is not read.
    virtual bool fertig() const { return false; }
};

// The local name of an element or attribute name.
inline std::string_view lokal(std::string_view name) {
    const std::size_t trenner = name.rfind('|');
    return trenner == std::string_view::npos ? name : name.substr(trenner + 1);
}

// The namespace of a name, "" for none.
inline std::string_view namensraum(std::string_view name) {
    const std::size_t trenner = name.rfind('|');
    return trenner == std::string_view::npos ? std::string_view{} : name.substr(0, trenner);
}

// The value of the attribute with the local name `name` (and, when given, a namespace that
// contains `raum`), nullptr when there is none.
const char* attribut(const char** attribute, std::string_view name, std::string_view raum = {});

// Reads the part `teil` of `paket` through `leser`, piece by piece: the part is never held
// whole. A part that is no well-formed XML, or that declares a document type (which no
// spreadsheet needs and which could make the parser expand entities), is refused with
// Tabellenfehler (Art::format) naming the part and its line. What `leser` throws passes through.
void xmlLesen(const Paket& paket, const std::string& teil, Xmlleser& leser);

// The same over XML held in memory whole.
void xmlLesen(std::string_view xml, const std::string& teil, Xmlleser& leser);

} // namespace brivano::tabelle
