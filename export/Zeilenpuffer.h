#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace brivano {

// The bytes of many records, written in place: a record first makes room for its longest form,
// then copies its pieces without a check each. Emptying keeps the storage, so a batch allocates
// only while its blocks still grow.
class Zeilenpuffer {
public:
    // Room for `anzahl` more bytes; returns where they go. Invalidates earlier pointers.
    char* platz(std::size_t anzahl) {
        if (kapazitaet_ - groesse_ < anzahl) {
            wachsen(anzahl);
        }
        return daten_.get() + groesse_;
    }

    // The bytes written since platz() up to `ende` now belong to the text.
    void bis(const char* ende) { groesse_ = static_cast<std::size_t>(ende - daten_.get()); }

    void anhaengen(std::string_view text) {
        if (text.empty()) {
            return; // an empty buffer may have no storage at all
        }
        char* ziel = platz(text.size());
        std::memcpy(ziel, text.data(), text.size());
        bis(ziel + text.size());
    }

    // Room for `anzahl` bytes in all, made at once rather than by doubling.
    void reservieren(std::size_t anzahl) {
        if (kapazitaet_ < anzahl) {
            wachsen(anzahl - groesse_);
        }
    }

    // The bytes written from `stelle` on, to be changed in place; kuerzen() then drops what they
    // no longer need.
    char* ab(std::size_t stelle) { return daten_.get() + stelle; }

    // Back to an earlier size, dropping what was written after it.
    void kuerzen(std::size_t groesse) { groesse_ = std::min(groesse, groesse_); }
    void leeren() { groesse_ = 0; }

    std::size_t groesse() const { return groesse_; }
    std::string_view text() const { return {daten_.get(), groesse_}; }

private:
    void wachsen(std::size_t anzahl) {
        const std::size_t neu = std::max({2 * kapazitaet_, groesse_ + anzahl, std::size_t{4096}});
        // Left uninitialised: every byte up to groesse_ is written before it is read. The
        // libc++ of the web page's compiler lacks make_unique_for_overwrite.
#if defined(__cpp_lib_smart_ptr_for_overwrite)
        auto daten = std::make_unique_for_overwrite<char[]>(neu);
#else
        std::unique_ptr<char[]> daten(new char[neu]);
#endif
        if (groesse_ > 0) {
            std::memcpy(daten.get(), daten_.get(), groesse_);
        }
        daten_ = std::move(daten);
        kapazitaet_ = neu;
    }

    std::unique_ptr<char[]> daten_;
    std::size_t groesse_ = 0;
    std::size_t kapazitaet_ = 0;
};

} // namespace brivano
