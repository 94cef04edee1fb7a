// Writes the board positions file: 113 fixed-length records of 128 bytes,
// each a 16-bit little-endian text length followed by the decimal text of
// one board coordinate, zero-padded.
#include "board_places.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pzn OUTFILE\n");
        return 2;
    }
    using namespace board_places;
    std::vector<unsigned char> data(record_count * record_length, 0);
    for (int n = 1; n <= record_count; ++n) {
        const std::string text = std::to_string(record_value(n));
        unsigned char* rec = &data[(n - 1) * record_length];
        rec[0] = static_cast<unsigned char>(text.size() & 0xff);
        rec[1] = static_cast<unsigned char>(text.size() >> 8);
        for (size_t i = 0; i < text.size(); ++i) rec[2 + i] = static_cast<unsigned char>(text[i]);
    }
    std::FILE* f = std::fopen(argv[1], "wb");
    if (!f) {
        std::perror(argv[1]);
        return 1;
    }
    const bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    if (std::fclose(f) != 0 || !ok) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
