// The positions file read when the main window loads, on fixtures written byte by byte.
#include "windows/mfrm.h"
#include "state/module1.h"
#include "support.h"
#include "windows/startfrm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <memory>

using namespace Module1;
using namespace testing_support;

namespace {

// Builds one 128-byte record: a two-byte length, low byte first, then the text, then zero bytes. A
// `length` given by the caller replaces the true one, so that a test can make the two disagree:
// record("1499", 2) stores all four digits but claims two.
QByteArray record(const QByteArray& text, int length = -1) {
    QByteArray r(128, '\0');
    // Any negative length means the text's own size, which leaves 0 free as a real claim of an
    // empty text.
    const int n = length < 0 ? text.size() : length;
    r[0] = static_cast<char>(n & 0xFF);
    r[1] = static_cast<char>((n >> 8) & 0xFF);
    r.replace(2, text.size(), text);
    // Replacing bytes near the end with a long text would lengthen the array, so the cut keeps
    // every record at 128 bytes and the next one at its right offset.
    return r.left(128);
}

// A file of `count` records: record n holds texts[n] when given, else the empty text.
QByteArray positionsFile(const std::map<int, QByteArray>& texts, int count = 113) {
    // Records are numbered from 1, so record n starts at byte 128 * (n - 1). A key in `texts`
    // above `count` is ignored.
    QByteArray f;
    for (int n = 1; n <= count; ++n) {
        auto it = texts.find(n);
        f += record(it == texts.end() ? QByteArray() : it->second);
    }
    return f;
}

// The file is read while the main window loads, so a test must put pzn.dat in place before it
// calls load() or startProgram(). The first loads that window alone; the tests that expect a fatal
// message go through the second.
class PositionsTest : public ProgramTest {
protected:
    // Loads the main window the way start-up does, inside the runtime's handler guard.
    void load() {
        forms::dispatch([] { forms::Load(MFrm); });
    }
    // The middle index of Positioner picks the axis: 1 for x, 2 for y.
    QPoint at(int p, int n) { return QPoint(Positioner(p, 1, n), Positioner(p, 2, n)); }
};

}  // namespace

// Each player's ring is player 1's turned by ten squares: player p's square n is player 1's square
// (n - 1 + 10 * (p - 1)) % 40 + 1. For player 4's square 11 that is (10 + 30) % 40 + 1 = 1.
TEST_F(PositionsTest, TheRealFileGivesTheRingRotationHomeStretchesAndGoal) {
    useRealPositions();
    load();
    ASSERT_FALSE(sys.ended);
    EXPECT_EQ(at(1, 1), QPoint(14, 176));
    EXPECT_EQ(at(2, 1), QPoint(176, 16));  // player 1's square 11
    EXPECT_EQ(at(2, 30), at(1, 40));
    EXPECT_EQ(at(2, 31), QPoint(14, 176));  // back round to player 1's start square
    EXPECT_EQ(at(3, 1), at(1, 21));
    EXPECT_EQ(at(4, 10), at(1, 40));
    EXPECT_EQ(at(4, 11), at(1, 1));
    EXPECT_EQ(at(4, 40), at(1, 30));
    EXPECT_EQ(at(1, 41), QPoint(46, 176));
    EXPECT_EQ(at(2, 44), QPoint(176, 142));
    EXPECT_EQ(at(3, 41), QPoint(306, 176));
    EXPECT_EQ(at(4, 41), QPoint(176, 304));
    for (int p = 1; p <= 4; ++p) {
        EXPECT_EQ(at(p, 45), QPoint(176, 176));
        EXPECT_EQ(at(p, 0), QPoint(0, 0));
        for (int n = 46; n <= 55; ++n) EXPECT_EQ(at(p, n), QPoint(0, 0));
    }
}

// Each record holds its own number, so a position tells which records it came from. Ring squares
// take x from record n and y from record n + 57. Home squares 41 to 44 first add 4 for each player
// before: player 3's square 42 uses record 42 + 8 = 50 for x and 107 for y.
TEST_F(PositionsTest, RecordMapAndGoalComeFromTheirOwnRecords) {
    std::map<int, QByteArray> t;
    for (int n = 1; n <= 113; ++n) t[n] = QByteArray::number(n);
    writeFile("pzn.dat", positionsFile(t, 120) + record("999"));  // record 114 and beyond are never read
    load();
    EXPECT_EQ(at(1, 7), QPoint(7, 64));
    EXPECT_EQ(at(1, 44), QPoint(44, 101));
    EXPECT_EQ(at(2, 41), QPoint(45, 102));
    EXPECT_EQ(at(3, 42), QPoint(50, 107));
    EXPECT_EQ(at(4, 44), QPoint(56, 113));
    // A y taken from 57 + 57 = 114 would give 0 here, because records 114 to 120 have empty texts.
    EXPECT_EQ(at(3, 45), QPoint(57, 57));  // the goal is record 57 on both axes
}

