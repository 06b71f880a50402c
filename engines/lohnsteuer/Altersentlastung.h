#pragma once

namespace brivano {

// The annual wage to tax: the annual gross less the age relief amount of a relief step (0..16).
// Step 0, the one every run uses, deducts nothing.
double Altersentlastung(double Jahresbrutto, int Entlastungsstufe);

} // namespace brivano
