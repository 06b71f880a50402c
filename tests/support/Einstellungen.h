#pragma once

#include "settings/Steuereinstellungen.h"

#include <string>

// The settings as the window holds them right after start, with the given class and children.
inline brivano::Steuereinstellungen
einstellungen(std::string klasse = "3", std::string kindfrei = "0", std::string kirche = "0") {
    brivano::Steuereinstellungen e;
    e.Steuerklasse = std::move(klasse);
    e.Kindfrei = std::move(kindfrei);
    e.Kirche = std::move(kirche);
    return e;
}

// The start settings with class I and one text of the record replaced.
inline brivano::Steuereinstellungen mit(std::string brivano::Steuereinstellungen::*feld,
                                        const char* text) {
    auto e = einstellungen("1");
    e.*feld = text;
    return e;
}

// Private insurance while the premium field still shows its hint text.
inline brivano::Steuereinstellungen privatOhneBeitrag() {
    auto e = einstellungen("1");
    e.KV = false;
    return e;
}
