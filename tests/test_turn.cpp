// The turn cycle: what a roll allows, the end of a move, the extra roll after a 6 and the
// hand-over to the next player.
#include "board_fixture.h"

#include <array>
#include <ostream>
#include <string>
#include <vector>

using namespace Module1;
using namespace testing_support;

namespace {

// Expected for a 1 as well as a 6 when the nest is empty, as the rows SixNoneInNest and
// OneNoneInNest show. The texts are compared character for character, the trailing space included.
const QString kNoNest = QStringLiteral(
    "Du kan inte flytta någon pjäs från boet för du har inga där. Flytta istället en pjäs på spelplanen genom att "
    "klicka på den. ");
const QString kOneOrTwo = QStringLiteral(
    "Du slog 6, du har nu möjlighet att välja mellan att flytta ut 1 eller 2 pjäser på spelplanen. Du kan också "
    "flytta en pjäs som redan står på spelplanen genom att klicka på den.");
const QString kOnlyOne = QStringLiteral(
    "Du slog 6, men hara bara en pjäs i boet. Du kan flytta ut den eller flytta någon annan pjäs 6 steg.");
const QString kOneOut = QStringLiteral(
    "Du slog 1, du kan nu antingen flytta ut en spelare från boet. Eller flytta en spelare som redan står på "
    "spelplanen.");
// The roll replaces %1, so allInNest(3) starts with "Du slog 3."
QString allInNest(int r) {
    return QStringLiteral(
               "Du slog %1. Du kan inte flytta någon pjäs för alla står i boet. För att flytta ut någon "
               "på spelplanen måste du slå 1 eller 6.")
        .arg(r);
}
QString noneOnBoard(int r) {
    return QStringLiteral("Du slog %1. Du kan inte flytta någon pjäs. Det är bara att låta nästa spelare fortsätta.")
        .arg(r);
}
QString clickAPiece(int r) {
    return QStringLiteral(
               "Du slog %1. Det enda du kan göra nu är att flytta en av de pjäser du har på spelplanen "
               "genom att klicka på den.")
        .arg(r);
}

// One row of the table: the position before the roll and what the window must show after it.
struct AfterRoll {
    const char* name;
    int player;
    int roll;
    std::array<int, 4> squares;  // 0 nest, 55 finished
    QString message;
    bool one, two, next;  // which buttons show
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// AfterRoll. It makes a failing row print its name instead of its raw bytes.
void PrintTo(const AfterRoll& c, std::ostream* os) { *os << c.name; }

class AfterRollTest : public BoardTest, public ::testing::WithParamInterface<AfterRoll> {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // Four players take part because the rows give the turn to players 1 to 4.
        start(4);
    }
};

}  // namespace

TEST_P(AfterRollTest, MessageButtonsAndTurnState) {
    const AfterRoll& c = GetParam();
    // Turn and squares are set before the roll, since the decision is taken for the player in turn
    // from where that player's pieces stand.
    turnOf(c.player);
    setPieces(c.player, c.squares);
    roll(c.roll);

    EXPECT_EQ(message(), c.message);
    EXPECT_EQ(m().butEn_pjäs.Visible(), c.one);
    EXPECT_EQ(m().butTvå_pjäser.Visible(), c.two);
    EXPECT_EQ(m().butNästa.Visible(), c.next);
    // The die is locked after the roll in both kinds of case, whether a move is awaited or the
    // turn is already over.
    EXPECT_FALSE(m().Tärning.Enabled());
    EXPECT_EQ(Tur, c.player);
    if (c.next) {
        // The move ended at once: waiting for "Nästa spelare", which has the focus.
        EXPECT_NE(Drag_klart, 0);
        // The window's focusWidget() names the child that holds the focus within it even when the
        // window itself is not active, so the check does not depend on window activation.
        EXPECT_EQ(m().butNästa.widget()->window()->focusWidget(), m().butNästa.widget());
    } else {
        EXPECT_EQ(Drag_klart, 0);
    }
    EXPECT_TRUE(sys.sounds.empty());  // the decision itself plays nothing
}

