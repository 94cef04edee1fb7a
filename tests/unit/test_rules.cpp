// The rules on their own: plain values in, decisions out, no window and no application.
#include "rules/rules.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace Module1;
using namespace rules;

namespace {

// The counts are stored as given and not worked out from the squares, so a test can make the two
// disagree and see which of them a rule reads. Pos counts pieces from 1, the array from 0.
Spelardata player(std::array<int, 4> squares, int iBoet, int klara) {
    Spelardata s;
    for (int k = 1; k <= 4; ++k) s.Pos(k) = squares[k - 1];
    s.I_boet = iBoet;
    s.Klara = klara;
    return s;
}

// Serves each case struct with a name member. The names become part of the test names, so they
// must be unique within a table and hold no spaces.
template <class T>
std::string nameOf(const ::testing::TestParamInfo<T>& info) {
    return info.param.name;
}

// ---- What a roll allows.

struct RollCase {
    const char* name;
    int slag, iBoet, klara;
    Fall fall;
};
class RollTest : public ::testing::TestWithParam<RollCase> {};

// The squares are 0 in each row whatever the counts say, so a row such as a 6 with an empty nest
// passes only if the rule goes by the counts.
TEST_P(RollTest, TheCaseFollowsTheRollAndTheCounts) {
    const RollCase& c = GetParam();
    EXPECT_EQ(Fall_efter_slag(player({0, 0, 0, 0}, c.iBoet, c.klara), c.slag), c.fall);
}

// The pieces on the board are four less those in the nest and those finished. A 4 with 2 and 1
// leaves one to move; a 5 with 1 and 3 leaves none. A 3 with four in the nest also leaves none on
// the board, but must give the more specific Alla_i_boet.
INSTANTIATE_TEST_SUITE_P(Cases, RollTest,
                         ::testing::Values(RollCase{"SixWithFourInTheNest", 6, 4, 0, Fall::Sexa_en_eller_två},
                                           RollCase{"SixWithTwoInTheNest", 6, 2, 1, Fall::Sexa_en_eller_två},
                                           RollCase{"SixWithOneInTheNest", 6, 1, 0, Fall::Sexa_en_i_boet},
                                           RollCase{"SixWithTheNestEmpty", 6, 0, 2, Fall::Inga_i_boet},
                                           RollCase{"OneWithFourInTheNest", 1, 4, 0, Fall::Etta_en_ut},
                                           RollCase{"OneWithOneInTheNest", 1, 1, 3, Fall::Etta_en_ut},
                                           RollCase{"OneWithTheNestEmpty", 1, 0, 0, Fall::Inga_i_boet},
                                           RollCase{"ThreeWithAllInTheNest", 3, 4, 0, Fall::Alla_i_boet},
                                           RollCase{"FiveWithNoneOnTheBoard", 5, 1, 3, Fall::Inget_att_flytta},
                                           RollCase{"TwoWithAllFinished", 2, 0, 4, Fall::Inget_att_flytta},
                                           RollCase{"FourWithOneOnTheBoard", 4, 2, 1, Fall::Flytta_på_planen},
                                           RollCase{"ThreeWithAllOnTheBoard", 3, 0, 0, Fall::Flytta_på_planen}),
                         nameOf<RollCase>);

TEST(RollTest, ACountBeyondAByteIsAnOverflowOnlyWhereItIsCounted) {
    // 255 + 1 is 256, one more than a byte holds. A 6 is decided by the nest count alone and never
    // needs the sum; a 3 does and must raise the overflow.
    const Spelardata s = player({0, 0, 0, 0}, 255, 1);
    EXPECT_EQ(Fall_efter_slag(s, 6), Fall::Sexa_en_eller_två);
    try {
        Fall_efter_slag(s, 3);
        // Reached if nothing was thrown; without it a missing overflow would pass unnoticed.
        FAIL() << "no overflow";
    } catch (const forms::RuntimeError& e) {
        EXPECT_EQ(e.Number, forms::errOverflow);
    }
}

// ---- Blocking.

struct BlockCase {
    const char* name;
    std::array<int, 4> squares;
    int piece, slag;
    bool blocked;
};
class BlockTest : public ::testing::TestWithParam<BlockCase> {};

// Both counts are passed as 0, so the answer has to come from the squares.
TEST_P(BlockTest, OnlyOwnPiecesOnTheSquaresPassedOverBlock) {
    const BlockCase& c = GetParam();
    EXPECT_EQ(Pjäs_står_i_vägen(player(c.squares, 0, 0), c.piece, c.slag), c.blocked);
}

// From 10 a roll of 4 passes 11, 12 and 13 and lands on 14: an own piece on 11 or 13 blocks, one
// on 14 does not. A roll of 1 passes nothing. A nest piece counts from 0, so a 6 passes 1 to 5 and
// meets the piece on 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlockTest,
    ::testing::Values(BlockCase{"OwnPieceOnTheNextSquare", {10, 11, 0, 0}, 1, 4, true},
                      BlockCase{"OwnPieceJustBeforeLanding", {10, 13, 0, 0}, 1, 4, true},
                      BlockCase{"OwnPieceOnTheLandingSquare", {10, 14, 0, 0}, 1, 4, false},
                      BlockCase{"OneStepOntoAnOwnPiece", {10, 11, 0, 0}, 1, 1, false},
                      BlockCase{"OwnPieceBehind", {10, 9, 0, 0}, 1, 6, false},
                      BlockCase{"AnyPieceOfFourCanBlock", {20, 0, 0, 22}, 1, 3, true},
                      BlockCase{"TheLaterPieceIsBlockedByTheEarlier", {22, 0, 0, 20}, 4, 3, true},
                      BlockCase{"PiecesInTheNestBlockNothingOnTheBoard", {5, 0, 0, 0}, 1, 6, false},
                      BlockCase{"ANestPieceIsBlockedByOneOnTheFirstSquares", {0, 2, 0, 0}, 1, 6, true},
                      BlockCase{"OverOwnPieceBeforeTheGoal", {42, 44, 0, 0}, 1, 5, true},
                      BlockCase{"ARollOfZeroPassesNothing", {10, 11, 0, 0}, 1, 0, false}),
    nameOf<BlockCase>);

