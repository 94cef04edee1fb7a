// Clicks made while the die rolls or a piece walks are handled after the handler, and only
// by the controls that were there when it began.
#include "board_fixture.h"

#include <string>
#include <vector>

using namespace Module1;
using namespace testing_support;

namespace {

const QString kCapture = QStringLiteral("Du knuffade just hem en annans spelare!");

class LateClickTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        start();
    }
    // At the first pause of the handler that runs next, a click on `c` is made.
    void clickDuringFirstPause(forms::Control& c) {
        sys.onSleep = [this, &c](unsigned) {
            if (sys.sleeps.size() == 1) clickMadeNow(c);
        };
    }
};

struct MoveOut {
    int roll;
    bool two;
};

class LateMoveOutClick : public LateClickTest, public ::testing::WithParamInterface<MoveOut> {};

}  // namespace

TEST_P(LateMoveOutClick, ASecondClickDuringTheWalkLeavesNextPlayerShowingAndTheCaptureMessage) {
    const MoveOut c = GetParam();
    // A piece of player 2 on player 1's start square, to be sent home.
    int shared = 0;
    for (int n = 1; n <= 40; ++n)
        if (place(2, n) == place(1, 1)) shared = n;
    ASSERT_NE(shared, 0);
    setPieces(2, {shared, 0, 0, 0});
    roll(c.roll);
    forms::Label& button = c.two ? m().butTvå_pjäser : m().butEn_pjäs;
    ASSERT_TRUE(button.Visible());
    clickDuringFirstPause(button);
    click(button);
    settle();
    EXPECT_TRUE(m().butNästa.Visible());
    EXPECT_EQ(Tur, 1);
    EXPECT_EQ(message(), kCapture);
    EXPECT_EQ(count("s1.wav"), 1);  // the second click met the side panel, which has no handler
    EXPECT_EQ(pos(1, 4), c.two ? 1 : c.roll);
    EXPECT_EQ(pos(1, 3), c.two ? 1 : 0);
    EXPECT_EQ(pos(2, 1), 0);
    EXPECT_EQ(Spelarna(1).I_boet, c.two ? 2 : 3);
}

INSTANTIATE_TEST_SUITE_P(Rolls, LateMoveOutClick, ::testing::Values(MoveOut{1, false}, MoveOut{6, true}),
                         [](const auto& info) {
                             return info.param.two ? std::string("TwoAfterASix") : std::string("OneAfterAOne");
                         });

TEST_F(LateClickTest, AfterASixTheDieClickedDuringTheWalkStaysStillAndRollsWhenClickedAfterIt) {
    roll(6);
    clickDuringFirstPause(m().Tärning);  // disabled when the walk began
    click(m().butEn_pjäs);
    settle();
    EXPECT_TRUE(m().Tärning.Enabled());
    EXPECT_EQ(message(), "Eftersom du slog 6 får du slå igen!");
    EXPECT_EQ(count("s3.wav"), 0);
    EXPECT_EQ(pos(1, 4), 6);
    sys.onSleep = nullptr;
    roll(2);
    EXPECT_EQ(Tur, 1);
}

TEST_F(LateClickTest, ClicksOnTheDieDuringItsRollMakeOneRoll) {
    sys.onSleep = [this](unsigned) { clickMadeNow(m().Tärning); };
    scriptRoll(3);
    click(m().Tärning);
    settle();
    EXPECT_EQ(sys.sleeps.size(), 6u);
    EXPECT_EQ(count("s3.wav"), 1);
    EXPECT_FALSE(m().Tärning.Enabled());
    EXPECT_EQ(m().Tärning.Tag(), "3");
}

TEST_F(LateClickTest, AClickOnTheWalkingPieceWhereItStoodInAPauseMovesItOnce) {
    setPieces(1, {5, 0, 0, 0});
    roll(3);
    clickDuringFirstPause(m().Pjäs(picture(1, 1)));
    clickPiece(1, 1);
    settle();
    EXPECT_EQ(pos(1, 1), 8);
    // The piece has walked on from where it was clicked: the click met the board.
    EXPECT_EQ(sys.soundNames(), (std::vector<std::string>{"s1.wav", "s2.wav", "s2.wav", "s2.wav"}));
    EXPECT_TRUE(m().butNästa.Visible());
    EXPECT_EQ(Tur, 1);
}

TEST_F(LateClickTest, AClickOnTheLandingSquareDuringTheWalkIsNotTheArrivingPiecesClick) {
    // Taken by the piece that lands on 8, the click would find it blocked by the one on 10.
    setPieces(1, {2, 10, 0, 0});
    roll(6);
    sys.onSleep = [this](unsigned) {
        if (sys.sleeps.size() == 1) clickMadeNow(m().Picture1.widget(), place(1, 8) + QPoint(13, 13));
    };
    clickPiece(1, 1);
    settle();
    EXPECT_EQ(pos(1, 1), 8);
    EXPECT_EQ(message(), "Eftersom du slog 6 får du slå igen!");
    EXPECT_EQ(count("s1.wav"), 1);
}
