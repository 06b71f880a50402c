/*
 * Checks the manual page from two sides: as roff source made from a small invented help text, and
 * as the built page rendered by man. The first test calls handbuchseite in memory and compares the
 * whole result, which pins the exact markup. The second reads the file named by
 * BRIVANO_HANDBUCHSEITE through a shell pipe and holds it against the live hilfetext(), so an
 * option that the help lists and the page lacks makes it fail. The two tests share no state.
 */
#include "Programmlauf.h"

#include "befehlszeile/Handbuch.h"
#include "befehlszeile/Hilfe.h"
#include "beispiel/Eingabe.h"

#include <gtest/gtest.h>

namespace {

// Every layout the help text uses, and what the manual page makes of it.
TEST(Handbuch, EveryLayoutOfTheHelpTextHasItsRoffForm) {
    // The spacing carries the structure. After the two-blank indent, a second gap splits a term
    // from its text ("0  alles gerechnet" becomes a .TP item), while plain text without a gap
    // opens a paragraph (.PP before "Beträge werden"). Deeper lines continue the item above, even
    // one that starts with a minus sign such as "-32768 bis 32767".
    const std::string hilfe = "Aufruf:\n"
                              "  brivano-rechner [OPTIONEN]   ein Beispiel\n"
                              "  brivano-rechner --help\n"
                              "\n"
                              "Rechnet wie …\n"
                              "das Fenster.\n"
                              "\n"
                              "Rückgabewert (wie üblich):\n"
                              "  --tsv kug|abgaben\n"
                              "      die Datenzeile\n"
                              "      von KUG.txt\n"
                              "  --help, -h\n"
                              "      diese Hilfe\n"
                              "\n"
                              "  Beträge werden\n"
                              "  .geprüft mit \\ und 'so'\n"
                              "  0  alles gerechnet\n"
                              "  1  eine Rechnung\n"
                              "     -32768 bis 32767\n";
    const brivano::befehlszeile::Seitenkopf kopf{"brivano-rechner",
                                                 "Kurzarbeitergeld auf der Befehlszeile", "9.8.7",
                                                 "2026-12-24", "brivano"};
    // Comparing the complete page also catches a stray or missing request between two blocks. In
    // the running text a backslash becomes \e, and a dot at the start of a line gets \& before it;
    // without that, roff would take ".geprüft" for a request and lose the words.
    EXPECT_EQ(brivano::befehlszeile::handbuchseite(hilfe, kopf),
              "'\\\" -*- coding: UTF-8 -*-\n"
              ".\\\" Made from the text of brivano-rechner --help.\n"
              ".TH BRIVANO\\-RECHNER 1 \"2026-12-24\" \"Brivano 9.8.7\" \"Benutzerbefehle\"\n"
              ".nh\n"
              ".ad l\n"
              ".SH BEZEICHNUNG\n"
              "brivano\\-rechner \\- Kurzarbeitergeld auf der Befehlszeile\n"
              ".SH AUFRUF\n"
              ".nf\n"
              "brivano\\-rechner [OPTIONEN]   ein Beispiel\n"
              "brivano\\-rechner \\-\\-help\n"
              ".fi\n"
              ".SH BESCHREIBUNG\n"
              "Rechnet wie .\\|.\\|.\n"
              "das Fenster.\n"
              ".SH RÜCKGABEWERT\n"
              "(wie üblich)\n"
              ".TP\n"
              "\\fB\\-\\-tsv\\fR kug|abgaben\n"
              "die Datenzeile\n"
              "von KUG.txt\n"
              ".TP\n"
              "\\fB\\-\\-help\\fR, \\fB\\-h\\fR\n"
              "diese Hilfe\n"
              ".PP\n"
              "Beträge werden\n"
              "\\&.geprüft mit \\e und 'so'\n"
              ".TP\n"
              "0\n"
              "alles gerechnet\n"
              ".TP\n"
              "1\n"
              "eine Rechnung\n"
              "\\-32768 bis 32767\n"
              ".SH SIEHE AUCH\n"
              ".BR brivano (1)\n");
}

// The page the build installs, as `man -l` shows it: no warning from the formatter, in a UTF-8
// locale or the plain C one, and every option of --help with its values, in the plain spelling
// one types.
TEST(Handbuch, ManShowsThePageWithEveryOption) {
    Testordner ordner;
    const auto fehler = ordner.pfad() / "stderr";
    const auto zeigen = [&](const std::string& sprache) {
        // MANWIDTH=200 keeps long help lines from being wrapped, which the line-by-line search
        // below depends on. With cat as pager, man does not wait for a key. popen hands over
        // stdout alone, so warnings go to a file.
        const std::string befehl = "LC_ALL=" + sprache + " MANWIDTH=200 man --warnings -P cat -l " +
                                   imShell(BRIVANO_HANDBUCHSEITE) + " 2>" +
                                   imShell(fehler.string());
        FILE* rohr = ::popen(befehl.c_str(), "r");
        std::string seite;
        if (rohr == nullptr) {
            ADD_FAILURE() << befehl;
            return seite;
        }
        char puffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(puffer, 1, sizeof puffer, rohr)) > 0) {
            seite.append(puffer, n);
        }
        // pclose waits for the shell to end, so the stderr file is complete when it is read below.
        const int status = ::pclose(rohr);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << sprache;
        EXPECT_EQ(ganzeDatei(fehler), "") << sprache;
        return seite;
    };
    // The run in the C locale counts for the lambda's own checks; its text is not compared.
    zeigen("C");
    const std::string seite = zeigen("C.UTF-8");
    EXPECT_NE(seite.find("brivano-rechner - Kurzarbeitergeld nach den Regeln von 2009"),
              std::string::npos);
    // The footer dates the page by its version's changelog entry; the examples and the other
    // program's page close it.
    EXPECT_NE(seite.find(BRIVANO_VERSIONSDATUM), std::string::npos);
    EXPECT_NE(seite.find("\nBEISPIELE\n       brivano-rechner --brutto 3000 "), std::string::npos);
    EXPECT_NE(seite.find("\nSIEHE AUCH\n       brivano(1)\n"), std::string::npos);
    // Every item of --help that names an option starts a line of the page, its ellipsis as
    // three dots.
    int gefunden = 0;
    for (std::string zeile : zeilenDer(brivano::befehlszeile::hilfetext())) {
        if (zeile.rfind("  -", 0) == 0) {
            ++gefunden;
            // The loop ends because the replacement contains no ellipsis itself.
            for (std::size_t i; (i = zeile.find("…")) != std::string::npos;) {
                zeile.replace(i, std::string_view("…").size(), "...");
            }
            // The help's indent of two blanks is swapped for the page's seven, and the line break
            // in front ties the match to the start of a line.
            EXPECT_NE(seite.find("\n       " + zeile.substr(2)), std::string::npos) << zeile;
        }
    }
    // Guards against a loop that matched nothing: if the help's indent changed, the checks above
    // would be skipped without a failure.
    EXPECT_GT(gefunden, static_cast<int>(brivano::eingabefelder().size()));
}

} // namespace