// ---- Where a move ends.

struct EndCase {
    const char* name;
    int från, slag;
    Drag::Slut slut;
    // Steps towards the goal, then steps back from it; the second is 0 unless the piece bounces.
    int fram, bakåt;
};
class EndTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndTest, ExactlyOutShortOfItOrBouncedBack) {
    const EndCase& c = GetParam();
    const Drag d = Dragets_slut(c.från, c.slag);
    EXPECT_EQ(d.slut, c.slut);
    EXPECT_EQ(d.fram, c.fram);
    EXPECT_EQ(d.bakåt, c.bakåt);
    // A bounce walks to the goal and back by what is left of the roll.
    EXPECT_EQ(d.fram + d.bakåt, c.slag);
}

// The goal is square 45. From 38 a 6 reaches 44, from 39 it lands exactly. From 40 it takes 5
// steps to the goal and 1 back, ending on 44; from 44 it takes 1 forward and 5 back, ending on 40.
INSTANTIATE_TEST_SUITE_P(Cases, EndTest,
                         ::testing::Values(EndCase{"OnTheRing", 10, 4, Drag::Fram, 4, 0},
                                           EndCase{"OneShortOfTheGoal", 38, 6, Drag::Fram, 6, 0},
                                           EndCase{"ExactlyOut", 39, 6, Drag::Ut, 6, 0},
                                           EndCase{"OutFromTheLastSquare", 44, 1, Drag::Ut, 1, 0},
                                           EndCase{"OneBeyond", 40, 6, Drag::Studs, 5, 1},
                                           EndCase{"SixFromTheLastSquare", 44, 6, Drag::Studs, 1, 5}),
                         nameOf<EndCase>);

// ---- The nest.

struct NestCase {
    const char* name;
    std::array<int, 4> squares;
    int count, last;
};
class NestTest : public ::testing::TestWithParam<NestCase> {};

