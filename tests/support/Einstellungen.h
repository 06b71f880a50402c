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
