#pragma once
// Level files for tests, written as rows of letters from the top row down:
// H Hexa, S Square, T Triangle, P Penta, D Diamond, C Circle, U Universal, N NotIntegrable,
// # PlaygroundReducer, X Blocker, E EliminationBlocker; a '*' after a letter marks a star.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace fixture {

inline int KindOf(char c) {
    const char* letters = "HSTPDCUN#XE";
    const char* p = std::strchr(letters, c);
    return p && c ? int(p - letters) : -1;
}

inline void Put(std::vector<uint8_t>& out, int32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(uint32_t(v) >> (8 * i)));
}

// rows: top row first, cells separated by blanks. kinds: the letters new tokens are drawn from.
inline std::vector<uint8_t> Level(const std::vector<std::string>& rows, const std::string& kinds) {
    std::vector<std::vector<std::string>> cells;
    for (const std::string& row : rows) {
        std::vector<std::string> line;
        size_t i = 0;
        while (i < row.size()) {
            while (i < row.size() && row[i] == ' ') ++i;
            size_t j = i;
            while (j < row.size() && row[j] != ' ') ++j;
            if (j > i) line.push_back(row.substr(i, j - i));
            i = j;
        }
        cells.insert(cells.begin(), line);  // bottom row first
    }
    int sizeZ = int(cells.size());
    int sizeX = sizeZ ? int(cells[0].size()) : 0;
    std::vector<uint8_t> out;
    Put(out, sizeX);
    Put(out, sizeZ);
    std::vector<std::pair<int, int>> stars;
    for (int z = 0; z < sizeZ; ++z)
        for (int x = 0; x < sizeX; ++x) {
            Put(out, KindOf(cells[z][x][0]));
            if (cells[z][x].size() > 1 && cells[z][x][1] == '*') stars.push_back({x, z});
        }
    for (auto [x, z] : stars) {
        Put(out, z);
        Put(out, x);
    }
    Put(out, int32_t(kinds.size()));
    for (char k : kinds) Put(out, KindOf(k));
    return out;
}

}  // namespace fixture