TEST_P(NestTest, CountedAndTheLastFoundByTheSquares) {
    const NestCase& c = GetParam();
    // The count is the squares', whatever the recorded count says.
    const Spelardata s = player(c.squares, 4, 0);
    EXPECT_EQ(I_boet_nu(s), c.count);
    // The highest-numbered piece on square 0, or 0 when the nest is empty. In {0, 0, 0, 7} that is
    // piece 3.
    EXPECT_EQ(Sista_i_boet(s), c.last);
}

INSTANTIATE_TEST_SUITE_P(Cases, NestTest,
                         ::testing::Values(NestCase{"AllInTheNest", {0, 0, 0, 0}, 4, 4},
                                           NestCase{"TheLastOut", {0, 0, 0, 7}, 3, 3},
                                           NestCase{"OnlyTheFirstIn", {0, 7, 55, 12}, 1, 1},
                                           NestCase{"NoneIn", {1, 44, 55, 12}, 0, 0}),
                         nameOf<NestCase>);

// ---- Landings and stacks, on a small board: player p's square n lies on player 1's ring
// ten squares further on, each player has its own last four squares, and all share the goal.

class BoardRules : public ::testing::Test {
protected:
    void SetUp() override {
        for (int p = 1; p <= 4; ++p)
            for (int n = 1; n <= 45; ++n) {
                // Player 2's square 5 becomes (4 + 10) % 40 + 1 = 15, and player 3's 35 becomes
                // (34 + 20) % 40 + 1 = 15. The last four squares get 45 to 48 for player 1 and up
                // to 57 to 60 for player 4, so they meet neither each other nor the ring's 1 to
                // 40. The goal is 100 for everyone.
                const int ring = n <= 40 ? (n - 1 + 10 * (p - 1)) % 40 + 1 : n == 45 ? 100 : 40 + 4 * p + (n - 40);
                st.Positioner(p, 1, n) = 10 * ring;
                st.Positioner(p, 2, n) = ring;
            }
    }
    // Changes a player's squares and leaves the recorded counts alone.
    void put(int p, std::array<int, 4> squares) {
        for (int k = 1; k <= 4; ++k) st.Spelarna(p).Pos(k) = squares[k - 1];
    }
    // Asks about all sixteen pieces, the mover's own included, and lists the hits by player and
    // then by piece; the expected lists must follow that order.
    std::vector<std::pair<int, int>> sentHome(int tur, int VPjäs) {
        std::vector<std::pair<int, int>> out;
        for (int p = 1; p <= 4; ++p)
            for (int k = 1; k <= 4; ++k)
                if (Knuffas_hem(st, tur, VPjäs, p, k)) out.push_back({p, k});
        return out;
    }
    // Keeps the order in which Plus_som_visas returns the pieces, so the comparisons below fix
    // that order too.
    std::vector<std::pair<int, int>> markers() {
        std::vector<std::pair<int, int>> out;
        for (const Pjäsref& r : Plus_som_visas(st)) out.push_back({r.spelare, r.pjäs});
        return out;
    }
    Module1State st;
};

using Pairs = std::vector<std::pair<int, int>>;

TEST_F(BoardRules, ALandingSendsHomeEveryOtherPlayersPieceOnThatSquare) {
    put(1, {15, 0, 0, 0});
    put(2, {5, 5, 6, 0});   // player 2's square 5 is player 1's 15
    put(3, {35, 0, 0, 0});  // and player 3's 35 too
    // This lies at place 60 on the test board, away from 15, so player 4 loses nothing.
    put(4, {44, 0, 0, 0});
    EXPECT_EQ(sentHome(1, 1), (Pairs{{2, 1}, {2, 2}, {3, 1}}));
    // The mover's own pieces on the square stay: they make a stack.
    put(1, {15, 15, 0, 0});
    EXPECT_EQ(sentHome(1, 2), (Pairs{{2, 1}, {2, 2}, {3, 1}}));
}

