#pragma once

#include <string>

// Names the instances of a GoogleTest table after their rows: every row type carries a member
// `name` that says what the row shows, so a failure names its row.
//     INSTANTIATE_TEST_SUITE_P(Tarif2009, Zone, testing::ValuesIn(zonen), Zeilenname{});
struct Zeilenname {
    template <class Zeileninfo> std::string operator()(const Zeileninfo& info) const {
        return std::string(info.param.name);
    }
};
