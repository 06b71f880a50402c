#include "Programmlauf.h"

#include "befehlszeile/Optionen.h"
#include "befehlszeile/Stueckarbeit.h"
#include "beispiel/Eingabe.h"
#include "export/Beispielsaetze.h"
#include "export/Dateiformat.h"
#include "tests/support/Feldrechnung.h"
#include "tests/support/Lohnliste.h"
#include "tests/support/Zeilenname.h"
#include "textbasis/Windows1252.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <set>
#include <stdexcept>
#include <thread>

using brivano::befehlszeile::Stueckarbeit;

namespace {

const char* const alleSpalten =
    "name\tbrutto\tregelarbeitszeit\tstundenreduktion\tgebiet\tsteuerklasse\tkinderfreibetrag\t"
    "kirchensteuer\tlohnsteuertabelle\tkrankenversicherung\tkv-beitrag\tfreibetrag\t"
    "einmalzahlung\tbisherige-einmalzahlungen\tueber-23\tsachsen\n";

// A batch line of every column: values of the window's lists and amounts mostly, now and then an
// empty cell (the command line's value then) or a value the program refuses.
class Zufallszeilen {
public:
    std::string zeile(std::size_t nummer) {
        const auto wahl = [&](std::initializer_list<const char*> werte) {
            return std::string(*(werte.begin() + zufall_() % werte.size()));
        };
        const auto leerOder = [&](std::string wert) { return zufall_() % 6 == 0 ? "" : wert; };
        std::string brutto = std::to_string(zufall_() % 7000);
        if (zufall_() % 2 == 0) {
            brutto += "," + std::to_string(zufall_() % 1000);
        }
        const std::string felder[] = {
            leerOder(zufall_() % 10 == 0 ? "Müller " + std::to_string(nummer)
                                         : "MA" + std::to_string(nummer)),
            zufall_() % 60 == 0 ? wahl({"zweitausend", "40000", "1.000"}) : leerOder(brutto),
            leerOder(wahl({"35", "40"})),
            leerOder(std::to_string(zufall_() % (zufall_() % 80 == 0 ? 50 : 36))),
            leerOder(wahl({"west", "ost"})),
            zufall_() % 80 == 0 ? "7" : leerOder(std::to_string(1 + zufall_() % 6)),
            leerOder(wahl({"0", "0,5", "1", "1,5", "2", "3,5", "10"})),
            leerOder(wahl({"0", "8", "9"})),
            leerOder(wahl({"allgemein", "besonders"})),
            leerOder(zufall_() % 4 == 0 ? "privat" : "gesetzlich"),
            leerOder(std::to_string(zufall_() % 900)),
            leerOder(zufall_() % 5 == 0 ? std::to_string(zufall_() % 8000) : "0"),
            leerOder(zufall_() % 5 == 0 ? std::to_string(zufall_() % 5000) : "0"),
            leerOder(zufall_() % 5 == 0 ? std::to_string(zufall_() % 5000) : "0"),
            leerOder(wahl({"ja", "nein"})),
            leerOder(zufall_() % 8 == 0 ? "ja" : "nein"),
        };
        std::string text = felder[0];
        for (std::size_t i = 1; i < std::size(felder); ++i) {
            text += "\t" + felder[i];
        }
        return text;
    }

    std::mt19937_64& zufall() { return zufall_; }

private:
    std::mt19937_64 zufall_{2009};
};

// A generated batch with bad lines of every kind among the good ones: refused list values,
// grosses that are no numbers or too large, missing and surplus fields, empty lines, CR LF, a
// line far longer than the pieces the batch is computed in, one longer than a line may be.
std::string stapelMitFehlern(std::size_t zeilen) {
    Zufallszeilen zufall;
    std::string stapel = alleSpalten;
    for (std::size_t i = 0; i < zeilen; ++i) {
        switch (i % 97) {
        case 13:
            stapel += "\n";
            break;
        case 29:
            stapel += "Kurz\t2000\n";
            break;
        case 41:
            stapel += zufall.zeile(i) + "\tüberzählig\n";
            break;
        case 53:
            stapel += zufall.zeile(i) + "\r\n";
            break;
        default:
            stapel += zufall.zeile(i) + "\n";
        }
        if (i == zeilen / 2) {
            stapel += std::string(200000, 'x') + "\t2500" + std::string(14, '\t') + "\n";
        }
        if (i == zeilen / 3) {
            stapel += std::string((std::size_t{1} << 20) + 10, 'y') + "\n"; // reported, skipped
        }
    }
    return stapel;
}

// What the plain single example gives for each line of a batch: the records of the lines that
// compute, as field lists, and the numbers (as the batch counts them) of those that fail.
struct Einzeln {
    std::vector<std::vector<std::string>> kug;
    std::vector<std::vector<std::string>> abgaben;
    std::set<std::size_t> gescheitert;

