// The moves on the real board, driven by clicks: blocking, captures, bounce-back, exact
// finish, the move-out buttons, stack markers, and the clicks that move nothing.
#include "board_fixture.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <vector>

using namespace Module1;
using namespace testing_support;

namespace {

const QString kBlocked =
    QStringLiteral("Du kan inte flytta pjäsen, en av dina egna pjäser står i vägen, flytta först den spelpjäsen.");
const QString kBounce = QStringLiteral("Du studsade, för att ta dig ut måste du komma ut jämnt. Så har du inget mer.");
const QString kAgain = QStringLiteral("Eftersom du slog 6 får du slå igen!");
const QString kOneLeft = QStringLiteral("Grattis, en till pjäs har lämnat spelområdet!");
const QString kCapture = QStringLiteral("Du knuffade just hem en annans spelare!");

// Player p's square that is player 1's ring square j.
int ring(int p, int j) { return ((j - 1 - 10 * (p - 1)) % 40 + 40) % 40 + 1; }

class MovesTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        start(4);
    }

    // Where piece (p, k) stands at each pause of a walk.
    std::vector<int> squares;
    std::vector<bool> onItsPlace;
    void followWalk(int p, int k) {
        sys.onSleep = [this, p, k](unsigned) {
            squares.push_back(pos(p, k));
            onItsPlace.push_back(pieceAt(p, k) == place(p, pos(p, k)));
        };
    }

    std::vector<int> shownMarkers() {
        std::vector<int> out;
        for (int i = 0; i <= 15; ++i)
            if (m().Plus(i).Visible()) out.push_back(i);
        return out;
    }
};

}  // namespace

// ---- Blocking.

namespace {
struct Block {
    const char* name;
    int roll, mover, other;
    bool blocked;
    int end;      // where the mover ends when it moves
    int foreign;  // player 1's ring square with a piece of player 2 on it, 0 for none
};
void PrintTo(const Block& c, std::ostream* os) { *os << c.name; }
class BlockingTest : public MovesTest, public ::testing::WithParamInterface<Block> {};
}  // namespace

