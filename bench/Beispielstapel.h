#pragma once

#include <string>

// A batch of varied examples, as a payroll export would give them: every class, child
// allowances, church tax, cuts of hours and a one-time payment now and then.
inline std::string beispielstapel(int zeilen) {
    std::string text = "name\tbrutto\tstundenreduktion\tsteuerklasse\tkinderfreibetrag\t"
                       "kirchensteuer\teinmalzahlung\n";
    for (int i = 0; i < zeilen; ++i) {
        text += "MA" + std::to_string(i) + '\t' + std::to_string(800 + (i * 37) % 5200) + ',' +
                std::to_string(i % 100) + '\t' + std::to_string(i % 36) + '\t' +
                std::to_string(1 + i % 6) + '\t' + (i % 3 == 0 ? "1,5" : "0") + '\t' +
                (i % 2 == 0 ? "9" : "0") + '\t' + (i % 10 == 0 ? "1500" : "0") + '\n';
    }
    return text;
}
