// Checks the data files that tools/ writes into the run directory: the board
// positions file and the three sound files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kRunDir = PURVANE_RUN_DIR;

// A file that cannot be opened gives an empty vector and no error, so callers have to check the
// size or the parsed result.
std::vector<unsigned char> readFile(const std::string& name) {
    std::ifstream in(kRunDir + "/" + name, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// Low byte first: the bytes 02 00 give 2. There is no bounds check, so the caller must know that
// at + 1 lies inside the data.
unsigned le16(const std::vector<unsigned char>& b, size_t at) { return b[at] | (b[at + 1] << 8); }
uint32_t le32(const std::vector<unsigned char>& b, size_t at) {
    // The upper half is widened to unsigned 32 bits before the shift, so a top byte of 80 or more
    // in hex does not run into a sign bit.
    return le16(b, at) | (static_cast<uint32_t>(le16(b, at + 2)) << 16);
}

// ---------------------------------------------------------------- pzn.dat

constexpr size_t kRecord = 128;

class PositionsFile : public ::testing::Test {
protected:
    void SetUp() override {
        data = readFile("pzn.dat");
        // 113 records of 128 bytes make 14464. A failed assertion here keeps the test body from
        // running, which lets text() index any record from 1 to 113 without checking.
        ASSERT_EQ(data.size(), 113 * kRecord) << "pzn.dat missing or of the wrong size";
    }
    // The record's text, checked to be a plain decimal number.
    std::string text(int n) const {
        // Records count from 1, so record 58 begins at byte 57 * 128 = 7296.
        const size_t at = (n - 1) * kRecord;
        const unsigned len = le16(data, at);
        EXPECT_LE(len, 126u) << "record " << n;
        // The check above does not stop the test, so the length is capped again here. A bad length
        // then cannot read past the 126 bytes that follow the two length bytes.
        std::string s(data.begin() + at + 2, data.begin() + at + 2 + std::min(len, 126u));
        EXPECT_FALSE(s.empty()) << "record " << n;
        EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
            << "record " << n << " holds \"" << s << "\"";
        return s;
    }
    // Empty text gives 0 after text() has already reported the failure, and 0 is not a place on
    // either axis.
    int value(int n) const { return std::atoi(text(n).c_str()); }

    std::vector<unsigned char> data;
};

TEST_F(PositionsFile, FirstRecordIsLengthThenText) {
    // Length 2, low byte first, then the two digits of 14. The rest of the record is zero.
    EXPECT_EQ(data[0], 0x02);
    EXPECT_EQ(data[1], 0x00);
    EXPECT_EQ(data[2], '1');
    EXPECT_EQ(data[3], '4');
    EXPECT_TRUE(std::all_of(data.begin() + 4, data.begin() + kRecord, [](unsigned char c) { return c == 0; }));
}

TEST_F(PositionsFile, RecordsHoldTheBoardPlaces) {
    struct Case {
        int record;
        int value;
        const char* what;
    };
    // Records 1 to 57 hold left values, and the top of place n is in record n + 57, so place 1
    // uses records 1 and 58. Places 41 to 56 are the four home stretches, four places for each
    // colour. The goal has record 57 only, which serves for both axes.
    const Case cases[] = {
        {1, 14, "ring 1 left"},       {58, 176, "ring 1 top"},     {2, 14, "ring 2 left"},
        {59, 142, "ring 2 top"},      {10, 142, "ring 10 left"},   {67, 16, "ring 10 top"},
        {11, 176, "ring 11 left"},    {68, 16, "ring 11 top"},     {21, 338, "ring 21 left"},
        {78, 176, "ring 21 top"},     {27, 210, "ring 27 left"},   {84, 240, "ring 27 top"},
        {31, 176, "ring 31 left"},    {88, 336, "ring 31 top"},    {40, 14, "ring 40 left"},
        {97, 210, "ring 40 top"},     {41, 46, "red 41 left"},     {98, 176, "red 41 top"},
        {44, 142, "red 44 left"},     {101, 176, "red 44 top"},    {45, 176, "blue 41 left"},
        {102, 48, "blue 41 top"},     {49, 306, "green 41 left"},  {106, 176, "green 41 top"},
        {52, 210, "green 44 left"},   {109, 176, "green 44 top"},  {53, 176, "yellow 41 left"},
        {110, 304, "yellow 41 top"},  {56, 176, "yellow 44 left"}, {113, 210, "yellow 44 top"},
        {57, 176, "goal, both axes"},
    };
    for (const Case& c : cases) EXPECT_EQ(value(c.record), c.value) << "record " << c.record << " (" << c.what << ")";
}

// Independent of any single value: every place lies on the board's grid, no
// two share a square, and the ring and each home stretch are walks of single
// grid steps ending next to the goal. A swapped or mistyped entry breaks one.
TEST_F(PositionsFile, PlacesFormTheRingAndStretchesOnTheGrid) {
    // The steps are not even: 32 for most columns, but 34 on either side of 176, and the rows also
    // have steps of 30. Places are therefore looked up in these lists instead of being divided by
    // a step size.
    const std::vector<int> cols = {14, 46, 78, 110, 142, 176, 210, 242, 274, 306, 338};
    const std::vector<int> rows = {16, 48, 80, 112, 142, 176, 210, 240, 272, 304, 336};
    // Turns a pixel value into its position along the axis, or -1 when the value is not on the
    // grid.
    auto index = [](const std::vector<int>& axis, int v) {
        const auto it = std::find(axis.begin(), axis.end(), v);
        return it == axis.end() ? -1 : static_cast<int>(it - axis.begin());
    };
    struct Cell {
        int c, r;
    };
    // One more than the 57 places, so a record number is used directly as the index and entry 0
    // stays unused.
    std::vector<Cell> cell(58);
    std::set<std::pair<int, int>> seen;
    for (int n = 1; n <= 56; ++n) {
        // Place 1 has left 14 and top 176, which makes it column 0, row 5.
        cell[n] = {index(cols, value(n)), index(rows, value(n + 57))};
        ASSERT_GE(cell[n].c, 0) << "record " << n << " is off the columns";
        ASSERT_GE(cell[n].r, 0) << "record " << n + 57 << " is off the rows";
        // insert reports false when the square is already taken.
        EXPECT_TRUE(seen.insert({cell[n].c, cell[n].r}).second) << "place " << n << " repeats";
    }
    cell[57] = {index(cols, value(57)), index(rows, value(57))};
    ASSERT_EQ(cell[57].c, 5);
    ASSERT_EQ(cell[57].r, 5);
    EXPECT_FALSE(seen.count({5, 5}));

    // True for squares that share a side. A diagonal neighbour gives 2 and the same square gives
    // 0, so both fail.
    auto oneStep = [](Cell a, Cell b) { return std::abs(a.c - b.c) + std::abs(a.r - b.r) == 1; };
    // j % 40 + 1 is the next square, and it takes 40 back to 1, so the ring is also checked to
    // close.
    for (int j = 1; j <= 40; ++j)
        EXPECT_TRUE(oneStep(cell[j], cell[j % 40 + 1])) << "ring " << j << " to " << j % 40 + 1;
    for (int p = 0; p < 4; ++p) {
        // For p = 2 this gives ring square 21 and first record 49: the stretch 49 to 52 must begin
        // beside square 21 and end beside the goal.
        const int start = 10 * p + 1;  // ring square 1 of player p + 1
        const int first = 41 + 4 * p;  // the record of its square 41
        EXPECT_TRUE(oneStep(cell[start], cell[first])) << "player " << p + 1;
        for (int k = 0; k < 3; ++k) EXPECT_TRUE(oneStep(cell[first + k], cell[first + k + 1])) << "player " << p + 1;
        EXPECT_TRUE(oneStep(cell[first + 3], cell[57])) << "player " << p + 1 << " to the goal";
    }
}

// ---------------------------------------------------------------- sounds

struct Wave {
    // Stays false on every early return from the parser, so the other fields mean something only
    // when this is true.
    bool ok = false;
    unsigned format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    std::vector<int16_t> samples;
    // Counts single samples, so it is a length in time only for one channel; the test checks the
    // channel count separately. A rate of 0 gives 0 and avoids the division.
    double seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0; }
};

Wave parseWave(const std::vector<unsigned char>& b) {
    Wave w;
    // The size test comes first so that the reads after it stay inside the data. The RIFF size
    // field leaves out the first 8 bytes of the file, hence the + 8.
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE" || le32(b, 4) + 8 != b.size())
        return w;
    bool haveFmt = false, haveData = false;
    // Walks the chunks, each with a 4-byte name, a 4-byte size and then its body. Chunks of other
    // kinds are stepped over, so fmt and data need not be next to each other.
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + at, b.begin() + at + 4);
        const uint32_t size = le32(b, at + 4);
        const size_t body = at + 8;
        // A chunk that claims more bytes than remain makes the whole file fail.
        if (body + size > b.size()) return w;
        // The bit depth sits in bytes 14 and 15 of the body, so a shorter fmt chunk cannot be
        // read.
        if (id == "fmt " && size >= 16) {
            w.format = le16(b, body);
            w.channels = le16(b, body + 2);
            w.rate = le32(b, body + 4);
            w.bits = le16(b, body + 14);
            haveFmt = true;
        } else if (id == "data") {
            // Takes two bytes at a time and drops an odd last byte. The cast restores the sign: FF
            // FF becomes -1.
            for (size_t i = 0; i + 1 < size; i += 2) w.samples.push_back(static_cast<int16_t>(le16(b, body + i)));
            haveData = true;
        }
        // Chunks start at even offsets, so an odd size is followed by one padding byte: a body of
        // 5 moves on by 6.
        at = body + size + (size & 1);
    }
    w.ok = haveFmt && haveData;
    return w;
}

TEST(Sounds, AreShortPcmWavesOfTheRightLength) {
    struct Case {
        const char* file;
        double minSeconds, maxSeconds;
    };
    // The step sound must end before the next step starts 200 ms later.
    const Case cases[] = {
        {"s1.wav", 0.02, 0.2},
        {"s2.wav", 0.02, 0.2},
        {"s3.wav", 0.8, 1.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Wave w = parseWave(readFile(c.file));
        // A missing file also ends up here, because its empty data fails the parser's first check.
        ASSERT_TRUE(w.ok) << "not a RIFF/WAVE file with fmt and data";
        EXPECT_EQ(w.format, 1u) << "not PCM";
        EXPECT_EQ(w.channels, 1u);
        EXPECT_EQ(w.bits, 16u);
        EXPECT_GE(w.rate, 8000u);
        EXPECT_GT(w.seconds(), c.minSeconds);
        EXPECT_LT(w.seconds(), c.maxSeconds);
        int peak = 0;
        // Kept as int because the size of -32768 is 32768, which does not fit in an int16_t. As a
        // peak it fails the clipping check below, as does 32767.
        for (int16_t s : w.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 2000) << "practically silent";
        EXPECT_LT(peak, 32767) << "clipped";
    }
}

}  // namespace
