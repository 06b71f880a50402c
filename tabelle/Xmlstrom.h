#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace brivano::tabelle {

class Paket;

// The namespaces declared where the parser stands: each prefix ("table", "" for the default)
// with its URI, innermost last, and the depth of the element that declared it.
class Namensraeume {
public:
    Namensraeume();
    // An element begins or ends; its xmlns attributes declare prefixes for its content.
    void anfang(const char** attribute);
    void ende();
    std::string_view uri(std::string_view praefix) const;

private:
    struct Erklaerung {
        std::string praefix;
        std::string uri;
        std::size_t tiefe;
    };
    std::vector<Erklaerung> erklaerungen_;
    std::size_t tiefe_ = 0;
    // The last prefixes looked up: the few a sheet uses, asked for again at every cell.
    mutable std::string_view zuletzt_[4][2];
    mutable std::size_t naechster_ = 0;
};

// What an XML part holds, element by element, as a streaming parser (expat) meets it. Names come
// as they stand, with their prefix ("table:table-cell"); the readers mostly go by the local name
// (lokal), so that the transitional and the strict namespaces of .xlsx read alike, and ask for
// a name's namespace (namensraum) where two of them share a local name.
class Xmlleser {
public:
    virtual ~Xmlleser() = default;
    // `attribute`: name, value, name, value, …, nullptr.
    virtual void anfang(std::string_view name, const char** attribute) = 0;
    virtual void ende(std::string_view name) = 0;
    virtual void text(std::string_view) {}
    // True once the reader has what it wants: the rest of the part is not read.
    virtual bool fertig() const { return false; }

    void raeumeSetzen(const Namensraeume* raeume) { raeume_ = raeume; }

protected:
    // The URI of the namespace of an element's or attribute's name; an attribute without a
    // prefix has none.
    std::string_view namensraum(std::string_view name, bool element = true) const;

    // The value of the attribute with the local name `name` in a namespace whose URI contains
    // `raum`, nullptr when there is none.
    const char* attributIn(const char** attribute, std::string_view name,
                           std::string_view raum) const;

private:
    const Namensraeume* raeume_ = nullptr;
};

// The local name of an element or attribute name: "table-cell" of "table:table-cell".
inline std::string_view lokal(std::string_view name) {
    const std::size_t trenner = name.find(':');
    return trenner == std::string_view::npos ? name : name.substr(trenner + 1);
}

// The value of the attribute with the local name `name`, nullptr when there is none.
const char* attribut(const char** attribute, std::string_view name);

// Reads the part `teil` of `paket` through `leser`, piece by piece: the part is never held
// whole. A part that is no well-formed XML, or that declares a document type (which no
// spreadsheet needs and which could make the parser expand entities), is refused with
// Tabellenfehler (Art::format) naming the part and its line. What `leser` throws passes through.
void xmlLesen(const Paket& paket, const std::string& teil, Xmlleser& leser);

} // namespace brivano::tabelle