TEST_F(BoardRules, OnlyPiecesOnTheBoardCanBeSentHome) {
    // An all-zero table, as with no positions file: every square, nest and the finished
    // lie at (0, 0), so only the squares' numbers tell them apart.
    st = Module1State{};
    put(1, {0, 0, 0, 0});
    put(2, {0, 0, 55, 3});
    put(3, {1, 0, 0, 45});
    // Squares 3, 1 and 45 count as on the board, while 0 and 55 do not, although all of them share
    // the mover's place.
    EXPECT_EQ(sentHome(1, 1), (Pairs{{2, 4}, {3, 1}, {3, 4}}));
}

TEST_F(BoardRules, TheLastSquaresAreEachPlayersOwnAndTheGoalIsShared) {
    put(1, {41, 0, 0, 0});
    put(2, {41, 0, 0, 0});
    // Square 41 is place 45 for player 1 but 49 for player 2, so the equal numbers do not meet.
    EXPECT_TRUE(sentHome(1, 1).empty());
    put(1, {45, 0, 0, 0});
    put(2, {45, 0, 0, 0});
    EXPECT_EQ(sentHome(1, 1), (Pairs{{2, 1}}));
}

TEST_F(BoardRules, EveryPieceButTheLowestNumberedOfASquareShowsAMarker) {
    put(1, {12, 12, 12, 0});   // a stack of three
    put(2, {0, 0, 0, 0});      // the nest makes no stack
    put(3, {55, 55, 20, 20});  // the finished make none; 3 and 4 do
    put(4, {7, 2, 7, 2});      // two stacks
    // The stack on 12 marks pieces 2 and 3 but not 1. Player 4's pieces 1 and 3 share 7, and 2 and
    // 4 share 2, so 3 and 4 get the markers.
    EXPECT_EQ(markers(), (Pairs{{1, 2}, {1, 3}, {3, 4}, {4, 3}, {4, 4}}));
    // Pieces of different players on one place are no stack.
    put(1, {5, 0, 0, 0});
    // (34 + 10) % 40 + 1 = 5, the same place as player 1's piece.
    put(2, {35, 0, 0, 0});
    put(3, {0, 0, 0, 0});
    put(4, {0, 0, 0, 0});
    EXPECT_TRUE(markers().empty());
}

// ---- The picture numbers.

TEST(PictureNumbers, OwnerAndPieceOfAPictureIndex) {
    // Pictures run from 0 in groups of four per player: 11 is 4 * 2 + 3, so player 3's piece 4.
    // Indexes outside 0 to 15 give 0 for both owner and piece.
    const struct {
        int index, owner, piece;
    } cases[] = {{0, 1, 1},  {3, 1, 4},  {4, 2, 1},  {5, 2, 2}, {11, 3, 4},
                 {12, 4, 1}, {15, 4, 4}, {16, 0, 0}, {-1, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(Vilken_pjäs(c.index), c.owner) << c.index;
        EXPECT_EQ(Pjäsen(c.index), c.piece) << c.index;
    }
}

TEST(PictureNumbers, EachPieceHasOnePictureAndItsOwnNestSlot) {
    for (int p = 1; p <= 4; ++p)
        for (int k = 1; k <= 4; ++k) {
            // Going to the index and back must return the same player and piece, which also proves
            // that no two pieces share a picture. The slot offset depends on the piece alone:
            // piece 4 sits at (42, 42) for each player.
            const int i = Bildindex(p, k);
            EXPECT_EQ(Vilken_pjäs(i), p);
            EXPECT_EQ(Pjäsen(i), k);
            // The nest's two by two slots, 42 pixels apart, pieces 1 and 2 above 3 and 4.
            EXPECT_EQ(Boplats_x(i), 42 * ((k - 1) % 2));
            EXPECT_EQ(Boplats_y(i), 42 * ((k - 1) / 2));
        }
    // The die's pictures are numbered from 0, one below the roll; both ends of the range are
    // checked.
    EXPECT_EQ(Tärningsbild(1), 0);
    EXPECT_EQ(Tärningsbild(6), 5);
}

}  // namespace