    // The records as a file's lines in either encoding, each encoded on its own.
    static std::string datei(const std::vector<std::vector<std::string>>& saetze, bool cp1252) {
        std::string text;
        for (const auto& felder : saetze) {
            const std::string satz = brivano::zeile(felder, cp1252 ? "\r\n" : "\n");
            text += cp1252 ? brivano::nachWindows1252(satz) : satz;
        }
        return text;
    }
};

// Each line computed the plain slow way: a fresh input from the command line's values and the
// line's cells, the calculation with texts by printf and from_chars, the records from their
// field lists.
Einzeln einzelnGerechnet(const brivano::Beispieleingabe& basis, const std::string& kopf,
                         const std::vector<std::string>& zeilen) {
    std::vector<const brivano::Eingabefeld*> felder;
    for (const auto& spalte : felderDer(kopf.substr(0, kopf.size() - 1))) {
        felder.push_back(brivano::findeEingabefeld(spalte));
        EXPECT_NE(felder.back(), nullptr) << "no option named " << spalte;
    }
    Einzeln einzeln;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        brivano::Beispieleingabe e = basis;
        const auto zellen = felderDer(zeilen[i]);
        brivano::Abgaben a;
        try {
            if (zellen.size() != felder.size()) {
                throw brivano::Eingabefehler("", "Felder");
            }
            for (std::size_t s = 0; s < felder.size(); ++s) {
                if (!zellen[s].empty()) {
                    setzeEingabe(e, *felder[s], zellen[s], true);
                }
            }
            vervollstaendigen(e);
        } catch (const brivano::Eingabefehler&) {
            einzeln.gescheitert.insert(i + 2);
            continue;
        }
        if (feldrechnung::berechnen(e.rechnung, e.einstellungen, e.BBGZ_Ost, a) !=
            brivano::alleSchritte) {
            einzeln.gescheitert.insert(i + 2);
            continue;
        }
        const brivano::Beispiel beispiel{brivano::beispielName(e.name), e.rechnung, e.einstellungen,
                                         a};
        einzeln.kug.push_back(brivano::kugDaten(beispiel));
        einzeln.abgaben.push_back(brivano::abgabenDaten(beispiel));
    }
    return einzeln;
}

// The line numbers of the reports of bad lines.
std::set<std::size_t> gemeldeteZeilen(const std::string& fehler) {
    std::set<std::size_t> gemeldet;
    for (const std::string& meldung : zeilenDer(fehler)) {
        if (const std::size_t p = meldung.find(", Zeile "); p != std::string::npos) {
            gemeldet.insert(std::stoul(meldung.substr(p + 8)));
        }
    }
    return gemeldet;
}

} // namespace

