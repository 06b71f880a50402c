// The .xlsx workbook (Office Open XML, transitional and strict): the package's relationships
// lead to the workbook, its sheets, shared strings and styles; the sheet itself is read as a
// stream, row by row.
#include "Datumsformat.h"
#include "Mappenleser.h"
#include "Paket.h"
#include "Xmlstrom.h"
#include "Zeilenbau.h"
#include "Zellzahl.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

namespace brivano::tabelle {

namespace {

[[noreturn]] void aufbaufehler(const std::string& grund) {
    throw Tabellenfehler(Tabellenfehler::Art::format,
                         "lässt sich nicht als Tabelle lesen (" + grund + ")");
}

// True only if, after ohneLeerraum, the whole text is one unsigned number; "", "-1" and "12x"
// fail. A failed call can still have changed `wert` ("12x" leaves 12 in it), so callers that go on
// after a failure set their own default.
bool ganzzahlLesen(std::string_view text, std::size_t& wert) {
    text = ohneLeerraum(text);
    const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
    return fehler == std::errc{} && ende == text.data() + text.size();
}

// A missing attribute counts as false.
bool istWahr(const char* wert) {
    return wert != nullptr && (std::string_view(wert) == "1" || std::string_view(wert) == "true");
}

// Texts in the file format stand for a control character as "_x000D_" (and for "_x" itself as
// "_x005F_x"); they are read as the character.
void steuerzeichenEntschluesseln(std::string& text) {
    std::size_t stelle = text.find("_x");
    if (stelle == std::string::npos) {
        return;
    }
    // From here on `stelle` is the "_x" being looked at, and `ergebnis` holds everything before
    // it, decoded.
    std::string ergebnis(text, 0, stelle);
    while (stelle != std::string::npos) {
        unsigned zeichen = 0;
        const char* anfang = text.data() + stelle + 2;
        // A code is exactly seven characters: "_x", four hex digits and "_". The length is tested
        // first, so that neither the index nor from_chars reaches past the end, and from_chars
        // must use up all four digits: "_x00G0_" stays as written.
        const bool kode = stelle + 7 <= text.size() && text[stelle + 6] == '_' &&
                          std::from_chars(anfang, anfang + 4, zeichen, 16).ptr == anfang + 4;
        if (kode && zeichen < 0x80) {
            ergebnis += static_cast<char>(zeichen);
        } else if (kode) {
            // As UTF-8, two or three bytes.
            if (zeichen < 0x800) {
                ergebnis += static_cast<char>(0xC0 | (zeichen >> 6));
            } else {
                ergebnis += static_cast<char>(0xE0 | (zeichen >> 12));
                ergebnis += static_cast<char>(0x80 | ((zeichen >> 6) & 0x3F));
            }
            ergebnis += static_cast<char>(0x80 | (zeichen & 0x3F));
        } else {
            // Not a code: only the "_x" is taken over and the search goes on right after it, so
            // that a real code further on is still found.
            ergebnis.append("_x");
        }
        // The closing "_" of a code is used up and cannot begin another one: "_x005F_x000D_" gives
        // "_" and then the plain text "x000D_", so the result is the literal "_x000D_".
        const std::size_t weiter = kode ? stelle + 7 : stelle + 2;
        stelle = text.find("_x", weiter);
        ergebnis.append(text, weiter,
                        (stelle == std::string::npos ? text.size() : stelle) - weiter);
    }
    text = std::move(ergebnis);
}

// A part's name from a relationship's target: relative to the folder of the part that names it,
// or from the package's root when it begins with "/"; "%20" and the like decoded.
std::string teilname(std::string_view ordner, std::string_view ziel) {
    std::string roh;
    for (std::size_t i = 0; i < ziel.size(); ++i) {
        unsigned zeichen = 0;
        // Two hex digits must follow the "%": "%20" becomes a blank and `i` skips the digits; a
        // "%" without them is kept as it is.
        if (ziel[i] == '%' && i + 3 <= ziel.size() &&
            std::from_chars(ziel.data() + i + 1, ziel.data() + i + 3, zeichen, 16).ptr ==
                ziel.data() + i + 3) {
            roh += static_cast<char>(zeichen);
            i += 2;
        } else {
            roh += ziel[i] == '\\' ? '/' : ziel[i];
        }
    }
    // The folder "xl/" and the target "worksheets/sheet1.xml" give "xl/worksheets/sheet1.xml";
    // "/xl/styles.xml" ignores the folder and loses its leading "/" below, where empty parts are
    // dropped.
    std::string voll = roh.starts_with('/') ? roh : std::string(ordner) + roh;
    // Views into `voll`, which must not change until the name is joined.
    std::vector<std::string_view> teile;
    std::string_view rest = voll;
    while (!rest.empty()) {
        const std::size_t schraeg = rest.find('/');
        const std::string_view teil = rest.substr(0, schraeg);
        rest.remove_prefix(schraeg == std::string_view::npos ? rest.size() : schraeg + 1);
        // One folder up, without effect at the root: "xl/" and "../docProps/app.xml" give
        // "docProps/app.xml".
        if (teil == "..") {
            if (!teile.empty()) {
                teile.pop_back();
            }
        } else if (!teil.empty() && teil != ".") {
            teile.push_back(teil);
        }
    }
    std::string name;
    for (const std::string_view teil : teile) {
        name += (name.empty() ? "" : "/") + std::string(teil);
    }
    return name;
}

// The folder keeps its final "/", so that a name can be appended directly: "xl/workbook.xml" gives
// "xl/", and a part at the root gives an empty text.
std::string ordnerVon(std::string_view teil) {
    const std::size_t schraeg = teil.rfind('/');
    return schraeg == std::string_view::npos ? std::string()
                                             : std::string(teil.substr(0, schraeg + 1));
}

struct Beziehung {
    std::string id;
    std::string typ; // the last part of the type's URI: "worksheet", "sharedStrings", …
    std::string teil;
};

// The relationships of the part `teil` (from its .rels part), their targets as part names.
class Beziehungsleser final : public Xmlleser {
public:
    explicit Beziehungsleser(std::string ordner) : ordner_(std::move(ordner)) {}
    void anfang(std::string_view name, const char** a) override {
        if (lokal(name) != "Relationship") {
            return;
        }
        const char* id = attribut(a, "Id");
        const char* typ = attribut(a, "Type");
        const char* ziel = attribut(a, "Target");
        const char* modus = attribut(a, "TargetMode");
        // An external target names no part of the package, so it is left out like a relationship
        // without a target.
        if (ziel == nullptr || (modus != nullptr && std::string_view(modus) == "External")) {
            return;
        }
        const std::string_view t = typ == nullptr ? "" : typ;
        // The transitional and strict URIs differ only before the last "/", so one short name
        // serves for both. A type without a "/" is kept whole, as npos + 1 is 0.
        beziehungen.push_back({id == nullptr ? "" : id, std::string(t.substr(t.rfind('/') + 1)),
                               teilname(ordner_, ziel)});
    }
    void ende(std::string_view) override {}
    std::vector<Beziehung> beziehungen;

private:
    std::string ordner_;
};

// The .rels part lies in a "_rels" folder beside its part: "xl/workbook.xml" has
// "xl/_rels/workbook.xml.rels", and the package itself, asked for as "", has "_rels/.rels". A part
// without one has no relationships, which is no error.
std::vector<Beziehung> beziehungen(const Paket& paket, std::string_view teil) {
    const std::string ordner = ordnerVon(teil);
    const std::string rels = ordner + "_rels/" + std::string(teil.substr(ordner.size())) + ".rels";
    Beziehungsleser leser(ordner);
    if (paket.hat(rels)) {
        xmlLesen(paket, rels, leser);
    }
    return std::move(leser.beziehungen);
}

// The first match, as a pointer into `alle`, valid only while that vector lives unchanged; null if
// there is none.
const Beziehung* beziehungMitTyp(const std::vector<Beziehung>& alle, std::string_view typ) {
    for (const Beziehung& b : alle) {
        if (b.typ == typ) {
            return &b;
        }
    }
    return nullptr;
}

// A <sheet> entry of the workbook. Its `id` is not a part's name but the id of a relationship,
// which leads to the part.
struct Blattangabe {
    std::string name;
    std::string id;
};

// Collects the sheets in the order the workbook lists them, hidden ones too, since their state is
// not read, and whether its dates count from 1904.
class Arbeitsmappenleser final : public Xmlleser {
public:
    void anfang(std::string_view name, const char** a) override {
        const std::string_view l = lokal(name);
        if (l == "workbookPr") {
            ab1904 = istWahr(attribut(a, "date1904"));
        } else if (l == "sheet") {
            const char* n = attribut(a, "name");
            // Found by namespace and not by the prefix "r", which a file may choose freely. The
            // word "relationships" occurs in both the transitional and the strict URI.
            const char* id = attributIn(a, "id", "relationships");
            blaetter.push_back({n == nullptr ? "" : n, id == nullptr ? "" : id});
        }
    }
    void ende(std::string_view) override {}
    std::vector<Blattangabe> blaetter;
    bool ab1904 = false;
};

// The workbook's part and what it says.
struct Arbeitsmappe {
    std::string teil;
    Arbeitsmappenleser inhalt;
    std::vector<Beziehung> beziehungen;
};

Arbeitsmappe arbeitsmappe(const Paket& paket) {
    Arbeitsmappe mappe;
    const std::vector<Beziehung> wurzel = beziehungen(paket, "");
    const Beziehung* dokument = beziehungMitTyp(wurzel, "officeDocument");
    // Without the relationship the workbook is looked for at its usual place.
    mappe.teil = dokument != nullptr ? dokument->teil : "xl/workbook.xml";
    if (!paket.hat(mappe.teil)) {
        aufbaufehler("das Paket enthält keine Arbeitsmappe");
    }
    xmlLesen(paket, mappe.teil, mappe.inhalt);
    mappe.beziehungen = beziehungen(paket, mappe.teil);
    return mappe;
}

// Of the styles only what a cell's number format shows: a number, a date or a percentage.
class Stilleser final : public Xmlleser {
public:
    // Relies on the file format's order: the <numFmt> elements stand before <cellXfs>, so a custom
    // format is already known when a cell format refers to it.
    void anfang(std::string_view name, const char** a) override {
        const std::string_view l = lokal(name);
        if (l == "numFmt") {
            std::size_t id = 0;
            const char* code = attribut(a, "formatCode");
            if (const char* i = attribut(a, "numFmtId"); i != nullptr && ganzzahlLesen(i, id)) {
                eigene_[id] = formatart(code == nullptr ? "" : code);
            }
        } else if (l == "cellXfs") {
            // <cellStyleXfs> holds <xf> elements too, but a cell's "s" counts only those in
            // <cellXfs>; the others must not get into the list.
            inZellformaten_ = true;
        } else if (l == "xf" && inZellformaten_) {
            std::size_t id = 0;
            const char* i = attribut(a, "numFmtId");
            if (i == nullptr || !ganzzahlLesen(i, id)) {
                // Each <xf> here has to add one entry, even with an unreadable id, or the indexes
                // of those after it would shift. The id is set again because a failed read may
                // have left digits in it.
                id = 0;
            }
            // A format the file declares itself goes before the meaning formatart gives the bare
            // id.
            const auto eigen = eigene_.find(id);
            formate.push_back(eigen != eigene_.end() ? eigen->second : formatart(id));
        }
    }
    void ende(std::string_view name) override {
        if (lokal(name) == "cellXfs") {
            inZellformaten_ = false;
        }
    }
    std::vector<Formatart> formate; // by cell format

private:
    std::unordered_map<std::size_t, Formatart> eigene_;
    bool inZellformaten_ = false;
};

// The shared strings: each <si> one text, its runs (<r><t>) joined, its phonetic runs (<rPh>)
// left out.
class Textleser final : public Xmlleser {
public:
    void anfang(std::string_view name, const char**) override {
        const std::string_view l = lokal(name);
        if (l == "si") {
            text_.clear();
        } else if (l == "rPh") {
            // A <t> inside <rPh> holds the reading of the characters and not the text itself, so
            // nothing is collected until the count is back at 0.
            ++lautschrift_;
        } else if (l == "t" && lautschrift_ == 0) {
            sammeln_ = true;
        }
    }
    void ende(std::string_view name) override {
        const std::string_view l = lokal(name);
        if (l == "t") {
            sammeln_ = false;
        } else if (l == "rPh" && lautschrift_ > 0) {
            --lautschrift_;
        } else if (l == "si") {
            // Decoded only once the runs are joined, as the parser may split a text anywhere, even
            // within a code. An empty <si> is kept as an empty text, because cells refer to the
            // texts by position.
            steuerzeichenEntschluesseln(text_);
            texte.push_back(std::move(text_));
            text_.clear();
        }
    }
    void text(std::string_view s) override {
        if (sammeln_) {
            text_.append(s);
        }
    }
    std::vector<std::string> texte;

private:
    std::string text_;
    int lautschrift_ = 0;
    bool sammeln_ = false;
};

// A merged cell's range, rows from 1 and columns from 0, both ends included.
struct Verbund {
    std::size_t zeile1, spalte1, zeile2, spalte2;
};

// The merged cells of a sheet (<mergeCell ref="A2:B2"/>), which the file format lists after
// the rows.
class Verbundleser final : public Xmlleser {
public:
    explicit Verbundleser(std::string_view blatt) : blatt_(blatt) {}
    void anfang(std::string_view name, const char** a) override {
        const char* ref = lokal(name) == "mergeCell" ? attribut(a, "ref") : nullptr;
        if (ref == nullptr) {
            return;
        }
        const std::string_view bereich = ref;
        const std::size_t doppelpunkt = bereich.find(':');
        Verbund v{};
        // Both ends must be readable and in order. A `ref` of a single cell, without ":", hides
        // nothing and is left out, as is one that cannot be read.
        if (doppelpunkt != std::string_view::npos &&
            a1Lesen(bereich.substr(0, doppelpunkt), blatt_, v.zeile1, v.spalte1) &&
            a1Lesen(bereich.substr(doppelpunkt + 1), blatt_, v.zeile2, v.spalte2) &&
            v.zeile1 <= v.zeile2 && v.spalte1 <= v.spalte2) {
            verbunde.push_back(v);
        }
    }
    void ende(std::string_view) override {}
    std::vector<Verbund> verbunde;

private:
    std::string blatt_;
};

// The merged cells of the sheet part `teil`, sorted by their first row. They come after the
// rows, which are handed on as they are read; so the part is first unpacked and only searched,
// and parsed for them only where it names one.
std::vector<Verbund> verbunde(const Paket& paket, const std::string& teil, std::string_view blatt) {
    // The blank at the end keeps the enclosing <mergeCells count="…"> from matching.
    constexpr std::string_view marke = "mergeCell ";
    std::string naht; // the end of one piece and the start of the next
    bool gefunden = false;
    paket.lesen(teil, [&](std::string_view stueck) {
        // The mark of 10 characters may be cut by the border between two pieces. The seam holds up
        // to 9 characters from the end of one and 9 from the start of the next, so a mark cut
        // there is found in it.
        naht.append(stueck.substr(0, marke.size() - 1));
        gefunden =
            naht.find(marke) != std::string::npos || stueck.find(marke) != std::string_view::npos;
        naht.assign(stueck.substr(stueck.size() - std::min(stueck.size(), marke.size() - 1)));
        // `gefunden` is set anew for each piece, so the search relies on false ending the
        // unpacking.
        return !gefunden;
    });
    if (!gefunden) {
        return {};
    }
    Verbundleser leser(blatt);
    xmlLesen(paket, teil, leser);
    // Blattleser::verdeckteLeeren walks through them with an index that only moves forward, which
    // needs this order.
    std::sort(leser.verbunde.begin(), leser.verbunde.end(),
              [](const Verbund& a, const Verbund& b) { return a.zeile1 < b.zeile1; });
    return std::move(leser.verbunde);
}

// The sheet, row by row: each row handed on when it ends.
class Blattleser final : public Xmlleser {
public:
    // `texte` and `formate` are kept as references: they must be filled before the first cell is
    // read and must outlive the reader.
    Blattleser(std::string_view blatt, const std::vector<std::string>& texte,
               const std::vector<Formatart>& formate, bool ab1904, std::size_t teilgroesse,
               std::vector<Verbund> verbunde, const std::function<void(Tabellenzeile&&)>& ziel)
        : blatt_(blatt), texte_(texte), formate_(formate), ab1904_(ab1904), bau_(ziel, teilgroesse),
          verbunde_(std::move(verbunde)) {}

