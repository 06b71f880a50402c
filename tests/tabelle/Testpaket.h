/*
 * Builds spreadsheet packages as byte strings, without touching the disk. xlsxBauen and odsBauen
 * put their caller's XML fragments into a minimal frame of parts, and both hand the list of names
 * and contents to paketBauen, which zips it. Fragments go in verbatim, with no escaping or check,
 * so a caller can produce malformed XML as easily as valid XML.
 */
#pragma once

#include <zip.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// Zip packages built in memory for the reader's tests (libzip), part by part, so that each case
// shows the XML it is about.
using Paketteile = std::vector<std::pair<std::string, std::string>>;

inline std::string paketBauen(const Paketteile& teile) {
    zip_error_t fehler;
    zip_error_init(&fehler);
    zip_source_t* ablage = zip_source_buffer_create(nullptr, 0, 0, &fehler);
    // zip_close gives up the archive's reference to the source; this extra one keeps the finished
    // bytes readable afterwards and is released by zip_source_free below.
    zip_source_keep(ablage);
    zip_t* archiv = zip_open_from_source(ablage, ZIP_TRUNCATE, &fehler);
    if (archiv == nullptr) {
        throw std::runtime_error("zip_open_from_source");
    }
    for (const auto& [name, inhalt] : teile) {
        // The 0 leaves the bytes owned by the caller: libzip keeps only the pointer and reads it
        // in zip_close, so teile must stay alive and unchanged until then.
        zip_source_t* teil = zip_source_buffer(archiv, inhalt.data(), inhalt.size(), 0);
        // With ZIP_FL_OVERWRITE a repeated name replaces the earlier entry instead of failing.
        if (teil == nullptr || zip_file_add(archiv, name.c_str(), teil, ZIP_FL_OVERWRITE) < 0) {
            throw std::runtime_error("zip_file_add " + name);
        }
    }
    // Compression and writing into the buffer happen here, so the source holds no package before
    // this succeeds.
    if (zip_close(archiv) != 0) {
        throw std::runtime_error("zip_close");
    }
    std::string paket;
    zip_source_open(ablage);
    // Seeking to the end makes the position the package's size; the second seek goes back so that
    // the read starts at byte 0.
    zip_source_seek(ablage, 0, SEEK_END);
    paket.resize(static_cast<std::size_t>(zip_source_tell(ablage)));
    zip_source_seek(ablage, 0, SEEK_SET);
    zip_source_read(ablage, paket.data(), paket.size());
    zip_source_close(ablage);
    zip_source_free(ablage);
    zip_error_fini(&fehler);
    return paket;
}

// What an .xlsx package holds besides its one sheet's rows.
struct Xlsxteile {
    std::string texte = {};                     // <si> elements of the shared strings
    std::string stile = {};                     // the styles' content (<numFmts>, <cellXfs>)
    // Only the relationship changes with this: the sheet itself is always stored as
    // xl/worksheets/sheet1.xml. The default is relative to xl/ and so leads there; a target
    // resolving elsewhere finds no part.
    std::string ziel = "worksheets/sheet1.xml"; // the sheet's relationship target
    bool strikt = false;                        // the strict namespaces
    std::string nachDaten = {};                 // after <sheetData> (<mergeCells>)
};

inline std::string xlsxBauen(const std::string& zeilen, const Xlsxteile& t = {}) {
    const std::string ns = t.strikt ? "http://purl.oclc.org/ooxml/spreadsheetml/main"
                                    : "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const std::string rel =
        t.strikt ? "http://purl.oclc.org/ooxml/officeDocument/relationships"
                 : "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const std::string paketrel = "http://schemas.openxmlformats.org/package/2006/relationships";
    // Left without its closing tag, since the optional parts below append their relationships; the
    // tag follows when the part is added.
    std::string mappenrel = "<Relationships xmlns=\"" + paketrel +
                            "\"><Relationship Id=\"rId1\" Type=\"" + rel +
                            "/worksheet\" Target=\"" + t.ziel + "\"/>";
    Paketteile teile = {
        {"[Content_Types].xml",
         "<?xml version=\"1.0\"?><Types "
         "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
        {"_rels/.rels", "<Relationships xmlns=\"" + paketrel +
                            "\"><Relationship Id=\"rId1\" Type=\"" + rel +
                            "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml", "<workbook xmlns=\"" + ns + "\" xmlns:r=\"" + rel +
                                "\"><sheets><sheet name=\"Tabelle1\" sheetId=\"1\" "
                                "r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/worksheets/sheet1.xml", "<worksheet xmlns=\"" + ns + "\"><sheetData>" + zeilen +
                                         "</sheetData>" + t.nachDaten + "</worksheet>"},
    };
    // Empty texts leave out both the part and its relationship. With only stile set, the workbook
    // has rId1 and rId3 and no rId2.
    if (!t.texte.empty()) {
        mappenrel += "<Relationship Id=\"rId2\" Type=\"" + rel +
                     "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
        teile.push_back(
            {"xl/sharedStrings.xml", "<sst xmlns=\"" + ns + "\">" + t.texte + "</sst>"});
    }
    if (!t.stile.empty()) {
        mappenrel +=
            "<Relationship Id=\"rId3\" Type=\"" + rel + "/styles\" Target=\"styles.xml\"/>";
        teile.push_back(
            {"xl/styles.xml", "<styleSheet xmlns=\"" + ns + "\">" + t.stile + "</styleSheet>"});
    }
    teile.push_back({"xl/_rels/workbook.xml.rels", mappenrel + "</Relationships>"});
    return paketBauen(teile);
}

// An .ods package of the tables given (<table:table> elements).
inline std::string odsBauen(const std::string& tabellen) {
    // The temporary list lives until paketBauen returns, which covers libzip's late read of its
    // contents.
    return paketBauen(
        {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
         {"content.xml",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
          "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
          "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
          "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
          "xmlns:calcext=\"urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0\">"
          "<office:body><office:spreadsheet>" +
              tabellen + "</office:spreadsheet></office:body></office:document-content>"}});
}
