#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace brivano::seite {

// A JSON text written field by field, for the page's script: objects and arrays with string,
// number and truth values. The caller opens and closes what it nests; a comma comes by itself.
class Json {
public:
    Json& auf() { return beginnen('{'); }
    Json& zu() { return enden('}'); }
    Json& listeAuf() { return beginnen('['); }
    Json& listeZu() { return enden(']'); }
    // The key of the next value or nesting.
    Json& name(std::string_view schluessel) {
        komma();
        text(schluessel);
        text_ += ':';
        nachName_ = true;
        return *this;
    }
    Json& wert(std::string_view s) {
        komma();
        text(s);
        return *this;
    }
    Json& wert(const char* s) { return wert(std::string_view(s)); }
    Json& wert(const std::string& s) { return wert(std::string_view(s)); }
    Json& wert(bool b) {
        komma();
        text_ += b ? "true" : "false";
        return *this;
    }
    Json& wert(long long zahl) {
        komma();
        text_ += std::to_string(zahl);
        return *this;
    }
    Json& wert(int zahl) { return wert(static_cast<long long>(zahl)); }
    // A figure for a chart, with all the digits that tell the double.
    Json& zahl(double x) {
        komma();
        char puffer[32];
        std::snprintf(puffer, sizeof puffer, "%.17g", x);
        text_ += std::isfinite(x) ? puffer : "null";
        return *this;
    }

    const std::string& text() const { return text_; }

private:
    Json& beginnen(char zeichen) {
        komma();
        text_ += zeichen;
        erstes_ = true;
        return *this;
    }
    Json& enden(char zeichen) {
        text_ += zeichen;
        erstes_ = false;
        nachName_ = false;
        return *this;
    }
    void komma() {
        if (nachName_) {
            nachName_ = false;
            return;
        }
        if (!erstes_) {
            text_ += ',';
        }
        erstes_ = false;
    }
    // A string with what JSON must escape: quotes, backslashes and control characters.
    void text(std::string_view s) {
        text_ += '"';
        for (const char c : s) {
            const auto u = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                text_ += '\\';
                text_ += c;
            } else if (u < 0x20) {
                static constexpr char hex[] = "0123456789abcdef";
                text_ += "\\u00";
                text_ += hex[u >> 4];
                text_ += hex[u & 15];
            } else {
                text_ += c;
            }
        }
        text_ += '"';
    }

    std::string text_;
    bool erstes_ = true;
    bool nachName_ = false;
};

} // namespace brivano::seite