struct TextCase {
    const char* name;
    QByteArray bytes;  // the whole record 1
    int expected;
};

class RecordText : public PositionsTest, public ::testing::WithParamInterface<TextCase> {};

// The record under test comes first and 112 empty ones follow, which makes the full 113.
TEST_P(RecordText, IsReadAsTheLeadingNumberRoundedHalfToEven) {
    QByteArray file = GetParam().bytes;
    file += positionsFile({}, 112);
    writeFile("pzn.dat", file);
    load();
    ASSERT_FALSE(sys.ended);
    EXPECT_EQ(Positioner(1, 1, 1), GetParam().expected);
    // Player 2's square 31 is player 1's square 1, so the same record must show up there too.
    EXPECT_EQ(Positioner(2, 1, 31), GetParam().expected);
}

// The two halves go to the even neighbour, 176.5 down and 177.5 up. The last case is the largest
// value accepted; one more is an overflow, as the table of fatal cases below shows.
INSTANTIATE_TEST_SUITE_P(Table, RecordText,
                         ::testing::Values(TextCase{"half_down_to_even", record("176.5"), 176},
                                           TextCase{"half_up_to_even", record("177.5"), 178},
                                           TextCase{"zero_length_ignores_what_follows", record("99", 0), 0},
                                           TextCase{"bytes_after_the_text_unused", record("1499", 2), 14},
                                           TextCase{"no_leading_number", record("abc"), 0},
                                           TextCase{"trailing_junk", record("12abc"), 12},
                                           TextCase{"negative", record("-3"), -3},
                                           TextCase{"leading_blanks", record("  42"), 42},
                                           TextCase{"largest_32_bit", record("2147483647"), 2147483647}),
                         [](const auto& info) { return std::string(info.param.name); });

// Sixty whole records are followed by a single byte, half of record 61's length field. Running out
// of data there must not raise an error.
TEST_F(PositionsTest, AShortFileGivesZeroForTheMissingRecords) {
    std::map<int, QByteArray> t = {{1, "14"}, {58, "176"}};
    QByteArray f = positionsFile(t, 60);
    f += QByteArray("\x03", 1);  // a record cut short before its length field ends
    writeFile("pzn.dat", f);
    load();
    ASSERT_FALSE(sys.ended);
    EXPECT_EQ(at(1, 1), QPoint(14, 176));
    EXPECT_EQ(at(1, 2), QPoint(0, 0));
    EXPECT_EQ(at(1, 45), QPoint(0, 0));
}

TEST_F(PositionsTest, AMissingFileIsCreatedEmptyAndEveryEntryStaysZero) {
    startProgram();
    ASSERT_FALSE(sys.ended);
    QFileInfo made(QDir(dir()).filePath("pzn.dat"));
    ASSERT_TRUE(made.exists());
    EXPECT_EQ(made.size(), 0);
    for (int p = 1; p <= 4; ++p)
        for (int n = 0; n <= 55; ++n) EXPECT_EQ(at(p, n), QPoint(0, 0));
    // Start-up loads the main window behind the start window without showing it.
    EXPECT_TRUE(Startfrm->Visible());
    EXPECT_TRUE(MFrm.instance().IsLoaded());
    EXPECT_FALSE(MFrm->Visible());
}

// Every record says 7, so an anchor taken from the file would show at once.
TEST_F(PositionsTest, TheNestAnchorsComeFromTheLayoutWhateverTheFileHolds) {
    std::map<int, QByteArray> t;
    for (int n = 1; n <= 113; ++n) t[n] = "7";
    writeFile("pzn.dat", positionsFile(t));
    load();
    const QPoint expected[] = {{36, 34}, {274, 34}, {274, 272}, {36, 274}};
    for (int p = 1; p <= 4; ++p) {
        EXPECT_EQ(QPoint(Spelarna(p).Bo_x, Spelarna(p).Bo_y), expected[p - 1]);
        // Picture indexes run through the players four at a time: player 4's piece 2 is 4 * 3 + 2
        // - 1 = 13, the yellow picture checked below.
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(static_cast<int>(Spelarna(p).Pjäsindex(k)), 4 * (p - 1) + k - 1);
    }
    EXPECT_EQ(MFrm->Pjäs(13).Picture(), MFrm->gimgGul.Picture());
    EXPECT_EQ(MFrm->Plus(0).Picture(), MFrm->gimgPlus.Picture());
    EXPECT_EQ(MFrm->butAvsluta.Picture(), MFrm->GimgAvsluta(0).Picture());
}

TEST_F(PositionsTest, TheFileIsNeverWrittenInto) {
    useRealPositions();
    const QString path = QDir(dir()).filePath("pzn.dat");
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();
    load();
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);
}

// `message` leaves out the program's name, which the test puts in front.
struct FatalCase {
    const char* name;
    QByteArray file;
    const char* message;
};

class BadPositionsFile : public PositionsTest, public ::testing::WithParamInterface<FatalCase> {};

