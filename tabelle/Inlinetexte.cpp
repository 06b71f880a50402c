#include "Inlinetexte.h"

#include <orcus/sax_parser.hpp>
#include <orcus/zip_archive.hpp>
#include <orcus/zip_archive_stream.hpp>

#include <cstdint>
#include <utility>
#include <vector>

namespace brivano::tabelle {

namespace {

using Attribute = std::vector<std::pair<std::string, std::string>>;

std::string_view attribut(const Attribute& attribute, std::string_view name) {
    for (const auto& [schluessel, wert] : attribute) {
        if (schluessel == name) {
            return wert;
        }
    }
    return {};
}

// The attributes of every element of one name in an XML part, in their order, by their names
// without namespace prefix ("r:id" is "id").
class Elementsammler {
public:
    explicit Elementsammler(std::string_view name) : name_(name) {}

    void doctype(const orcus::sax::doctype_declaration&) {}
    void start_declaration(std::string_view) { attribute_.clear(); }
    void end_declaration(std::string_view) { attribute_.clear(); }
    void start_element(const orcus::sax::parser_element& element) {
        if (element.name == name_) {
            elemente_.push_back(std::move(attribute_));
        }
        attribute_.clear();
    }
    void end_element(const orcus::sax::parser_element&) {}
    void characters(std::string_view, bool) {}
    void attribute(const orcus::sax::parser_attribute& a) {
        attribute_.emplace_back(a.name, a.value);
    }

    std::vector<Attribute> elemente() && { return std::move(elemente_); }

private:
    std::string_view name_;
    Attribute attribute_;
    std::vector<Attribute> elemente_;
};

// The inline strings of a sheet part. A row or cell without its address is the one after the
// last, as the workbook format has it; only the text runs count, not the phonetic guide.
class Inlinezellen {
public:
    std::vector<Inlinetext> texte() && { return std::move(texte_); }

    void doctype(const orcus::sax::doctype_declaration&) {}
    void start_declaration(std::string_view) { zuruecksetzen(); }
    void end_declaration(std::string_view) { zuruecksetzen(); }
    void attribute(const orcus::sax::parser_attribute& a) {
        if (a.name == "r") {
            adresse_ = a.value;
        } else if (a.name == "t") {
            art_ = a.value;
        }
    }
    void start_element(const orcus::sax::parser_element& element) {
        if (element.name == "row") {
            zeileBeginnen();
        } else if (element.name == "c") {
            const auto a = a1Adresse(adresse_);
            spalte_ = a ? a->spalte : spalte_ + 1;
            inline_ = art_ == "inlineStr";
            text_.clear();
        } else if (inline_ && element.name == "rPh") {
            lautschrift_ = true;
        } else if (inline_ && element.name == "t") {
            imText_ = !lautschrift_;
        }
        zuruecksetzen();
    }
    void end_element(const orcus::sax::parser_element& element) {
        if (element.name == "c" && inline_) {
            texte_.push_back({zeile_, spalte_, std::move(text_)});
            inline_ = false;
        } else if (element.name == "t") {
            imText_ = false;
        } else if (element.name == "rPh") {
            lautschrift_ = false;
        }
    }
    void characters(std::string_view s, bool) {
        if (imText_) {
            text_.append(s);
        }
    }

private:
    void zuruecksetzen() {
        adresse_.clear();
        art_.clear();
    }
    void zeileBeginnen() {
        std::size_t nummer = 0;
        for (const char c : adresse_) {
            if (c < '0' || c > '9' || nummer > 10000000) {
                nummer = 0;
                break;
            }
            nummer = nummer * 10 + static_cast<std::size_t>(c - '0');
        }
        zeile_ = nummer > 0 ? nummer : zeile_ + 1;
        spalte_ = static_cast<std::size_t>(-1); // the first cell without address is column 0
    }

