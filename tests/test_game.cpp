// Whole games played by clicks on the real windows: random legal choices from a seeded
// generator, the die on the double's own draws, to the results window and on into the
// next game, with the board checked against the rules after every click.
#include "random_game.h"

#include <random>
#include <string>

using namespace Module1;
using namespace testing_support;

namespace {

const QString kPrompt = QStringLiteral("Slå genom att klicka på tärningen.");

class GameTest : public RandomGameTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        RandomGameTest::SetUp();
        startGame(GetParam());
    }

    std::mt19937 rng{20240611u + static_cast<unsigned>(GetParam())};
    int wins = 0;

    void checkBoard(const std::string& after) {
        EXPECT_EQ(boardFault(), "") << "after " << after << " (click " << clicks << ")";
    }

    void checkNewGame() {
        SCOPED_TRACE("new game");
        MFrmWindow& w = m();
        EXPECT_FALSE(Grattis.instance().IsLoaded());
        EXPECT_TRUE(w.Visible());
        EXPECT_EQ(Tur, 1);
        EXPECT_EQ(Drag_klart, 0);
        for (int p = 1; p <= 4; ++p)
            for (int k = 1; k <= 4; ++k) {
                EXPECT_EQ(pos(p, k), 0);
                EXPECT_EQ(pieceAt(p, k), slot(p, k));
                EXPECT_TRUE(w.Pjäs(picture(p, k)).Visible());
                EXPECT_FALSE(w.Plus(picture(p, k)).Visible());
            }
        EXPECT_TRUE(w.Tärning.Enabled());
        EXPECT_FALSE(w.butNästa.Visible());
        EXPECT_FALSE(w.butEn_pjäs.Visible());
        EXPECT_FALSE(w.butTvå_pjäser.Visible());
        EXPECT_EQ(message(), kPrompt);
        EXPECT_EQ(w.labPjäser_klara.Caption(), "Antal pjäser klara: 0");
        checkBoard("new game");
    }

    // Plays the game on the board until a player wins; `atEnd` runs inside the results
    // window's modal wait and must close it.
    void playToEnd(const std::function<void()>& atEnd) {
        Play play;
        play.pick = [this](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
        play.checked = [this](const std::string& what) {
            checkBoard(what);
            return !HasFatalFailure();
        };
        play.atWin = [this, &atEnd](int mover) {
            ++wins;
            SCOPED_TRACE("results window");
            EXPECT_TRUE(Grattis->IsModal());
            EXPECT_EQ(Tur, mover);
            EXPECT_EQ(Spelarna(Tur).Klara, 4);
            EXPECT_EQ(Grattis->lbResultat(Tur - 1).Caption(), "4");
            for (int p = 1; p <= 4; ++p)
                EXPECT_EQ(Grattis->lbNamn(p - 1).Caption(), p <= Antal_spelare ? Spelarna(p).Spelarnamn : QString());
            checkBoard("win");
            atEnd();
        };
        play.maxClicks = 200000;
        ASSERT_EQ(playToWin(play), "");
    }
};

}  // namespace

TEST_P(GameTest, PlaysToTheResultsWindowAndOnThroughBothNewGames) {
    playToEnd([] { click(Grattis->butNytt_snabbt); });
    ASSERT_EQ(wins, 1);
    checkNewGame();

    playToEnd([] {
        // The new-game window opens above the results window; "Starta" from inside its wait.
        later([] {
            ASSERT_TRUE(Startfrm->IsModal());
            click(Startfrm->Starta);
        });
        click(Grattis->butNytt_spel);
    });
    ASSERT_EQ(wins, 2);
    checkNewGame();
    EXPECT_FALSE(Startfrm->Visible());
    EXPECT_EQ(Antal_spelare, GetParam());

    // And the next game goes on from there.
    click(m().Tärning);
    checkBoard("first roll of the third game");
    EXPECT_FALSE(sys.ended);
    EXPECT_TRUE(sys.fatals.empty());
    RecordProperty("clicks", clicks);
}

INSTANTIATE_TEST_SUITE_P(Players, GameTest, ::testing::Values(2, 3, 4),
                         [](const auto& info) { return std::to_string(info.param) + "Players"; });
