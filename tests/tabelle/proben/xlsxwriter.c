/* Writes the workforce of a TAB file as libxlsxwriter saves a workbook: a field that is a
 * German number ("2500,5") as a number, any other as text, an empty field as no cell.
 *   xlsxwriter BELEGSCHAFT.tab ZIEL.xlsx */
#include <xlsxwriter.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int alsZahl(const char* feld, double* zahl) {
    char punkt[256];
    size_t n = strlen(feld);
    if (n == 0 || n >= sizeof punkt || strspn(feld, "-0123456789,") != n) {
        return 0;
    }
    for (size_t i = 0; i <= n; ++i) {
        punkt[i] = feld[i] == ',' ? '.' : feld[i];
    }
    char* ende = NULL;
    *zahl = strtod(punkt, &ende);
    return *ende == '\0';
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "Aufruf: %s BELEGSCHAFT.tab ZIEL.xlsx\n", argv[0]);
        return 2;
    }
    FILE* ein = fopen(argv[1], "r");
    if (ein == NULL) {
        perror(argv[1]);
        return 1;
    }
    lxw_workbook* mappe = workbook_new(argv[2]);
    lxw_worksheet* blatt = workbook_add_worksheet(mappe, "Tabelle1");
    char zeile[4096];
    for (lxw_row_t z = 0; fgets(zeile, sizeof zeile, ein) != NULL; ++z) {
        zeile[strcspn(zeile, "\n")] = '\0';
        lxw_col_t s = 0;
        for (char* feld = zeile;; ++s) {
            char* tab = strchr(feld, '\t');
            if (tab != NULL) {
                *tab = '\0';
            }
            double zahl = 0;
            if (alsZahl(feld, &zahl)) {
                worksheet_write_number(blatt, z, s, zahl, NULL);
            } else if (*feld != '\0') {
                worksheet_write_string(blatt, z, s, feld, NULL);
            }
            if (tab == NULL) {
                break;
            }
            feld = tab + 1;
        }
    }
    fclose(ein);
    return workbook_close(mappe) == LXW_NO_ERROR ? 0 : 1;
}