// Worker threads compute the pieces of a batch; the pieces are written in the order they were
// read, so every byte is the same as with one thread: standard output, the reports of bad lines
// on the error output, the exit code, and both files of a folder.
TEST(StapelThreads, EightThreadsWriteWhatOneWrites) {
    const std::string stapel = stapelMitFehlern(12000);
    const auto lauf = [&](const char* threads, std::vector<std::string> ausgabe) {
        std::vector<std::string> argumente = {"--stapel",       "-", "--threads",       threads,
                                              "--steuerklasse", "1", "--kirchensteuer", "9"};
        argumente.insert(argumente.end(), ausgabe.begin(), ausgabe.end());
        return aufrufen(argumente, stapel);
    };
    const Programmlauf einer = lauf("1", {"--tsv", "abgaben", "--kopf"});
    const Programmlauf acht = lauf("8", {"--tsv", "abgaben", "--kopf"});
    EXPECT_EQ(einer.rc, 1) << "the batch holds bad lines";
    EXPECT_EQ(acht.rc, einer.rc);
    EXPECT_EQ(acht.aus, einer.aus);
    EXPECT_EQ(acht.fehler, einer.fehler);
    EXPECT_GT(zeilenDer(einer.aus).size(), 10000u);
    EXPECT_GT(zeilenDer(einer.fehler).size(), 300u);
    EXPECT_NE(einer.fehler.find("länger als 1 MiB, übersprungen"), std::string::npos);

    Testordner ordnerEiner;
    Testordner ordnerAcht;
    const Programmlauf dateienEiner =
        lauf("1", {"--dateien", ordnerEiner.pfad().string(), "--windows-1252"});
    const Programmlauf dateienAcht =
        lauf("8", {"--dateien", ordnerAcht.pfad().string(), "--windows-1252"});
    EXPECT_EQ(dateienAcht.fehler, dateienEiner.fehler);
    for (const char* datei : {"KUG.txt", "ABGABEN.txt"}) {
        const std::string eins = ganzeDatei(ordnerEiner.pfad() / datei);
        EXPECT_GT(eins.size(), 500000u) << datei;
        EXPECT_EQ(ganzeDatei(ordnerAcht.pfad() / datei), eins) << datei;
    }
    EXPECT_NE(ganzeDatei(ordnerEiner.pfad() / "KUG.txt").find("M\xFCller"), std::string::npos)
        << "names in Windows-1252";
}

// Every line the batch writes, on four threads and on one, is the line the plain single example
// writes: a fresh input from the command line's values and the line's cells, the calculation
// done the plain slow way (texts with printf and from_chars), the record from its field list.
// Every line that fails there is reported, and no other.
TEST(StapelThreads, EveryLineIsThatOfThePlainSingleExample) {
    const std::vector<std::string> optionen = {
        "--steuerklasse",     "4", "--kirchensteuer", "8",
        "--kinderfreibetrag", "1", "--freibetrag",    "1200"};
    std::vector<std::string_view> ansichten(optionen.begin(), optionen.end());
    const std::string stapelOption = "-";
    ansichten.insert(ansichten.end(), {"--stapel", stapelOption, "--tsv", "kug"});
    const brivano::Beispieleingabe basis = brivano::befehlszeile::auftragLesen(ansichten).eingabe;

    Zufallszeilen zufall;
    std::string stapel = alleSpalten;
    std::vector<std::string> zeilen;
    for (std::size_t i = 0; i < 6000; ++i) {
        zeilen.push_back(zufall.zeile(i));
        stapel += zeilen.back() + "\n";
    }

    const Einzeln einzeln = einzelnGerechnet(basis, alleSpalten, zeilen);
    const std::string kug = einzeln.datei(einzeln.kug, false);
    const std::string abgaben = einzeln.datei(einzeln.abgaben, false);
    const std::set<std::size_t>& gescheitert = einzeln.gescheitert;
    ASSERT_GT(gescheitert.size(), 50u);
    ASSERT_GT(zeilen.size() - gescheitert.size(), 4000u);

    for (const char* threads : {"4", "1"}) {
        for (const auto& [datei, erwartet] : {std::pair{"kug", &kug}, {"abgaben", &abgaben}}) {
            std::vector<std::string> argumente = optionen;
            argumente.insert(argumente.end(),
                             {"--stapel", "-", "--tsv", datei, "--threads", threads});
            const Programmlauf lauf = aufrufen(argumente, stapel);
            EXPECT_EQ(lauf.rc, 1);
            const auto geschrieben = zeilenDer(lauf.aus);
            const auto erwartetZeilen = zeilenDer(*erwartet);
            ASSERT_EQ(geschrieben.size(), erwartetZeilen.size()) << threads << " " << datei;
            for (std::size_t z = 0; z < geschrieben.size(); ++z) {
                ASSERT_EQ(geschrieben[z], erwartetZeilen[z]) << threads << " " << datei;
            }
            EXPECT_EQ(gemeldeteZeilen(lauf.fehler), gescheitert) << threads << " " << datei;
        }
    }
}

