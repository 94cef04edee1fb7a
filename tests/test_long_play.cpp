// Long play: thousands of whole games in one process, clicked on the real windows with the
// die on seeded draws, every new game through one of the two ways the results window
// offers. After every click the counts and the stack markers must obey the rules; at the
// end the process must hold no more memory than it did after the first game.
#include "random_game.h"

#include <QtGlobal>
#include <QTimer>

#include <malloc.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using namespace Module1;
using namespace testing_support;

namespace {

#if defined(__SANITIZE_ADDRESS__)
#define PURVANE_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PURVANE_UNDER_ASAN 1
#endif
#endif

#ifdef PURVANE_UNDER_ASAN
// The sanitizer build runs about five times slower, and its allocator keeps freed memory in
// quarantine, so that the memory figure means nothing there: it plays a fifth of the games
// and leaves the leaks to LeakSanitizer at exit.
constexpr int kGames = 400;
constexpr bool kMeasureMemory = false;
#else
constexpr int kGames = 2000;
constexpr bool kMeasureMemory = true;
#endif

constexpr int kPaintEvery = 50;

int gamesToPlay() {
    if (const char* n = std::getenv("PURVANE_LONG_PLAY_GAMES")) return std::max(1, std::atoi(n));
    return kGames;
}

// Resident memory of this process in bytes.
long long residentBytes() {
    long long size = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%lld %lld", &size, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

class LongPlayTest : public RandomGameTest {
protected:
    std::mt19937_64 rng{0x5eed2000u};
    int game = 0;
    std::array<int, 5> gamesOf{};  // games played by 2, 3 and 4 players
    int wins = 0;
    bool failed = false;

    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

    // Each of the twelve draws of a roll (six places, six faces) from the seeded generator.
    void feedRoll() {
        std::uniform_real_distribution<double> d(0.0, 1.0);
        for (int i = 0; i < 12; ++i) sys.draws.push_back(d(rng));
    }

    void fail(const std::string& what) {
        failed = true;
        ADD_FAILURE() << what << " (game " << game << ", click " << clicks << ")";
    }

    bool check(const std::string& after) {
        const std::string fault = boardFault();
        if (!fault.empty()) fail("after " + after + ": " + fault);
        return fault.empty();
    }

    // Inside the results window's wait: one of the two new games, at random. The full one
    // goes through the new-game window, where the number of players is chosen anew.
    void newGameFromResults() {
        if (uniform(0, 1) == 0) {
            click(Grattis->butNytt_snabbt);
            return;
        }
        const int players = uniform(2, 4);
        later([this, players] {
            if (!Startfrm.instance().IsModal()) return fail("the new-game window did not open");
            click(Startfrm->AntSpelare(players - 1));
            click(Startfrm->Starta);
            if (Antal_spelare != players) fail("the number of players chosen did not take");
        });
        click(Grattis->butNytt_spel);
    }

    // One game from the first roll to the results window and on into the next game.
    void playOneGame() {
        ++gamesOf[static_cast<size_t>(static_cast<int>(Antal_spelare))];
        Play play;
        play.pick = [this](size_t n) { return static_cast<size_t>(uniform(0, static_cast<int>(n) - 1)); };
        play.beforeRoll = [this] { feedRoll(); };
        play.checked = [this](const std::string& what) {
            // The double's records would otherwise grow with every call of the run.
            sys.clearRecords();
            return check(what);
        };
        play.atWin = [this](int) {
            ++wins;
            if (!Grattis.instance().IsModal()) return fail("the results window is not modal");
            check("the winning move");
            newGameFromResults();
        };
        play.maxClicks = 100000;
        const std::string fault = playToWin(play);
        if (!fault.empty()) {
            if (!failed) fail(fault);
            return;
        }
        check("the new game");
        if (Grattis.exists() && Grattis.instance().IsLoaded()) fail("the results window stayed");
    }
};

}  // namespace

TEST_F(LongPlayTest, ThousandsOfGamesKeepTheRulesAndTheMemory) {
    // The offscreen platform says so at every window shown, thousands of times here.
    static QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (text != QLatin1String("This plugin does not support raise()")) previous(type, context, text);
        });
    startGame(uniform(2, 4));
    const int games = gamesToPlay();
    const auto t0 = std::chrono::steady_clock::now();
    long long afterFirst = 0;
    for (game = 1; game <= games && !failed; ++game) {
        // A painted game takes eighteen times as long as one that is not, and the
        // board's state is all that is checked here: the main window paints one game in
        // kPaintEvery, among them the first and the last, so that its drawing still runs
        // often enough for a leak there to show in the memory figure.
        m().windowWidget()->setUpdatesEnabled(game == 1 || game % kPaintEvery == 0);
        playOneGame();
        if (game == 1) {
            // The allocator's free pages go back to the system first, so that the figure is
            // the memory the program holds, not what the allocator keeps at hand.
            malloc_trim(0);
            afterFirst = residentBytes();
        }
    }
    ASSERT_FALSE(failed);
    EXPECT_EQ(wins, games);
    EXPECT_FALSE(sys.ended);
    EXPECT_TRUE(sys.fatals.empty());
    malloc_trim(0);
    const long long afterLast = residentBytes();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf(
        "long play: %d games (%d, %d and %d of 2, 3 and 4 players), %lld clicks in %.1f s; resident "
        "memory %lld KiB after the first game, %lld KiB after the last (%+lld KiB)\n",
        games, gamesOf[2], gamesOf[3], gamesOf[4], clicks, seconds, afterFirst / 1024, afterLast / 1024,
        (afterLast - afterFirst) / 1024);
    if (games >= 100) {
        for (int n = 2; n <= 4; ++n) EXPECT_GT(gamesOf[static_cast<size_t>(n)], 0) << n << " players never played";
    }
    RecordProperty("games", games);
    RecordProperty("clicks", std::to_string(clicks));
    if (kMeasureMemory) {
        EXPECT_LE(afterLast - afterFirst, 1024 * 1024) << "memory grew over the games";
    }
}
