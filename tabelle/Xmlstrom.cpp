/*
 * Runs expat over one part of a package and passes its elements and text to an Xmlleser. xmlLesen
 * fills the parser's buffer piece by piece; the element and text callbacks go through
 * Lauf::sicher, which stops the parser when the reader is done or has thrown. What ended the run
 * is sorted out after the loop, where a kept exception is thrown again. Namensraeume follows the
 * depth of the elements, so that a prefix can be resolved at the moment a reader asks for it.
 */
#include "Xmlstrom.h"

#include "Paket.h"
#include "Tabellenleser.h"

#include <expat.h>

#include <cstring>
#include <exception>
#include <memory>
#include <new>

namespace brivano::tabelle {

namespace {

// Whether `name` (without its prefix) is `gesucht`, without measuring `name` first.
bool lokalGleich(const char* name, std::string_view gesucht) {
    if (const char* doppelpunkt = std::strchr(name, ':')) {
        name = doppelpunkt + 1;
    }
    // If strncmp finds them equal, `name` is at least as long as `gesucht`, so the index stays
    // inside it; the test for its end keeps "idx" from passing as "id".
    return std::strncmp(name, gesucht.data(), gesucht.size()) == 0 && name[gesucht.size()] == '\0';
}

} // namespace

// The array alternates names and values and ends with null. The prefix is ignored, so "r:id" is
// found as "id"; the value belongs to expat and is valid only during the callback.
const char* attribut(const char** attribute, std::string_view name) {
    for (const char** a = attribute; *a != nullptr; a += 2) {
        if (lokalGleich(a[0], name)) {
            return a[1];
        }
    }
    return nullptr;
}

Namensraeume::Namensraeume() {
    // The prefix "xml" is bound without a declaration. At depth 0 it is never removed, so the list
    // is never empty and back() is always valid.
    erklaerungen_.push_back({"xml", "http://www.w3.org/XML/1998/namespace", 0});
}

void Namensraeume::anfang(const char** attribute) {
    ++tiefe_;
    for (const char** a = attribute; *a != nullptr; a += 2) {
        // Most elements declare nothing: their attributes are passed over at the first letter.
        if (a[0][0] != 'x' || std::strncmp(a[0], "xmlns", 5) != 0 ||
            (a[0][5] != '\0' && a[0][5] != ':')) {
            continue;
        }
        // "xmlns:r" declares the prefix "r", a plain "xmlns" the empty prefix, which is the
        // default namespace.
        erklaerungen_.push_back({a[0][5] == ':' ? a[0] + 6 : "", a[1], tiefe_});
        naechster_ = 0;
        // The new declaration may hide one that a remembered answer came from, so all of them are
        // forgotten.
        for (auto& z : zuletzt_) {
            z[0] = z[1] = {};
        }
    }
}

void Namensraeume::ende() {
    if (erklaerungen_.back().tiefe == tiefe_ && tiefe_ > 0) {
        while (erklaerungen_.back().tiefe == tiefe_) {
            erklaerungen_.pop_back();
        }
        // The remembered answers may come from the declarations just removed.
        for (auto& z : zuletzt_) {
            z[0] = z[1] = {};
        }
    }
    --tiefe_;
}

std::string_view Namensraeume::uri(std::string_view praefix) const {
    for (const auto& z : zuletzt_) {
        // A null pointer marks an unused slot; an empty prefix alone does not, as that is the
        // default namespace.
        if (z[0].data() != nullptr && z[0] == praefix) {
            return z[1];
        }
    }
    // Searched from the back, so that the innermost declaration wins. The answer replaces the
    // oldest of the four slots.
    for (auto e = erklaerungen_.rbegin(); e != erklaerungen_.rend(); ++e) {
        if (e->praefix == praefix) {
            auto& z = zuletzt_[naechster_++ % 4];
            z[0] = e->praefix;
            z[1] = e->uri;
            return e->uri;
        }
    }
    return {};
}

std::string_view Xmlleser::namensraum(std::string_view name, bool element) const {
    const std::size_t trenner = name.find(':');
    // The default namespace holds for elements only: an attribute without a prefix has no
    // namespace.
    if (raeume_ == nullptr || (trenner == std::string_view::npos && !element)) {
        return {};
    }
    return raeume_->uri(trenner == std::string_view::npos ? std::string_view{}
                                                          : name.substr(0, trenner));
}

const char* Xmlleser::attributIn(const char** attribute, std::string_view name,
                                 std::string_view raum) const {
    for (const char** a = attribute; *a != nullptr; a += 2) {
        if (lokalGleich(a[0], name) &&
            namensraum(a[0], false).find(raum) != std::string_view::npos) {
            return a[1];
        }
    }
    return nullptr;
}

namespace {

// Carries the reader into expat's callbacks, and what went wrong out of them: an exception must
// not pass through the C library, so it is kept and the parser stopped.
struct Lauf {
    XML_Parser parser;
    Xmlleser& leser;
    Namensraeume raeume;
    std::exception_ptr fehler;
    bool doctyp = false;