// A list as clerks keep it (names with umlauts, ß and characters beyond Windows-1252, every
// column, bad lines), read in UTF-8 and saved as Windows-1252, on one, two and eight threads,
// into both files in either encoding and to standard output: every record is that of the plain
// single example, encoded line by line, and every thread count writes the same bytes.
TEST(StapelThreads, RealListGivesThePlainRecordsOnEveryThreadCountInBothEncodings) {
    const std::vector<std::string_view> ansichten = {"--stapel", "-", "--tsv", "kug"};
    const brivano::Beispieleingabe basis = brivano::befehlszeile::auftragLesen(ansichten).eingabe;
    lohnliste::Zeilen erzeuger;
    std::vector<std::string> zeilen;
    for (std::size_t i = 0; i < 4000; ++i) {
        zeilen.push_back(erzeuger.zeile(i));
    }
    for (const bool eingabe1252 : {false, true}) {
        std::string stapel = lohnliste::kopf;
        std::vector<std::string> gelesen; // the lines as the batch reads them, in UTF-8
        for (const std::string& zeile : zeilen) {
            stapel += (eingabe1252 ? brivano::nachWindows1252(zeile) : zeile) + "\n";
            gelesen.push_back(eingabe1252 ? brivano::ausWindows1252(brivano::nachWindows1252(zeile))
                                          : zeile);
        }
        const Einzeln einzeln = einzelnGerechnet(basis, lohnliste::kopf, gelesen);
        ASSERT_GT(einzeln.gescheitert.size(), 20u);
        ASSERT_GT(einzeln.kug.size(), 3800u);
        const std::string kug = einzeln.datei(einzeln.kug, false);
        ASSERT_NE(kug.find("Müller"), std::string::npos);
        ASSERT_NE(kug.find(eingabe1252 ? "?ukasz" : "Łukasz"), std::string::npos);
        for (const char* threads : {"1", "2", "8"}) {
            const std::string wo = std::string(eingabe1252 ? "Windows-1252" : "UTF-8") + " in, " +
                                   threads + " threads";
            const Programmlauf aus =
                aufrufen({"--stapel", "-", "--tsv", "kug", "--threads", threads}, stapel);
            EXPECT_EQ(aus.rc, 1) << wo;
            EXPECT_EQ(aus.aus, kug) << wo;
            EXPECT_EQ(gemeldeteZeilen(aus.fehler), einzeln.gescheitert) << wo;
            for (const bool cp1252 : {false, true}) {
                Testordner ordner;
                std::vector<std::string> argumente = {
                    "--stapel", "-", "--dateien", ordner.pfad().string(), "--threads", threads};
                if (cp1252) {
                    argumente.emplace_back("--windows-1252");
                }
                const Programmlauf lauf = aufrufen(argumente, stapel);
                EXPECT_EQ(lauf.rc, 1) << wo;
                EXPECT_EQ(lauf.fehler, aus.fehler) << wo;
                const brivano::Dateiformat format{cp1252};
                EXPECT_EQ(ganzeDatei(ordner.pfad() / "KUG.txt"),
                          brivano::kopfzeile(brivano::Beispieldatei::kug, format) +
                              einzeln.datei(einzeln.kug, cp1252))
                    << wo << (cp1252 ? ", Windows-1252 out" : ", UTF-8 out");
                EXPECT_EQ(ganzeDatei(ordner.pfad() / "ABGABEN.txt"),
                          brivano::kopfzeile(brivano::Beispieldatei::abgaben, format) +
                              einzeln.datei(einzeln.abgaben, cp1252))
                    << wo << (cp1252 ? ", Windows-1252 out" : ", UTF-8 out");
            }
        }
    }
}