TEST_P(BadPositionsFile, StopsTheProgramAtStartUpWithTheErrorMessage) {
    writeFile("pzn.dat", GetParam().file);
    startProgram();
    EXPECT_TRUE(sys.ended);
    EXPECT_EQ(sys.status, 1);
    // Must stop the test on failure, since the next line reads the first entry.
    ASSERT_EQ(sys.fatals.size(), 1u);
    EXPECT_EQ(sys.fatals[0], QString("Purvane: ") + GetParam().message);
}

// Two of the 128 bytes hold the length, so a text has at most 126 and a claim of 127 is one too
// many. The overflow cases go from one above the 32-bit maximum, through a value only a double can
// hold, to values beyond a double; all end in the same error.
INSTANTIATE_TEST_SUITE_P(
    Table, BadPositionsFile,
    ::testing::Values(
        FatalCase{"length_127", record("1", 127) + positionsFile({}, 112), "Run-time error '59':\n\nBad record length"},
        FatalCase{"length_ffff", record("1", 0xFFFF), "Run-time error '59':\n\nBad record length"},
        FatalCase{"beyond_32_bits", positionsFile({{58, "2147483648"}}), "Run-time error '6':\n\nOverflow"},
        FatalCase{"far_below", positionsFile({{3, "-1e300"}}), "Run-time error '6':\n\nOverflow"},
        FatalCase{"beyond_a_double", positionsFile({{1, "1e400"}}), "Run-time error '6':\n\nOverflow"},
        FatalCase{"far_beyond_a_double", positionsFile({{1, "-1e999"}}), "Run-time error '6':\n\nOverflow"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PositionsTest, ARunDirectoryWhoseNameIsNoTextOfTheLocaleLoads) {
    const std::string latin1 = sys.cwd + "/spel_\xE5\xE4\xF6";
    ASSERT_EQ(::mkdir(latin1.c_str(), 0755), 0);
    // Qt cannot name what is not text in the locale, so its temporary folder would stay behind.
    struct Removed {
        std::string dir;
        // Runs also when an assertion leaves the test early. The file goes first, because rmdir
        // refuses a directory that is not empty.
        ~Removed() {
            ::unlink((dir + "/pzn.dat").c_str());
            ::rmdir(dir.c_str());
        }
    } removed{latin1};
    std::map<int, QByteArray> t{{1, "14"}, {58, "176"}};
    const QByteArray bytes = positionsFile(t);
    // The system calls take the path as raw bytes, whereas QFile would need it as a QString.
    const int fd = ::open((latin1 + "/pzn.dat").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.constData(), bytes.size()), bytes.size());
    ::close(fd);
    sys.cwd = latin1;
    load();
    ASSERT_FALSE(sys.ended) << (sys.fatals.empty() ? QString() : sys.fatals[0]).toStdString();
    EXPECT_EQ(at(1, 1), QPoint(14, 176));
}

TEST_F(PositionsTest, NoCurrentDirectoryIsAnAccessErrorAndCreatesNothingAtTheRoot) {
    // Compared with the state afterwards, so a file that already lies at the root does not fail
    // the test. An empty directory joined with "/pzn.dat" would name exactly that file.
    const bool atRootBefore = QFile::exists("/pzn.dat");
    sys.cwd.clear();
    startProgram();
    ASSERT_EQ(sys.fatals.size(), 1u);
    EXPECT_EQ(sys.fatals[0], "Purvane: Run-time error '75':\n\nPath/File access error");
    EXPECT_EQ(QFile::exists("/pzn.dat"), atRootBefore);
}

// Shows that the empty directory set by hand in the test above is what the real system reports. It
// needs no window, hence no fixture.
TEST(RealCurrentDirectory, IsEmptyOnceTheDirectoryIsRemoved) {
    const std::unique_ptr<forms::System> real = forms::makeRealSystem();
    char old[4096];
    ASSERT_NE(::getcwd(old, sizeof old), nullptr);
    QTemporaryDir d;
    const std::string gone = d.path().toStdString() + "/spel_\xE5";
    ASSERT_EQ(::mkdir(gone.c_str(), 0755), 0);
    ASSERT_EQ(::chdir(gone.c_str()), 0);
    // The byte \xE5 must come back unchanged, not converted on the way.
    EXPECT_EQ(real->CurDir(), gone);
    ASSERT_EQ(::rmdir(gone.c_str()), 0);
    EXPECT_EQ(real->CurDir(), "");
    // The working directory belongs to the whole process, so later tests would otherwise start in
    // a removed one.
    ASSERT_EQ(::chdir(old), 0);
}

TEST_F(PositionsTest, AFileThatIsADirectoryStopsTheProgram) {
    ASSERT_TRUE(QDir(dir()).mkdir("pzn.dat"));
    startProgram();
    EXPECT_EQ(sys.status, 1);
    ASSERT_EQ(sys.fatals.size(), 1u);
    // Only the end of the message is compared, so the error number is not checked here.
    EXPECT_TRUE(sys.fatals[0].endsWith("Path/File access error"));
}
