#pragma once

namespace brivano {

// Altersentlastung for a relief step 1..16 (throws Rechenfehler above 16).
double altersentlastungMitStufe(double Jahresbrutto, int Entlastungsstufe);

// The annual wage to tax: the annual gross less the age relief amount of a relief step (0..16).
// Step 0, the one every run uses, deducts nothing; inline, as every pass asks.
inline double Altersentlastung(double Jahresbrutto, int Entlastungsstufe) {
    return Entlastungsstufe <= 0 ? Jahresbrutto
                                 : altersentlastungMitStufe(Jahresbrutto, Entlastungsstufe);
}

} // namespace brivano