// The reports of bad lines come whole, one line each, in the order of the lines, when the batch
// is computed in many pieces, on one thread and on four; a line saved in Windows-1252 is quoted
// in UTF-8 like the others.
TEST(StapelThreads, ReportsOfBadLinesInManyPiecesComeWholeAndInOrder) {
    const std::string gut =
        "MA\t2500\t40\t0\twest\t1\t0\t0\tallgemein\tgesetzlich\t\t0\t0\t0\tja\tnein";
    std::string stapel = alleSpalten;
    std::string erwartet;
    const std::string anfang = "brivano-rechner: Standardeingabe, Zeile ";
    for (std::size_t i = 0; i < 12000; ++i) {
        const std::string nummer = std::to_string(i + 2);
        if (i % 1000 == 7) {
            stapel +=
                "MA\t2500\t40\t0\twest\t7\t0\t0\tallgemein\tgesetzlich\t\t0\t0\t0\tja\tnein\n";
            erwartet += anfang + nummer +
                        ", Spalte steuerklasse: \"7\" ist nicht erlaubt, erlaubt: 1 bis 6\n";
        } else if (i % 1000 == 500) {
            stapel += "Kurz\t2000\n";
            erwartet += anfang + nummer +
                        ", Spalte regelarbeitszeit: fehlt (die Zeile hat 2 von 16 Feldern)\n";
        } else if (i % 3000 == 2999) {
            stapel += "J\xFCrgen\t2500\t40\t0\twest\t\xE4\t0\t0\tallgemein\tgesetzlich\t\t0\t0\t0\t"
                      "ja\tnein\n";
            erwartet += anfang + nummer +
                        ", Spalte steuerklasse: \"ä\" ist nicht erlaubt, erlaubt: 1 bis 6\n";
        } else {
            stapel += gut + "\n";
        }
    }
    erwartet += "brivano-rechner: Standardeingabe: 28 von 12000 Beispielen nicht gerechnet\n";
    ASSERT_GT(stapel.size(), 4 * (std::size_t{1} << 17)) << "several pieces";
    for (const char* threads : {"1", "4"}) {
        const Programmlauf lauf =
            aufrufen({"--stapel", "-", "--tsv", "kug", "--threads", threads}, stapel);
        EXPECT_EQ(lauf.rc, 1) << threads;
        EXPECT_EQ(lauf.fehler, erwartet) << threads;
    }
}

// Under a limit on address space of 400 MB, a batch of 300,000 lines into both files runs to the
// end with any number of threads: the workers' stacks and malloc arenas reserve what they use,
// not eight times the limit.
struct Grenzfall {
    const char* name;
    std::string threads; // empty: the default, one per core
};

void PrintTo(const Grenzfall& f, std::ostream* os) {
    *os << f.name;
}

class Speichergrenze : public testing::TestWithParam<Grenzfall> {};

TEST_P(Speichergrenze, BatchRunsToTheEndUnderAnAddressSpaceLimit) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any memory limit allows";
#endif
    Testordner ordner;
    const auto ziel = ordner.pfad() / "ziel";
    std::filesystem::create_directory(ziel);
    const auto fehler = ordner.pfad() / "stderr";
    const std::string threads =
        GetParam().threads.empty() ? "" : " --threads " + GetParam().threads;
    const std::string skript =
        "awk 'BEGIN { print \"name\\tbrutto\"; for (i = 0; i < 300000; i++) "
        "printf \"M%d\\t%d\\n\", i, 800 + (i * 37) % 5200 }' | ( ulimit -v 400000; " +
        imShell(BRIVANO_RECHNER) + " --stapel - --dateien " + imShell(ziel.string()) + threads +
        " 2>" + imShell(fehler.string()) + " )";
    const int status = std::system(skript.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 0) << ganzeDatei(fehler);
    EXPECT_EQ(zeilenDer(ganzeDatei(ziel / "KUG.txt")).size(), 300001u);
    EXPECT_EQ(zeilenDer(ganzeDatei(ziel / "ABGABEN.txt")).size(), 300001u);
}

INSTANTIATE_TEST_SUITE_P(StapelThreads, Speichergrenze,
                         testing::Values(Grenzfall{"DefaultThreads", ""},
                                         Grenzfall{"SixtyFourThreads", "64"},
                                         Grenzfall{"ThousandAndTwentyFourThreads", "1024"}),
                         Zeilenname{});