// A piece on 55 counts neither as in the nest nor as movable. With {55, 0, 55, 55} a 5 therefore
// leaves nothing to move and shows the next button, while {0, 55, 0, 30} and a 2 still leave the
// piece on 30 to click.
INSTANTIATE_TEST_SUITE_P(
    EightCases, AfterRollTest,
    ::testing::Values(
        AfterRoll{"SixAllInNest", 1, 6, {0, 0, 0, 0}, kOneOrTwo, true, true, false},
        AfterRoll{"SixTwoInNest", 3, 6, {0, 12, 0, 55}, kOneOrTwo, true, true, false},
        AfterRoll{"SixOneInNest", 2, 6, {5, 0, 55, 55}, kOnlyOne, true, false, false},
        AfterRoll{"SixNoneInNest", 1, 6, {3, 55, 44, 20}, kNoNest, false, false, false},
        AfterRoll{"OneAllInNest", 4, 1, {0, 0, 0, 0}, kOneOut, true, false, false},
        AfterRoll{"OneNoneInNest", 2, 1, {41, 7, 7, 55}, kNoNest, false, false, false},
        AfterRoll{"ThreeAllInNest", 1, 3, {0, 0, 0, 0}, allInNest(3), false, false, true},
        AfterRoll{"FiveNothingOnBoard", 2, 5, {55, 0, 55, 55}, noneOnBoard(5), false, false, true},
        AfterRoll{"TwoNestAndFinishedAndOnePieceOut", 3, 2, {0, 55, 0, 30}, clickAPiece(2), false, false, false},
        AfterRoll{"FourAllOnBoard", 4, 4, {1, 2, 3, 4}, clickAPiece(4), false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// The number of players in the game, the player whose turn ends and the one who must follow.
struct HandOver {
    int players, from, to;
};

class HandOverTest : public BoardTest, public ::testing::WithParamInterface<HandOver> {};

}  // namespace

TEST_P(HandOverTest, NextPlayerWrapsAfterTheNumberOfPlayersAndPreparesTheRoll) {
    const HandOver& c = GetParam();
    start(c.players);
    // Set before the hand-over because the caption "Kompis tur!" is built from this name.
    Spelarna(c.to).Spelarnamn = QStringLiteral("Kompis");
    setPieces(c.to, {55, 55, 0, 17});  // two finished, shown as the new player's count
    turnOf(c.from);
    // The queued pairs of place and face are identical, so whichever pair the roll uses last, the
    // die ends at 1300 showing 3.
    for (int i = 0; i < 6; ++i) {
        sys.draws.push_back(placeDraw(1300));
        sys.draws.push_back(faceDraw(3));
    }
    click(m().Tärning);  // 3 with all in the nest: the move is over at once
    // An assertion that stops the test, because the rest depends on clicking this button.
    ASSERT_TRUE(m().butNästa.Visible());
    const forms::Picture face = m().Tärning.Picture();
    // Drops what the roll recorded, so that the sound list below holds the hand-over's own sound
    // and nothing else.
    sys.clearRecords();

    click(m().butNästa);
    EXPECT_EQ(Tur, c.to);
    EXPECT_EQ(sys.soundNames(), std::vector<std::string>{"s1.wav"});
    EXPECT_TRUE(m().Tärning.Enabled());
    EXPECT_FALSE(m().butNästa.Visible());
    EXPECT_FALSE(m().butEn_pjäs.Visible());
    EXPECT_FALSE(m().butTvå_pjäser.Visible());
    EXPECT_EQ(message(), "Slå genom att klicka på tärningen.");
    EXPECT_EQ(m().labVisa_tur.Caption(), "Kompis tur!");
    EXPECT_EQ(m().labPjäser_klara.Caption(), "Antal pjäser klara: 2");
    // The marker's corners in player order, clockwise from the upper left; player 3, for example,
    // has the lower right at (244, 246).
    const QPoint corners[4] = {{6, 8}, {244, 8}, {244, 246}, {6, 246}};
    EXPECT_EQ(at(m().shpHålbak), corners[c.to - 1]);
    // The die keeps the last roll where it landed until the new player rolls.
    EXPECT_EQ(m().Tärning.Tag(), "3");
    EXPECT_EQ(m().Tärning.Picture(), face);
    EXPECT_EQ(m().Tärning.Left(), 1300);
    // Nonzero means that no move is awaited. It stays so through the hand-over, until a roll gives
    // the new player something to move.
    EXPECT_NE(Drag_klart, 0);

    // Before the new player rolls a click on one of its pieces moves nothing.
    clickPiece(c.to, 4);
    EXPECT_EQ(pos(c.to, 4), 17);
    EXPECT_EQ(pieceAt(c.to, 4), place(c.to, 17));
    EXPECT_EQ(message(), "Slå genom att klicka på tärningen.");
}

// The steps 1 to 2, 2 to 3 and 3 to 4 go straight on; 2 to 1, 3 to 1 and 4 to 1 wrap at the number
// of players. With three players, 3 must go to 1 and not to the unused 4.
INSTANTIATE_TEST_SUITE_P(Wrap, HandOverTest,
                         ::testing::Values(HandOver{2, 1, 2}, HandOver{2, 2, 1}, HandOver{3, 2, 3}, HandOver{3, 3, 1},
                                           HandOver{4, 3, 4}, HandOver{4, 4, 1}),
                         [](const auto& info) {
                             // GoogleTest needs a unique name of letters, digits and underscores
                             // for each row; the first becomes "2Players1To2".
                             return std::to_string(info.param.players) + "Players" + std::to_string(info.param.from) +
                                    "To" + std::to_string(info.param.to);
                         });

namespace {
class TurnTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        start();
    }
    // Counts rolls by their sound, s3.wav, adding 1 for each match. Clearing the records in the
    // middle of a test would restart the count.
    int rolls() {
        int n = 0;
        for (const auto& s : sys.soundNames()) n += s == "s3.wav";
        return n;
    }
};
}  // namespace

