// Writes the workforce of a TAB file as exceljs saves a workbook: a German number ("2500,5")
// as a number, any other field as text, an empty field as no cell.
//   node machen.js BELEGSCHAFT.tab ZIEL.xlsx
'use strict';
const fs = require('fs');
const ExcelJS = require('exceljs');

async function main([tab, ziel]) {
  const mappe = new ExcelJS.Workbook();
  const blatt = mappe.addWorksheet('Tabelle1');
  const zeilen = fs.readFileSync(tab, 'utf8').split('\n').filter((z) => z !== '');
  zeilen.forEach((zeile, z) => {
    zeile.split('\t').forEach((feld, s) => {
      if (feld === '') {
        return;
      }
      const zahl = /^-?[0-9]+(,[0-9]+)?$/.test(feld);
      blatt.getCell(z + 1, s + 1).value = zahl ? Number(feld.replace(',', '.')) : feld;
    });
  });
  await mappe.xlsx.writeFile(ziel);
}

main(process.argv.slice(2)).catch((fehler) => {
  console.error(fehler);
  process.exit(1);
});
