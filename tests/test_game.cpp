// Whole games played by clicks on the real windows: random legal choices from a seeded
// generator, the die on the double's own draws, to the results window and on into the
// next game, with the board checked against the rules after every click.
#include "board_fixture.h"

#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace Module1;
using namespace testing_support;

namespace {

const QString kPrompt = QStringLiteral("Slå genom att klicka på tärningen.");

class GameTest : public BoardTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        start(GetParam());
        // Before the first board reset the nest pieces stand where the layout put them.
        for (int i = 0; i <= 15; ++i) laidOut[i] = at(m().Pjäs(i));
    }

    std::mt19937 rng{20240611u + static_cast<unsigned>(GetParam())};
    std::array<QPoint, 16> laidOut;
    int clicks = 0;
    int wins = 0;

    // Every player's count, every picture on its square's place or in its nest, exactly the
    // markers of the rule, and the buttons of one turn state at a time.
    void checkBoard(const std::string& after) {
        SCOPED_TRACE(after + " (click " + std::to_string(clicks) + ")");
        MFrmWindow& w = m();
        for (int p = 1; p <= 4; ++p) {
            const Spelardata& s = Spelarna(p);
            int nest = 0, out = 0, board = 0;
            for (int k = 1; k <= 4; ++k) {
                const int n = s.Pos(k);
                forms::Image& img = w.Pjäs(picture(p, k));
                if (n == Pos_boet) {
                    ++nest;
                    EXPECT_TRUE(img.Visible());
                    EXPECT_TRUE(at(img) == slot(p, k) || at(img) == laidOut[picture(p, k)]) << p << "," << k;
                } else if (n == Pos_klar) {
                    ++out;
                    EXPECT_FALSE(img.Visible());
                } else {
                    ASSERT_GE(n, 1);
                    ASSERT_LE(n, 44) << "a piece left standing on the goal or beyond";
                    ++board;
                    EXPECT_TRUE(img.Visible());
                    EXPECT_EQ(at(img), place(p, n)) << p << "," << k;
                }
                // The marker shows exactly on a visible piece with a lower-numbered piece of
                // its own on its square.
                bool marked = false;
                if (n != Pos_boet && img.Visible())
                    for (int j = 1; j < k; ++j) marked = marked || s.Pos(j) == n;
                forms::Image& plus = w.Plus(picture(p, k));
                EXPECT_EQ(plus.Visible(), marked) << p << "," << k;
                if (marked) {
                    EXPECT_EQ(at(plus), place(p, n));
                }
            }
            EXPECT_EQ(static_cast<int>(s.I_boet), nest) << p;
            EXPECT_EQ(static_cast<int>(s.Klara), out) << p;
            EXPECT_EQ(nest + out + board, 4);
            if (p > Antal_spelare) {
                EXPECT_EQ(nest, 4) << "a player not in the game moved";
            }
        }
        const bool moveOut = w.butEn_pjäs.Visible() || w.butTvå_pjäser.Visible();
        if (w.Tärning.Enabled()) {
            EXPECT_FALSE(w.butNästa.Visible() || moveOut);
        }
        if (w.butNästa.Visible()) {
            EXPECT_FALSE(moveOut);
        }
        if (w.butTvå_pjäser.Visible()) {
            EXPECT_TRUE(w.butEn_pjäs.Visible());
        }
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
        bool over = false;
        while (!over && !HasFatalFailure()) {
            ASSERT_LT(++clicks, 200000) << "the game does not end";
            MFrmWindow& w = m();
            if (w.Tärning.Enabled()) {
                click(w.Tärning);
                checkBoard("roll " + w.Tärning.Tag().toStdString());
                continue;
            }
            if (w.butNästa.Visible()) {
                click(w.butNästa);
                checkBoard("next player");
                continue;
            }
            std::vector<std::pair<forms::Control*, std::string>> choices;
            if (w.butEn_pjäs.Visible()) choices.emplace_back(&w.butEn_pjäs, "one out");
            if (w.butTvå_pjäser.Visible()) choices.emplace_back(&w.butTvå_pjäser, "two out");
            for (int k = 1; k <= 4; ++k)
                if (pos(Tur, k) >= 1 && pos(Tur, k) <= 44 && !blocked(k))
                    choices.emplace_back(&w.Pjäs(picture(Tur, k)), "piece " + std::to_string(k));
            ASSERT_FALSE(choices.empty()) << "waiting for a move that cannot be made";
            const auto& choice = choices[std::uniform_int_distribution<size_t>(0, choices.size() - 1)(rng)];
            const int mover = Tur;
            later([&, mover] {
                if (!Grattis.exists() || !Grattis.instance().IsLoaded()) return;
                over = true;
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
            });
            click(*choice.first);
            settle();
            checkBoard(choice.second);
        }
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