// Pieces come back in the order they were filled, however the workers finish them; no more
// exist at once than allowed; a failure on a worker is raised when its piece's turn comes, after
// every piece before it was handed back.
TEST(Stueckarbeit, HandsBackInOrderWithinItsBoundAndRaisesFailuresInTurn) {
    struct Stueck {
        int nummer = -1;
        int ergebnis = -1;
    };
    std::atomic<int> gleichzeitig{0};
    std::atomic<int> hoechstens{0};
    std::mt19937 zufall(7);
    std::vector<int> warten;
    for (int i = 0; i < 400; ++i) {
        warten.push_back(static_cast<int>(zufall() % 300));
    }
    std::vector<int> abgeliefert;
    std::set<const Stueck*> stuecke;
    {
        Stueckarbeit<Stueck> arbeit(
            4, 6,
            [&](Stueck& s, std::size_t) {
                hoechstens = std::max(hoechstens.load(), ++gleichzeitig);
                std::this_thread::sleep_for(
                    std::chrono::microseconds(warten[static_cast<std::size_t>(s.nummer)]));
                s.ergebnis = s.nummer * 2;
                --gleichzeitig;
            },
            [&](Stueck& s) {
                EXPECT_EQ(s.ergebnis, s.nummer * 2);
                abgeliefert.push_back(s.nummer);
            });
        for (int i = 0; i < 400; ++i) {
            Stueck& s = arbeit.naechstes();
            stuecke.insert(&s);
            s.nummer = i;
            s.ergebnis = -1;
            arbeit.abgeben();
        }
        arbeit.abschliessen();
    }
    ASSERT_EQ(abgeliefert.size(), 400u);
    for (int i = 0; i < 400; ++i) {
        ASSERT_EQ(abgeliefert[static_cast<std::size_t>(i)], i);
    }
    EXPECT_LE(stuecke.size(), 6u) << "pieces are reused";
    EXPECT_LE(hoechstens.load(), 5) << "the four workers and the calling thread";
    EXPECT_GE(hoechstens.load(), 2) << "the workers did run side by side";

    std::vector<int> vorDemFehler;
    Stueckarbeit<Stueck> arbeit(
        3, 5,
        [](Stueck& s, std::size_t) {
            if (s.nummer == 37) {
                throw std::runtime_error("Stück 37");
            }
        },
        [&](Stueck& s) { vorDemFehler.push_back(s.nummer); });
    try {
        for (int i = 0; i < 100; ++i) {
            arbeit.naechstes().nummer = i;
            arbeit.abgeben();
        }
        arbeit.abschliessen();
        ADD_FAILURE() << "the failure of piece 37 must come through";
    } catch (const std::runtime_error& f) {
        EXPECT_STREQ(f.what(), "Stück 37");
    }
    ASSERT_EQ(vorDemFehler.size(), 37u);
    EXPECT_EQ(vorDemFehler.back(), 36);
}

// A worker that runs out of memory does not stop the batch: its piece is computed once more on
// the calling thread, whose number is the count of workers. Here every worker runs out.
TEST(Stueckarbeit, PieceWhoseWorkerRanOutOfMemoryIsComputedOnTheCallingThread) {
    struct Stueck {
        int nummer = -1;
        std::size_t rechner = 99;
    };
    std::atomic<int> ausgegangen{0};
    std::vector<int> abgeliefert;
    Stueckarbeit<Stueck> arbeit(
        3, 5,
        [&](Stueck& s, std::size_t nummer) {
            if (nummer != 3 && s.nummer > 0) {
                ++ausgegangen;
                throw std::bad_alloc();
            }
            // Slow on the calling thread, so that the workers take pieces meanwhile.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            s.rechner = nummer;
        },
        [&](Stueck& s) {
            EXPECT_TRUE(s.rechner == 3 || s.nummer == 0) << s.nummer;
            abgeliefert.push_back(s.nummer);
        });
    for (int i = 0; i < 40; ++i) {
        arbeit.naechstes().nummer = i;
        arbeit.abgeben();
    }
    arbeit.abschliessen();
    ASSERT_EQ(abgeliefert.size(), 40u);
    EXPECT_EQ(abgeliefert.back(), 39);
    EXPECT_GT(ausgegangen.load(), 0) << "no worker took a piece";
}
