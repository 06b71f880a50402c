#include "Xmlstrom.h"

#include "Paket.h"
#include "Tabellenleser.h"

#include <expat.h>

#include <cstring>
#include <exception>
#include <memory>
#include <new>

namespace brivano::tabelle {

const char* attribut(const char** attribute, std::string_view name, std::string_view raum) {
    for (const char** a = attribute; *a != nullptr; a += 2) {
        const std::string_view voll = a[0];
        if (lokal(voll) == name &&
            (raum.empty() || namensraum(voll).find(raum) != std::string_view::npos)) {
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
    std::exception_ptr fehler;
    bool doctyp = false;

    template <class F> void sicher(F&& f) {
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
    lauf->sicher([&] { lauf->leser.anfang(name, attribute); });
}

void XMLCALL ende(void* daten, const XML_Char* name) {
    auto* lauf = static_cast<Lauf*>(daten);
    lauf->sicher([&] { lauf->leser.ende(name); });
}

void XMLCALL zeichen(void* daten, const XML_Char* text, int laenge) {
    auto* lauf = static_cast<Lauf*>(daten);
    lauf->sicher(
        [&] { lauf->leser.text(std::string_view(text, static_cast<std::size_t>(laenge))); });
}

void XMLCALL doctyp(void* daten, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    auto* lauf = static_cast<Lauf*>(daten);
    lauf->doctyp = true;
    XML_StopParser(lauf->parser, XML_FALSE);
}

struct Parserfreigabe {
    void operator()(XML_ParserStruct* p) const { XML_ParserFree(p); }
};

// Runs the parser over what `quelle` hands it; `quelle` calls its argument for each piece and
// stops when that returns false.
template <class Quelle> void parsen(const std::string& teil, Xmlleser& leser, Quelle&& quelle) {
    std::unique_ptr<XML_ParserStruct, Parserfreigabe> parser(XML_ParserCreateNS(nullptr, '|'));
    if (!parser) {
        throw std::bad_alloc();
    }
    Lauf lauf{parser.get(), leser, nullptr};
    XML_SetUserData(parser.get(), &lauf);
    XML_SetElementHandler(parser.get(), anfang, ende);
    XML_SetCharacterDataHandler(parser.get(), zeichen);
    XML_SetStartDoctypeDeclHandler(parser.get(), doctyp);
    bool angehalten = false;
    const auto stueck = [&](std::string_view s, bool letztes) {
        if (XML_Parse(parser.get(), s.data(), static_cast<int>(s.size()),
                      letztes ? XML_TRUE : XML_FALSE) == XML_STATUS_OK) {
            return true;
        }
        if (XML_GetErrorCode(parser.get()) == XML_ERROR_ABORTED) {
            angehalten = true;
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
    quelle([&](std::string_view s) { return stueck(s, false); });
    if (!angehalten) {
        stueck({}, true);
    }
    if (lauf.fehler) {
        std::rethrow_exception(lauf.fehler);
    }
    if (lauf.doctyp) {
        throw Tabellenfehler(Tabellenfehler::Art::format, "lässt sich nicht als Tabelle lesen (" +
                                                              teil + " erklärt einen Dokumenttyp)");
    }
}

} // namespace

void xmlLesen(const Paket& paket, const std::string& teil, Xmlleser& leser) {
    parsen(teil, leser, [&](const auto& stueck) { paket.lesen(teil, stueck); });
}

void xmlLesen(std::string_view xml, const std::string& teil, Xmlleser& leser) {
    parsen(teil, leser, [&](const auto& stueck) {
        constexpr std::size_t stueckgroesse = 1 << 16;
        for (std::size_t i = 0; i < xml.size(); i += stueckgroesse) {
            if (!stueck(xml.substr(i, stueckgroesse))) {
                return;
            }
        }
    });
}

} // namespace brivano::tabelle