TEST_F(TurnTest, TheDieTakesNoClickUntilTheMoveHandsItBack) {
    scriptRoll(6);
    click(m().Tärning);
    ASSERT_TRUE(m().butEn_pjäs.Visible());
    // If this click got through, a second roll sound would be recorded and the count below would
    // be 2.
    click(m().Tärning);  // waiting for the move: the die is disabled
    EXPECT_EQ(rolls(), 1);
    EXPECT_EQ(m().Tärning.Tag(), "6");
}

// Piece 1 goes from 10 to 16, 22 and 28 on three sixes, and a 2 then takes it to 30 and ends the
// chain: four rolls in one turn.
TEST_F(TurnTest, EachSixUsedByAPieceGivesAnotherRollWithoutLimit) {
    setPieces(1, {10, 0, 0, 0});
    for (int i = 0; i < 3; ++i) {
        // Adds the round to any failure message, as the same checks run three times.
        SCOPED_TRACE(i);
        scriptRoll(6);
        click(m().Tärning);
        clickPiece(1, 1);
        EXPECT_EQ(message(), "Eftersom du slog 6 får du slå igen!");
        EXPECT_TRUE(m().Tärning.Enabled());
        EXPECT_FALSE(m().butNästa.Visible());
        EXPECT_FALSE(m().butEn_pjäs.Visible());
        EXPECT_FALSE(m().butTvå_pjäser.Visible());
        EXPECT_NE(Drag_klart, 0);
        // Waiting for the roll: a second click on the piece moves nothing.
        clickPiece(1, 1);
        EXPECT_EQ(pos(1, 1), 10 + 6 * (i + 1));
    }
    scriptRoll(2);
    click(m().Tärning);
    clickPiece(1, 1);
    EXPECT_EQ(pos(1, 1), 30);
    EXPECT_EQ(rolls(), 4);
    // The turn is over but stays with player 1 until the next button is clicked.
    EXPECT_EQ(Tur, 1);
    EXPECT_TRUE(m().butNästa.Visible());
    EXPECT_FALSE(m().Tärning.Enabled());
}