TEST_P(BlockingTest, OnlyOwnPiecesOnTheSquaresPassedOverBlock) {
    const Block& c = GetParam();
    setPieces(1, {c.mover, c.other, 0, 0});
    // Another player's piece on a square passed over neither blocks nor goes home.
    if (c.foreign) setPieces(2, {ring(2, c.foreign), 0, 0, 0});
    roll(c.roll);
    clickPiece(1, 1);
    if (c.foreign) {
        EXPECT_EQ(pos(2, 1), ring(2, c.foreign));
    }
    if (c.blocked) {
        EXPECT_EQ(message(), kBlocked);
        EXPECT_EQ(pos(1, 1), c.mover);
        EXPECT_EQ(pieceAt(1, 1), place(1, c.mover));
        EXPECT_EQ(Drag_klart, 0);  // still waiting for a move
        EXPECT_EQ(sys.soundNames(), std::vector<std::string>{"s1.wav"});
    } else {
        EXPECT_NE(message(), kBlocked);
        EXPECT_EQ(pos(1, 1), c.end);
        EXPECT_EQ(pieceAt(1, 1), place(1, c.end));
        EXPECT_NE(Drag_klart, 0);
        // A piece that lands on its own piece makes a stack: the higher-numbered one shows
        // the marker, at the square's place.
        if (c.end == c.other) {
            EXPECT_EQ(shownMarkers(), std::vector<int>{1});
            EXPECT_EQ(at(m().Plus(1)), place(1, c.end));
        } else {
            EXPECT_TRUE(shownMarkers().empty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BlockingTest,
                         ::testing::Values(Block{"FourOverOwnPieceTwoAhead", 4, 10, 12, true, 0, 0},
                                           Block{"FourOverOwnPieceNextSquare", 4, 10, 11, true, 0, 0},
                                           Block{"FourOverOwnPieceJustBeforeLanding", 4, 10, 13, true, 0, 0},
                                           Block{"FourOntoOwnPieceOverAnotherPlayers", 4, 10, 14, false, 14, 12},
                                           Block{"OneOntoOwnPieceOnTheNextSquare", 1, 10, 11, false, 11, 0},
                                           Block{"OwnPieceBehindDoesNotBlock", 6, 10, 9, false, 16, 11},
                                           Block{"BounceOverOwnPieceBeforeTheGoal", 5, 42, 44, true, 0, 0},
                                           Block{"BounceBackOntoOwnPieceIsNotExamined", 6, 43, 41, false, 41, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MovesTest, ABlockedPieceSaysSoAlsoAfterTheMoveAndNothingMoves) {
    setPieces(1, {10, 30, 11, 0});
    roll(4);
    clickPiece(1, 2);  // free: 30 to 34
    ASSERT_EQ(pos(1, 2), 34);
    ASSERT_TRUE(m().butNästa.Visible());
    const QString afterMove = message();
    sys.clearRecords();

    clickPiece(1, 2);  // the move is made: nothing, and no new message
    EXPECT_EQ(pos(1, 2), 34);
    EXPECT_EQ(message(), afterMove);
    clickPiece(1, 1);  // blocked by piece 3 on 11: the blocking test comes first
    EXPECT_EQ(message(), kBlocked);
    EXPECT_EQ(pos(1, 1), 10);
    EXPECT_EQ(sys.soundNames(), (std::vector<std::string>{"s1.wav", "s1.wav"}));
    EXPECT_TRUE(sys.sleeps.empty());
    EXPECT_TRUE(m().butNästa.Visible());
}

// ---- Walking and capture.

TEST_F(MovesTest, AWalkOfThreeStepsShowsThePieceOnEachSquareAtEachPause) {
    setPieces(1, {20, 0, 0, 0});
    roll(3);
    followWalk(1, 1);
    clickPiece(1, 1);
    EXPECT_EQ(squares, (std::vector<int>{21, 22, 23}));
    EXPECT_EQ(onItsPlace, std::vector<bool>(3, true));
    EXPECT_EQ(sys.log, (std::vector<std::string>{"sound s1.wav", "sound s2.wav", "sleep 200", "sound s2.wav",
                                                 "sleep 200", "sound s2.wav", "sleep 200"}));
    EXPECT_EQ(pieceAt(1, 1), place(1, 23));
    EXPECT_TRUE(m().butNästa.Visible());
    EXPECT_FALSE(m().Tärning.Enabled());
}

TEST_F(MovesTest, LandingSendsHomeWhatStandsThereByTheBoardSquareAndPassesOverTheRest) {
    // Player 1 walks 7 to 11, player 2's start square, where player 2 has a stack.
    setPieces(1, {7, 0, 0, 0});
    setPieces(2, {0, 1, 0, 1});
    setPieces(3, {ring(3, 9), 0, 0, 0});   // passed over
    setPieces(4, {0, 0, ring(4, 10), 0});  // passed over
    ASSERT_EQ(place(2, 1), place(1, 11));
    roll(4);
    clickPiece(1, 1);
    EXPECT_EQ(pos(1, 1), 11);
    // The whole stack goes home, each piece to its own slot.
    EXPECT_EQ(pos(2, 2), 0);
    EXPECT_EQ(pos(2, 4), 0);
    EXPECT_EQ(pieceAt(2, 2), slot(2, 2));
    EXPECT_EQ(pieceAt(2, 4), slot(2, 4));
    EXPECT_EQ(Spelarna(2).I_boet, 4);
    EXPECT_TRUE(m().Pjäs(picture(2, 4)).Visible());
    EXPECT_EQ(pos(3, 1), ring(3, 9));
    EXPECT_EQ(pos(4, 3), ring(4, 10));
    EXPECT_EQ(Spelarna(3).I_boet, 3);
    EXPECT_EQ(Spelarna(4).I_boet, 3);
    // No 6: the capture message stays.
    EXPECT_EQ(message(), kCapture);
    EXPECT_TRUE(sys.beeps == 0);
}

TEST_F(MovesTest, ACaptureWithASixLeavesTheReRollMessage) {
    setPieces(1, {5, 0, 0, 0});
    setPieces(3, {ring(3, 11), 0, 0, 0});
    roll(6);
    clickPiece(1, 1);
    EXPECT_EQ(pos(1, 1), 11);
    EXPECT_EQ(pos(3, 1), 0);
    EXPECT_EQ(pieceAt(3, 1), slot(3, 1));
    EXPECT_EQ(Spelarna(3).I_boet, 4);
    EXPECT_EQ(message(), kAgain);
    EXPECT_TRUE(m().Tärning.Enabled());
}

// ---- Bounce and exact finish.

namespace {
struct Bounce {
    const char* name;
    int from, roll;
    std::vector<int> walk;
};
void PrintTo(const Bounce& c, std::ostream* os) { *os << c.name; }
class BounceTest : public MovesTest, public ::testing::WithParamInterface<Bounce> {};
}  // namespace

TEST_P(BounceTest, WalksOntoTheGoalAndBackTheRest) {
    const Bounce& c = GetParam();
    setPieces(1, {c.from, 0, 0, 0});
    // A piece of player 2 on each of player 1's last ring squares: only the one where the
    // walk ends goes home.
    setPieces(2, {ring(2, 40), ring(2, 39), 0, 0});
    roll(c.roll);
    followWalk(1, 1);
    clickPiece(1, 1);
    EXPECT_EQ(squares, c.walk);
    EXPECT_EQ(onItsPlace, std::vector<bool>(c.walk.size(), true));
    const int end = c.walk.back();
    EXPECT_EQ(pos(1, 1), end);
    EXPECT_EQ(pos(2, 1), end == 40 ? 0 : ring(2, 40));
    EXPECT_EQ(pos(2, 2), ring(2, 39));
    EXPECT_EQ(Spelarna(1).Klara, 0);
    EXPECT_TRUE(m().Pjäs(0).Visible());
    if (c.roll == 6) {
        EXPECT_EQ(message(), kAgain);
        EXPECT_TRUE(m().Tärning.Enabled());
    } else {
        EXPECT_EQ(message(), kBounce);
        EXPECT_TRUE(m().butNästa.Visible());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BounceTest,
                         ::testing::Values(Bounce{"From42With5", 42, 5, {43, 44, 45, 44, 43}},
                                           Bounce{"From44With2", 44, 2, {45, 44}},
                                           Bounce{"From42With6", 42, 6, {43, 44, 45, 44, 43, 42}},
                                           Bounce{"From44With6BackOntoTheRing", 44, 6, {45, 44, 43, 42, 41, 40}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MovesTest, AnExactFinishWithoutASixTakesThePieceOffAndEndsTheMove) {
    setPieces(1, {0, 41, 55, 20});
    roll(4);
    followWalk(1, 2);
    clickPiece(1, 2);
    EXPECT_EQ(squares, (std::vector<int>{42, 43, 44, 45}));
    EXPECT_EQ(pos(1, 2), 55);
    EXPECT_EQ(Spelarna(1).Klara, 2);
    EXPECT_FALSE(m().Pjäs(1).Visible());
    EXPECT_EQ(message(), kOneLeft);
    EXPECT_TRUE(m().butNästa.Visible());
    EXPECT_EQ(m().labPjäser_klara.Caption(), "Antal pjäser klara: 2");
    EXPECT_TRUE(shownMarkers().empty());
}

TEST_F(MovesTest, AnExactFinishWithASixGivesAnotherRoll) {
    setPieces(1, {39, 0, 0, 0});
    roll(6);
    clickPiece(1, 1);
    EXPECT_EQ(pos(1, 1), 55);
    EXPECT_EQ(Spelarna(1).Klara, 1);
    EXPECT_FALSE(m().Pjäs(0).Visible());
    EXPECT_EQ(message(), kAgain);
    EXPECT_TRUE(m().Tärning.Enabled());
    EXPECT_FALSE(m().butNästa.Visible());
    EXPECT_EQ(m().labPjäser_klara.Caption(), "Antal pjäser klara: 1");
}

TEST_F(MovesTest, TheFourthPieceIsBookedBeforeTheResultsWindowOpensAndTheClickEndsWithIt) {
    turnOf(2);
    setPieces(2, {55, 55, 55, 43});
    setPieces(1, {55, 12, 0, 0});
    roll(2);
    bool checked = false;
    later([&] {
        checked = true;
        ASSERT_TRUE(Grattis.exists());
        EXPECT_TRUE(Grattis->IsModal());
        EXPECT_EQ(Spelarna(2).Klara, 4);
        EXPECT_EQ(pos(2, 4), 55);
        EXPECT_FALSE(m().Pjäs(picture(2, 4)).Visible());
        EXPECT_EQ(Grattis->lbResultat(1).Caption(), "4");
        EXPECT_EQ(Grattis->lbResultat(0).Caption(), "1");
        EXPECT_FALSE(m().butNästa.Visible());
        click(Grattis->butNytt_snabbt);
    });
    clickPiece(2, 4);
    settle();
    ASSERT_TRUE(checked);
    EXPECT_FALSE(Grattis.instance().IsLoaded());
    // The new game's state and nothing of the winning click after it.
    EXPECT_EQ(Tur, 1);
    EXPECT_EQ(Drag_klart, 0);
    for (int p = 1; p <= 4; ++p) {
        EXPECT_EQ(Spelarna(p).Klara, 0);
        EXPECT_EQ(Spelarna(p).I_boet, 4);
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(pos(p, k), 0);
            EXPECT_TRUE(m().Pjäs(picture(p, k)).Visible());
            EXPECT_EQ(pieceAt(p, k), slot(p, k));
        }
    }
    EXPECT_TRUE(shownMarkers().empty());
    EXPECT_FALSE(m().butNästa.Visible());
    EXPECT_TRUE(m().Tärning.Enabled());
    EXPECT_EQ(message(), "Slå genom att klicka på tärningen.");
    EXPECT_EQ(m().labPjäser_klara.Caption(), "Antal pjäser klara: 0");
}

// ---- The move-out buttons.

namespace {
struct MoveOut {
    const char* name;
    int roll;
    std::array<int, 4> squares;
    int piece, end;
    bool again;
};
void PrintTo(const MoveOut& c, std::ostream* os) { *os << c.name; }
class MoveOutOneTest : public MovesTest, public ::testing::WithParamInterface<MoveOut> {};
}  // namespace

TEST_P(MoveOutOneTest, TheHighestNestPieceWalksTheWholeRollWithoutABlockingTest) {
    const MoveOut& c = GetParam();
    setPieces(1, c.squares);
    const int nestBefore = Spelarna(1).I_boet;
    roll(c.roll);
    ASSERT_TRUE(m().butEn_pjäs.Visible());
    followWalk(1, c.piece);
    click(m().butEn_pjäs);
    EXPECT_EQ(pos(1, c.piece), c.end);
    EXPECT_EQ(pieceAt(1, c.piece), place(1, c.end));
    EXPECT_EQ(static_cast<int>(squares.size()), c.roll);
    EXPECT_EQ(onItsPlace, std::vector<bool>(c.roll, true));
    EXPECT_EQ(Spelarna(1).I_boet, nestBefore - 1);
    EXPECT_EQ(sys.soundNames().front(), "s1.wav");
    EXPECT_EQ(count("s2.wav"), c.roll);
    EXPECT_FALSE(m().butEn_pjäs.Visible());
    EXPECT_FALSE(m().butTvå_pjäser.Visible());
    EXPECT_EQ(m().Tärning.Enabled(), c.again);
    EXPECT_EQ(m().butNästa.Visible(), !c.again);
    if (c.again) {
        EXPECT_EQ(message(), kAgain);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveOutOneTest,
                         ::testing::Values(MoveOut{"OneWithPiecesOneAndThreeInTheNest", 1, {0, 20, 0, 30}, 3, 1, false},
                                           MoveOut{"SixPassesOverOwnPieceOnThree", 6, {3, 0, 0, 55}, 3, 6, true},
                                           MoveOut{"SixOntoOwnPieceMakesAStack", 6, {6, 0, 0, 0}, 4, 6, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MovesTest, MovingTwoOutStacksThemOnTheStartSquareWithNoFurtherRoll) {
    setPieces(3, {ring(3, 1), 0, 0, 0});  // on player 1's start square: sent home once
    roll(6);
    ASSERT_TRUE(m().butTvå_pjäser.Visible());
    click(m().butTvå_pjäser);
    EXPECT_EQ(pos(1, 4), 1);
    EXPECT_EQ(pos(1, 3), 1);
    EXPECT_EQ(pos(1, 2), 0);
    EXPECT_EQ(pieceAt(1, 4), place(1, 1));
    EXPECT_EQ(pieceAt(1, 3), place(1, 1));
    EXPECT_EQ(Spelarna(1).I_boet, 2);
    EXPECT_EQ(Spelarna(3).I_boet, 4);
    EXPECT_EQ(pos(3, 1), 0);
    EXPECT_EQ(shownMarkers(), std::vector<int>{3});
    EXPECT_EQ(at(m().Plus(3)), place(1, 1));
    EXPECT_EQ(sys.soundNames(), (std::vector<std::string>{"s1.wav", "s2.wav", "s2.wav"}));
    EXPECT_EQ(sys.sleeps.size(), 2u);
    EXPECT_TRUE(m().butNästa.Visible());
    EXPECT_FALSE(m().Tärning.Enabled());
    EXPECT_FALSE(m().butEn_pjäs.Visible());
    EXPECT_FALSE(m().butTvå_pjäser.Visible());
    EXPECT_NE(message(), kAgain);
}

TEST_F(MovesTest, AMoveOutButtonWithTooFewPiecesInTheNestMovesNothing) {
    // The turn cycle never shows them so; shown here by hand.
    setPieces(1, {5, 6, 0, 55});
    roll(6);  // one in the nest: only "Flytta ut 1 pjäs" shows
    m().butTvå_pjäser.Visible(true);
    sys.clearRecords();
    click(m().butTvå_pjäser);
    EXPECT_EQ(pos(1, 3), 0);
    EXPECT_EQ(Spelarna(1).I_boet, 1);
    EXPECT_EQ(Drag_klart, 0);
    EXPECT_FALSE(m().butNästa.Visible());
    EXPECT_TRUE(sys.sleeps.empty());

    setPieces(1, {5, 6, 7, 55});
    m().butEn_pjäs.Visible(true);
    click(m().butEn_pjäs);
    EXPECT_EQ(Spelarna(1).I_boet, 0);
    EXPECT_EQ((std::array<int, 4>{pos(1, 1), pos(1, 2), pos(1, 3), pos(1, 4)}), (std::array<int, 4>{5, 6, 7, 55}));
    EXPECT_EQ(Drag_klart, 0);
    EXPECT_FALSE(sys.ended);
    EXPECT_TRUE(sys.sleeps.empty());
    EXPECT_EQ(count("s2.wav"), 0);
}

// ---- Clicks that move nothing.

TEST_F(MovesTest, ClicksOnAnotherPlayersPieceOrANestPieceMoveNothing) {
    setPieces(1, {55, 20, 0, 0});
    setPieces(2, {55, 55, 55, 0});
    roll(3);
    const QString rolled = message();

    clickPiece(2, 4);  // another player's: the click sound and the current player's count
    EXPECT_EQ(sys.soundNames(), std::vector<std::string>{"s1.wav"});
    EXPECT_EQ(sys.beeps, 0);
    EXPECT_EQ(m().labPjäser_klara.Caption(), "Antal pjäser klara: 1");
    EXPECT_EQ(message(), rolled);

    clickPiece(1, 3);  // own, in the nest: a beep
    EXPECT_EQ(sys.beeps, 1);
    EXPECT_EQ(pos(1, 3), 0);
    EXPECT_EQ(pieceAt(1, 3), slot(1, 3));
    EXPECT_EQ(message(), rolled);
    EXPECT_EQ(Drag_klart, 0);
    EXPECT_TRUE(sys.sleeps.empty());

    clickPiece(1, 2);  // the move is still there to be made
    EXPECT_EQ(pos(1, 2), 23);
}

// ---- No positions file: every square at (0, 0).

namespace {
class ZeroTableTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        start(2, false);  // no pzn.dat in the run directory
    }
};
}  // namespace

TEST_F(ZeroTableTest, OnlyAPieceOnTheBoardIsSentHomeSoTheNestCountsStayTrue) {
    ASSERT_EQ(place(1, 1), QPoint(0, 0));
    setPieces(2, {5, 0, 0, 0});
    roll(1);
    click(m().butEn_pjäs);  // piece 4 to square 1, at (0, 0) like every nest
    EXPECT_EQ(pos(1, 4), 1);
    // The one piece of player 2 on the board went home; no nest piece was counted twice.
    EXPECT_EQ(pos(2, 1), 0);
    EXPECT_EQ(pieceAt(2, 1), slot(2, 1));
    EXPECT_EQ(Spelarna(2).I_boet, 4);
    EXPECT_EQ(Spelarna(3).I_boet, 4);
    EXPECT_EQ(Spelarna(4).I_boet, 4);
    EXPECT_EQ(Spelarna(1).I_boet, 3);
    for (int p = 2; p <= 4; ++p)
        for (int k = 2; k <= 4; ++k) EXPECT_EQ(pos(p, k), 0);
}
