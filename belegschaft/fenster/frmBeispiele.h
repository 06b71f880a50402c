#pragma once

#include "Listenumgebung.h"

#include <QAbstractTableModel>
#include <QMainWindow>

#include <memory>
#include <string>
#include <vector>

namespace Ui {
class frmBeispiele;
}

namespace brivano {

// The records of one of the two files as a read-only table, under the file's own headers.
class Satzmodell : public QAbstractTableModel {
    Q_OBJECT
public:
    Satzmodell(std::vector<std::string> kopf, std::vector<std::vector<std::string>> saetze,
               QObject* parent);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<std::string> kopf_;
    std::vector<std::vector<std::string>> saetze_;
};

// "Beispiele öffnen": KUG.txt and ABGABEN.txt of the examples' folder as a list, read-only, read
// together under the appender's lock; "Als Tabelle speichern…" hands them on as the workbook.
class frmBeispiele : public QMainWindow {
    Q_OBJECT
public:
    frmBeispiele(const QString& ordner, std::shared_ptr<Listenumgebung> umgebung,
                 QWidget* parent = nullptr);
    ~frmBeispiele() override;

private slots:
    void act_Speichern_triggered();

private:
    std::unique_ptr<Ui::frmBeispiele> ui;
    QString ordner_;
    std::shared_ptr<Listenumgebung> umgebung_;
};

} // namespace brivano