    template <class F> void sicher(F&& f) {
        // expat may still make some callbacks after it was stopped; the first exception is kept
        // and the reader not called again.
        if (fehler) {
            return;
        }
        try {
            f();
            if (leser.fertig()) {
                XML_StopParser(parser, XML_FALSE);
            }
        } catch (...) {
            fehler = std::current_exception();
            XML_StopParser(parser, XML_FALSE);
        }
    }
};

void XMLCALL anfang(void* daten, const XML_Char* name, const XML_Char** attribute) {
    auto* lauf = static_cast<Lauf*>(daten);
    lauf->sicher([&] {
        // Before the reader, because an element's own declarations already hold for its name and
        // attributes; ende goes the other way round for the same reason.
        lauf->raeume.anfang(attribute);
        lauf->leser.anfang(name, attribute);
    });
}

void XMLCALL ende(void* daten, const XML_Char* name) {
    auto* lauf = static_cast<Lauf*>(daten);
    lauf->sicher([&] {
        lauf->leser.ende(name);
        lauf->raeume.ende();
    });
}

void XMLCALL zeichen(void* daten, const XML_Char* text, int laenge) {
    auto* lauf = static_cast<Lauf*>(daten);
    // One text may arrive in several pieces, so readers have to append.
    lauf->sicher(
        [&] { lauf->leser.text(std::string_view(text, static_cast<std::size_t>(laenge))); });
}

void XMLCALL doctyp(void* daten, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    auto* lauf = static_cast<Lauf*>(daten);
    // Stops before the declarations inside the document type are read; xmlLesen turns the flag
    // into an error.
    lauf->doctyp = true;
    XML_StopParser(lauf->parser, XML_FALSE);
}

struct Parserfreigabe {
    void operator()(XML_ParserStruct* p) const { XML_ParserFree(p); }
};

} // namespace

void xmlLesen(const Paket& paket, const std::string& teil, Xmlleser& leser) {
    // Without expat's own namespace processing, which costs a third of the time on a sheet whose
    // every attribute has a prefix; the few names whose namespace counts are looked up.
    std::unique_ptr<XML_ParserStruct, Parserfreigabe> parser(XML_ParserCreate(nullptr));
    if (!parser) {
        throw std::bad_alloc();
    }
    Lauf lauf{parser.get(), leser, {}, nullptr};
    leser.raeumeSetzen(&lauf.raeume);
    XML_SetUserData(parser.get(), &lauf);
    XML_SetElementHandler(parser.get(), anfang, ende);
    XML_SetCharacterDataHandler(parser.get(), zeichen);
    XML_SetStartDoctypeDeclHandler(parser.get(), doctyp);
    const auto parsen = [&](std::size_t laenge, bool letztes) {
        if (XML_ParseBuffer(parser.get(), static_cast<int>(laenge),
                            letztes ? XML_TRUE : XML_FALSE) == XML_STATUS_OK) {
            return true;
        }
        // Stopped by a callback, which is not an XML error; the reason is looked at after the
        // loop.
        if (XML_GetErrorCode(parser.get()) == XML_ERROR_ABORTED) {
            return false;
        }
        if (XML_GetErrorCode(parser.get()) == XML_ERROR_NO_MEMORY) {
            throw std::bad_alloc();
        }
        throw Tabellenfehler(Tabellenfehler::Art::format,
                             "lässt sich nicht als Tabelle lesen (fehlerhaftes XML in " + teil +
                                 ", Zeile " +
                                 std::to_string(XML_GetCurrentLineNumber(parser.get())) + ")");
    };
    // The part is unpacked straight into the parser's own buffer.
    constexpr std::size_t stueck = 1 << 18;
    Paket::Teil strom = paket.oeffnen(teil);
    bool weiter = true;
    while (weiter) {
        void* puffer = XML_GetBuffer(parser.get(), static_cast<int>(stueck));
        if (puffer == nullptr) {
            throw std::bad_alloc();
        }
        const std::size_t n = strom.lesen(static_cast<char*>(puffer), stueck);
        // A read of 0 bytes is still passed on as the last piece, so that expat can report a
        // document that breaks off; only then does the loop end.
        weiter = parsen(n, n == 0) && n > 0;
    }
    leser.raeumeSetzen(nullptr);
    // A reader that was simply done leaves both unset, and the call returns normally.
    if (lauf.fehler) {
        std::rethrow_exception(lauf.fehler);
    }
    if (lauf.doctyp) {
        throw Tabellenfehler(Tabellenfehler::Art::format, "lässt sich nicht als Tabelle lesen (" +
                                                              teil + " erklärt einen Dokumenttyp)");
    }
}

} // namespace brivano::tabelle