    void anfang(std::string_view name, const char** a) override;
    void ende(std::string_view name) override;
    void text(std::string_view s) override {
        if (sammeln_ != nullptr) {
            sammeln_->append(s);
        }
    }
    // Asked after each callback; once it is true the parser stops, and what follows the rows is
    // not parsed.
    bool fertig() const override { return fertig_; }

private:
    void zeileAnfangen(const char** a);
    void zelleAnfangen(const char** a);
    void zelleBeenden();
    void verdeckteLeeren();
    // Names the cell at zeile_ and spalte_, so callers first set both to the place they mean.
    [[noreturn]] void fehler(const std::string& grund) const {
        zellfehler(blatt_, zeile_, spalte_, grund);
    }

    std::string blatt_;
    const std::vector<std::string>& texte_;
    const std::vector<Formatart>& formate_;
    bool ab1904_;
    Zeilenbau bau_;
    std::vector<Verbund> verbunde_;    // by their first row
    std::size_t naechsterVerbund_ = 0; // the first not yet begun
    std::vector<Verbund> offen_;       // those the rows being read lie in
    bool inDaten_ = false;
    bool fertig_ = false;
    std::size_t zeile_ = 0;  // the row being read, from 1
    std::size_t spalte_ = 0; // the cell being read, from 0
    // The row has no "r", and its first cell may still set its number.
    bool zeileOhneNummer_ = false;
    bool zeileHatZelle_ = false;
    // Where character data goes: wert_, formel_ or inline_, or null while text is of no interest,
    // such as the blanks between elements.
    std::string* sammeln_ = nullptr;
    // The cell being read.
    char typ_ = 'n';
    std::size_t stil_ = 0;
    bool hatWert_ = false;
    bool hatFormel_ = false;
    bool summe_ = false;
    std::string geteilt_; // the shared formula's index
    std::string wert_;
    std::string formel_;
    std::string inline_;
    bool inInline_ = false;
    int lautschrift_ = 0;
    // By the shared formula's index: whether that formula is a sum.
    std::unordered_map<std::string, bool> geteilteSummen_;
};

void Blattleser::anfang(std::string_view name, const char** a) {
    const std::string_view l = lokal(name);
    // Elements before <sheetData> are passed over, and so is <sheetData> itself once it has set
    // the flag; after it the reader counts on rows and cells only.
    if (!inDaten_) {
        inDaten_ = l == "sheetData";
        return;
    }
    if (l == "row") {
        zeileAnfangen(a);
    } else if (l == "c") {
        zelleAnfangen(a);
    } else if (l == "v") {
        hatWert_ = true;
        wert_.clear();
        sammeln_ = &wert_;
    } else if (l == "f") {
        hatFormel_ = true;
        formel_.clear();
        const char* t = attribut(a, "t");
        const char* si = attribut(a, "si");
        geteilt_ = t != nullptr && std::string_view(t) == "shared" && si != nullptr ? si : "";
        sammeln_ = &formel_;
    } else if (l == "is") {
        inInline_ = true;
    } else if (l == "rPh") {
        ++lautschrift_;
    } else if (l == "t" && inInline_ && lautschrift_ == 0) {
        // Several runs go to the same text one after the other; it is not cleared here but in
        // zelleAnfangen.
        sammeln_ = &inline_;
    }
}

void Blattleser::ende(std::string_view name) {
    const std::string_view l = lokal(name);
    if (!inDaten_) {
        return;
    }
    if (l == "v" || l == "t") {
        sammeln_ = nullptr;
    } else if (l == "f") {
        sammeln_ = nullptr;
        // Cells that share a formula carry its text only in the first of them.
        if (formel_.empty() && !geteilt_.empty()) {
            // If B2 carries the text and the index 0, its result is stored under "0"; B3, with the
            // index alone, takes it over. An index not stored yet counts as no sum.
            const auto gefunden = geteilteSummen_.find(geteilt_);
            summe_ = gefunden != geteilteSummen_.end() && gefunden->second;
        } else {
            summe_ = istSumme(formel_, zeile_);
            if (!geteilt_.empty()) {
                geteilteSummen_[geteilt_] = summe_;
            }
        }
    } else if (l == "is") {
        inInline_ = false;
    } else if (l == "rPh" && lautschrift_ > 0) {
        --lautschrift_;
    } else if (l == "c") {
        zelleBeenden();
    } else if (l == "row") {
        // Has to come before abgeben, which hands the row on as it then stands.
        verdeckteLeeren();
        if (!bau_.abgeben(zeile_)) {
            spalte_ -= spalte_ > 0 ? 1 : 0; // the row's last cell, which ended it
            fehler(Zeilenbau::zuBreit);
        }
    } else if (l == "sheetData") {
        fertig_ = true;
    }
}

// A merged cell shows only its first cell: what the others hold is hidden and not read, as in
// an .ods, whose covered cells are read as empty.
void Blattleser::verdeckteLeeren() {
    // The rows only ascend, which zeileAnfangen enforces, so a range whose last row is passed can
    // be dropped for good, and each is looked at once when its first row is reached. One that lies
    // wholly in rows the file leaves out is never opened.
    std::erase_if(offen_, [&](const Verbund& v) { return v.zeile2 < zeile_; });
    while (naechsterVerbund_ < verbunde_.size() && verbunde_[naechsterVerbund_].zeile1 <= zeile_) {
        if (verbunde_[naechsterVerbund_].zeile2 >= zeile_) {
            offen_.push_back(verbunde_[naechsterVerbund_]);
        }
        ++naechsterVerbund_;
    }
    for (const Verbund& v : offen_) {
        // Goes only as far as the row is wide. With A2:B3, row 2 keeps A2 and loses B2; row 3
        // loses both A3 and B3, since the cell that is shown lies in row 2.
        for (std::size_t s = v.spalte1; s <= v.spalte2 && s < bau_.breite(); ++s) {
            if (zeile_ != v.zeile1 || s != v.spalte1) {
                bau_.zelle(s) = Zelle{};
            }
        }
    }
}

void Blattleser::zeileAnfangen(const char** a) {
    const std::size_t vorige = zeile_;
    const char* r = attribut(a, "r");
    zeileOhneNummer_ = r == nullptr;
    zeileHatZelle_ = false;
    spalte_ = 0;
    // Follows the row before for now; zelleAnfangen may still move it further down.
    if (r == nullptr) {
        zeile_ = vorige + 1;
    } else if (!ganzzahlLesen(r, zeile_) || zeile_ == 0 || zeile_ > hoechstensZeilen) {
        // A failed read may have left part of a number in zeile_, so the error is reported at the
        // row expected here.
        zeile_ = vorige + 1;
        fehler("unlesbare Zeilennummer \"" + std::string(r).substr(0, 20) + "\"");
    }
    // An equal number fails too, so no row can occur twice. zeile_ is set back so that the error
    // names the last row that was in order.
    if (zeile_ <= vorige) {
        const std::size_t nummer = zeile_;
        zeile_ = vorige;
        fehler("die Zeile " + std::to_string(nummer) + " folgt auf die Zeile " +
               std::to_string(vorige) + "; die Zeilen stehen nicht in ihrer Reihenfolge");
    }
    // Reached only by a row without a number that follows the last possible one; a written number
    // was checked above.
    if (zeile_ > hoechstensZeilen) {
        fehler("mehr Zeilen, als eine Tabelle haben kann");
    }
}

void Blattleser::zelleAnfangen(const char** a) {
    const char* r = nullptr;
    const char* t = nullptr;
    const char* s = nullptr;
    // One pass over the attributes: the sheet's cells are most of its elements.
    for (const char** p = a; *p != nullptr; p += 2) {
        if (p[0][0] != '\0' && p[0][1] == '\0') {
            switch (p[0][0]) {
            case 'r':
                r = p[1];
                break;
            case 't':
                t = p[1];
                break;
            case 's':
                s = p[1];
                break;
            default:
                break;
            }
        }
    }
    if (r != nullptr) {
        std::size_t zeile = 0;
        std::size_t spalte = 0;
        if (!a1Lesen(r, blatt_, zeile, spalte)) {
            fehler("unlesbare Zelladresse \"" + std::string(r).substr(0, 20) + "\"");
        }
        // A row without a number takes that of its first cell.
        if (zeileOhneNummer_ && !zeileHatZelle_ && zeile >= zeile_) {
            // Only downwards: after row 3 an unnumbered row starts as 4, and a first cell C7 makes
            // it 7, while a first cell C2 leaves it at 4 and fails the next check.
            zeile_ = zeile;
        }
        if (zeile != zeile_) {
            fehler("die Zelle " + std::string(r) + " steht in der Zeile " + std::to_string(zeile_));
        }
        // A written address may skip columns; a cell without one stands right of the cell before,
        // where zelleBeenden left spalte_.
        spalte_ = spalte;
    } else if (spalte_ >= hoechstensSpalten) {
        fehler("liegt rechts der letzten Spalte XFD, die eine Tabelle haben kann");
    }
    zeileHatZelle_ = true;
    const std::string_view typ = t == nullptr ? "n" : t;
    // The type becomes one letter for the switch in zelleBeenden; "str" and "inlineStr" get
    // letters that none of these types uses.
    if (typ == "n" || typ == "s" || typ == "b" || typ == "e" || typ == "d") {
        typ_ = typ.front();
    } else if (typ == "str") {
        typ_ = 'f'; // a formula's text
    } else if (typ == "inlineStr") {
        typ_ = 'i';
    } else {
        fehler("unbekannte Zellart \"" + std::string(typ).substr(0, 20) + "\"");
    }
    // An unreadable style is no error: the cell takes the first cell format.
    if (s == nullptr || !ganzzahlLesen(s, stil_)) {
        stil_ = 0;
    }
    // A cell may lack <v>, <f> or <is>, and without this reset it would take over what the
    // previous cell left.
    hatWert_ = false;
    hatFormel_ = false;
    summe_ = false;
    wert_.clear();
    inline_.clear();
}

void Blattleser::zelleBeenden() {
    Zelle& z = bau_.zelle(spalte_);
    // The cases below set only what differs from an empty cell, and a repeated address replaces
    // what the earlier cell had put there.
    z = Zelle{};
    // An empty <v/> is no value, as in the spreadsheet programs.
    const bool wert = hatWert_ && !ohneLeerraum(wert_).empty();
    // Marks a formula whose result the file does not hold; a cell without a formula simply stays
    // empty.
    const auto ohneWert = [&] {
        if (hatFormel_) {
            z.art = Zellart::ohneErgebnis;
        }
    };
    switch (typ_) {
    case 'n':
        if (!wert) {
            ohneWert();
            break;
        }
        if (!zahlLesen(wert_, z.wert)) {
            fehler("ist keine lesbare Zahl: \"" + wert_.substr(0, 40) + "\"");
        }
        z.art = Zellart::zahl;
        z.text = zahlAlsText(z.wert);
        // The index is checked first, as the workbook may have no styles or too few; the number
        // then stays a plain number.
        if (stil_ < formate_.size() && formate_[stil_] == Formatart::datum) {
            const std::string datum = datumAlsText(z.wert, ab1904_);
            z.art = Zellart::datum;
            // Without a readable date the number's own text from above stays, though the cell
            // still counts as a date.
            if (!datum.empty()) {
                z.text = datum;
            }
        } else if (stil_ < formate_.size() && formate_[stil_] == Formatart::prozent) {
            // Only marked, not scaled: a cell that shows 25 % holds 0.25.
            z.prozent = true;
        }
        break;
    case 's': {
        if (!wert) {
            break;
        }
        std::size_t nummer = 0;
        // The texts count from 0: with three of them 2 is the last valid number.
        if (!ganzzahlLesen(wert_, nummer) || nummer >= texte_.size()) {
            fehler("verweist auf den geteilten Text \"" + wert_.substr(0, 40) +
                   "\", den es nicht gibt (die Mappe hat " + std::to_string(texte_.size()) +
                   " geteilte Texte)");
        }
        z.text = texte_[nummer];
        z.art = z.text.empty() ? Zellart::leer : Zellart::text;
        break;
    }
    case 'i':
        steuerzeichenEntschluesseln(inline_);
        z.text = std::move(inline_);
        z.art = z.text.empty() ? Zellart::leer : Zellart::text;
        break;
    case 'f':
        // Asks for hatWert_ and not for `wert`: a formula whose result is an empty text has an
        // empty <v>, and that is a result, so the cell becomes empty and not one without a result.
        if (!hatWert_) {
            ohneWert();
            break;
        }
        steuerzeichenEntschluesseln(wert_);
        z.text = std::move(wert_);
        z.art = z.text.empty() ? Zellart::leer : Zellart::text;
        break;
    case 'b': {
        if (!wert) {
            ohneWert();
            break;
        }
        double w = 0;
        if (!zahlLesen(wert_, w) || (w != 0 && w != 1)) {
            fehler("ist kein lesbarer Wahrheitswert: \"" + wert_.substr(0, 40) + "\"");
        }
        z.art = Zellart::wahrheit;
        z.wert = w;
        z.text = w != 0 ? "WAHR" : "FALSCH";
        break;
    }
    case 'e':
        if (!wert) {
            ohneWert();
            break;
        }
        z.art = Zellart::fehlerwert;
        z.text = ohneLeerraum(wert_);
        break;
    case 'd': {
        if (!wert) {
            ohneWert();
            break;
        }
        // ISO 8601 already; shown to the second.
        std::string text(ohneLeerraum(wert_));
        // Each cut prepares the next: from "T00:00:00.000Z" first the "Z" goes, then the fraction,
        // and only then does the end match, so that the 9 characters of midnight fall away and the
        // date remains. Another time, such as "T08:30:00", is kept.
        if (text.ends_with('Z')) {
            text.pop_back();
        }
        if (const std::size_t punkt = text.find('.'); punkt != std::string::npos) {
            text.erase(punkt);
        }
        if (text.ends_with("T00:00:00")) {
            text.erase(text.size() - 9);
        }
        z.art = Zellart::datum;
        z.text = std::move(text);
        break;
    }
    default:
        break;
    }
    if (hatFormel_) {
        z.summe = summe_;
    }
    // The place of a following cell without an address. It also means that spalte_ is one too far
    // at the end of a row, which ende takes back before it reports a row as too wide.
    ++spalte_;
}

} // namespace

std::vector<std::string> xlsxBlaetter(const Paket& paket) {
    std::vector<std::string> namen;
    // The temporary workbook lives as long as the loop, because the loop's reference is bound to a
    // member of it.
    for (const Blattangabe& b : arbeitsmappe(paket).inhalt.blaetter) {
        namen.push_back(b.name);
    }
    return namen;
}

void xlsxLesen(const Paket& paket, std::string_view blatt,
               const std::function<void(Tabellenzeile&&)>& zeile) {
    // Must stay until the end, as `gewaehlt` points into it.
    const Arbeitsmappe mappe = arbeitsmappe(paket);
    const std::vector<Blattangabe>& blaetter = mappe.inhalt.blaetter;
    const Blattangabe* gewaehlt = nullptr;
    for (const Blattangabe& b : blaetter) {
        // An empty name takes the first sheet; any other must match exactly, including upper and
        // lower case.
        if (blatt.empty() || b.name == blatt) {
            gewaehlt = &b;
            break;
        }
    }
    if (gewaehlt == nullptr) {
        std::vector<std::string> namen;
        for (const Blattangabe& b : blaetter) {
            namen.push_back(b.name);
        }
        blattFehlt(blatt, namen);
    }
    std::string blatteil;
    for (const Beziehung& b : mappe.beziehungen) {
        // There is no break: if an id occurs twice, the later relationship counts.
        if (b.id == gewaehlt->id) {
            blatteil = b.teil;
        }
    }
    if (blatteil.empty() || !paket.hat(blatteil)) {
        aufbaufehler("das Blatt \"" + gewaehlt->name + "\" fehlt im Paket");
    }
    // Styles and texts are read in full before the sheet, since its cells refer to them by index.
    // Either may be missing: without styles numbers stay plain, and without shared texts a cell
    // that refers to one is an error.
    Stilleser stile;
    if (const Beziehung* b = beziehungMitTyp(mappe.beziehungen, "styles");
        b != nullptr && paket.hat(b->teil)) {
        xmlLesen(paket, b->teil, stile);
    }
    Textleser texte;
    if (const Beziehung* b = beziehungMitTyp(mappe.beziehungen, "sharedStrings");
        b != nullptr && paket.hat(b->teil)) {
        xmlLesen(paket, b->teil, texte);
    }
    // The call of verbunde is an argument and so is done before the rows are parsed. The sheet's
    // part is therefore opened twice, or three times if it names merged cells.
    Blattleser leser(gewaehlt->name, texte.texte, stile.formate, mappe.inhalt.ab1904,
                     paket.groesse(blatteil), verbunde(paket, blatteil, gewaehlt->name), zeile);
    xmlLesen(paket, blatteil, leser);
}

} // namespace brivano::tabelle