    std::vector<Inlinetext> texte_;
    std::string adresse_;
    std::string art_;
    std::size_t zeile_ = 0;
    std::size_t spalte_ = static_cast<std::size_t>(-1);
    bool inline_ = false;
    bool lautschrift_ = false;
    bool imText_ = false;
    std::string text_;
};

// A part of the package, unpacked; empty when it is not there. The XML parser looks one
// character past the end of a text that breaks off, so the text ends before a NUL of its buffer
// (the library's unpacking leaves one there already).
std::string_view teil(const orcus::zip_archive& archiv, const std::string& name,
                      std::vector<unsigned char>& puffer) {
    puffer.clear();
    if (!archiv.read_file_entry(name, puffer)) {
        puffer.clear();
    }
    if (puffer.empty() || puffer.back() != 0) {
        puffer.push_back(0);
    }
    return {reinterpret_cast<const char*>(puffer.data()), puffer.size() - 1};
}

template <class Handler> void parsen(std::string_view xml, Handler& handler) {
    orcus::sax_parser<Handler> parser(xml.data(), xml.size(), handler);
    parser.parse();
}

std::vector<Attribute> elemente(const orcus::zip_archive& archiv, const std::string& name,
                                std::string_view element) {
    std::vector<unsigned char> puffer;
    Elementsammler sammler(element);
    parsen(teil(archiv, name, puffer), sammler);
    return std::move(sammler).elemente();
}

// The part a relationship of the part `quelle` leads to, as a name in the package: from the root
// when its target begins with "/", else beside `quelle`. Empty when there is no such
// relationship; `passt` picks it by its attributes.
template <class Passt>
std::string bezogenerTeil(const orcus::zip_archive& archiv, const std::string& quelle,
                          Passt passt) {
    const std::size_t schnitt = quelle.rfind('/') + 1; // 0 for a part at the root
    std::string ordner = quelle.substr(0, schnitt);
    for (const Attribute& beziehung :
         elemente(archiv, ordner + "_rels/" + quelle.substr(schnitt) + ".rels", "Relationship")) {
        if (!passt(beziehung)) {
            continue;
        }
        std::string_view ziel = attribut(beziehung, "Target");
        if (ziel.starts_with('/')) {
            return std::string(ziel.substr(1));
        }
        while (ziel.starts_with("../") && !ordner.empty()) {
            ziel.remove_prefix(3);
            ordner.pop_back();
            ordner.erase(ordner.rfind('/') + 1);
        }
        return ordner + std::string(ziel);
    }
    return {};
}

} // namespace

std::optional<Zelladresse> a1Adresse(std::string_view adresse) {
    std::size_t i = 0;
    const auto dollar = [&] {
        if (i < adresse.size() && adresse[i] == '$') {
            ++i;
        }
    };
    dollar();
    std::size_t spalte = 0;
    for (; i < adresse.size() && adresse[i] >= 'A' && adresse[i] <= 'Z' && spalte < 100000; ++i) {
        spalte = spalte * 26 + static_cast<std::size_t>(adresse[i] - 'A' + 1);
    }
    dollar();
    std::size_t zeile = 0;
    for (; i < adresse.size() && adresse[i] >= '0' && adresse[i] <= '9' && zeile < 10000000; ++i) {
        zeile = zeile * 10 + static_cast<std::size_t>(adresse[i] - '0');
    }
    if (spalte == 0 || zeile == 0 || i != adresse.size()) {
        return std::nullopt;
    }
    return Zelladresse{zeile - 1, spalte - 1};
}

std::vector<Inlinetext> inlinetexteLesen(std::string_view paket, std::string_view blatt) {
    orcus::zip_archive_stream_blob strom(reinterpret_cast<const std::uint8_t*>(paket.data()),
                                         paket.size());
    orcus::zip_archive archiv(&strom);
    archiv.load();
    const std::string mappe = bezogenerTeil(archiv, "", [](const Attribute& b) {
        return attribut(b, "Type").ends_with("/officeDocument");
    });
    std::string id;
    for (const Attribute& eintrag : elemente(archiv, mappe, "sheet")) {
        if (blatt.empty() || attribut(eintrag, "name") == blatt) {
            id = attribut(eintrag, "id");
            break;
        }
    }
    if (id.empty()) {
        return {};
    }
    const std::string blattteil =
        bezogenerTeil(archiv, mappe, [&](const Attribute& b) { return attribut(b, "Id") == id; });
    std::vector<unsigned char> puffer;
    const std::string_view xml = teil(archiv, blattteil, puffer);
    if (xml.find("inlineStr") == std::string_view::npos) {
        return {};
    }
    Inlinezellen zellen;
    parsen(xml, zellen);
    return std::move(zellen).texte();
}

} // namespace brivano::tabelle
