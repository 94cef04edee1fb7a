// The results window: the winner's banner and colours, the list of finished pieces, and
// its three ways out, opened by a real winning click on the board.
#include "windows/mfrm.h"
#include "state/module1.h"
#include "support.h"
#include "windows/grattis.h"
#include "windows/slut.h"
#include "windows/startfrm.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace testing_support;
using forms::RGB;

namespace {

// Serves as the wait condition for win(). exists() is asked first, so instance() is reached only
// once there is a window object to look at.
bool grattisOpen() { return Grattis.exists() && Grattis.instance().IsModal() && Grattis.instance().Visible(); }
bool startfrmModal() { return Startfrm.instance().IsModal() && Startfrm.instance().Visible(); }

// Each test starts from a game begun through "Starta". Tests that need a real win set up the last
// step with oneStepFromWinning() and let win() click it; the others fill Module1 by hand and load
// the window directly.
class GrattisTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        useRealPositions();
        startProgram();
        click(Startfrm->Starta);
        settle();
    }

    // Player p's last piece stands on the square before the goal, its other three have left
    // the board, and a 1 has been rolled: a click on that piece wins the game.
    void oneStepFromWinning(int p) {
        using namespace Module1;
        // The turn has to be player p's, since the winning click falls on one of p's pieces.
        Tur = p;
        // Three finished pieces leave one to go: the winning click brings the count to the 4 that
        // the results window shows.
        Spelarna(p).Klara = 3;
        Spelarna(p).I_boet = 0;
        for (int k = 1; k <= 3; ++k) {
            Spelarna(p).Pos(k) = Pos_klar;
            // Pictures are numbered from 0 across all players, four to each. For p = 2 this hides
            // 4, 5 and 6, and the last piece is picture 4 * 2 - 1 = 7.
            MFrm->Pjäs(4 * (p - 1) + k - 1).Visible(false);
        }
        Spelarna(p).Pos(4) = 44;
        // The stored position and the picture are set separately, so both must be given square 44
        // for the board to agree with the state.
        MFrm->Pjäs(4 * p - 1).Move(Positioner(p, 1, 44), Positioner(p, 2, 44));
        // The roll is held both here and in the die's Tag. With the die disabled and Drag_klart
        // False, the turn stands between a roll already made and a move still due.
        Senaste_slag = 1;
        MFrm->Tärning.Tag("1");
        MFrm->Tärning.Enabled(false);
        Drag_klart = forms::False;
        MFrm->Visa_tur();
    }

    // The winning click; `inside` runs while the results window is open above the board.
    // Should it fail and leave the window open, the window is unloaded so that the click
    // can end.
    void win(int p, std::function<void()> inside) {
        oneStepFromWinning(p);
        // Registered before the click, because the click does not return while the results window
        // is in its modal wait. The callback holds its own copy of `inside`.
        when(grattisOpen, [inside] {
            inside();
            // HasFailure() also counts failures from earlier in the test. The IsModal() check
            // leaves a window alone that `inside` has already closed.
            if (::testing::Test::HasFailure() && Grattis.instance().IsModal()) Grattis.instance().Unload();
        });
        click(MFrm->Pjäs(4 * p - 1));
    }
};

// One row per winner: `strong` is expected on the lines, names and winner label, `light` on the
// results and the three buttons.
struct WinnerColours {
    int Tur;
    const char* banner;
    QColor strong, light;
};

// GoogleTest finds this by argument-dependent lookup and prints the winner's number instead of the
// raw bytes of the struct.
void PrintTo(const WinnerColours& c, std::ostream* os) { *os << "Tur " << c.Tur; }

class GrattisColours : public GrattisTest, public ::testing::WithParamInterface<WinnerColours> {};

}  // namespace

// No game is won here: the state is written first and the window then loaded without being shown,
// so what it displays comes from Module1 alone.
TEST_P(GrattisColours, TheWinnersBannerAndColoursOnEveryRowAndButton) {
    const WinnerColours c = GetParam();
    Module1::Antal_spelare = 4;
    const char* names[] = {"Röd", "Blå", "Grön", "Gul"};
    const int klara[] = {1, 0, 2, 3};
    for (int p = 1; p <= 4; ++p) {
        Module1::Spelarna(p).Spelarnamn = QString::fromUtf8(names[p - 1]);
        // The winner's own entry in `klara` is passed over. With Tur = 3 the counts become 1, 0,
        // 4, 3, so a sorted list would show up as rows out of place.
        Module1::Spelarna(p).Klara = p == c.Tur ? 4 : klara[p - 1];
    }
    Module1::Tur = c.Tur;
    forms::Load(Grattis);
    GrattisWindow& g = Grattis.instance();

    EXPECT_EQ(g.imgGrattis.Picture(), forms::LoadPicture(c.banner));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(g.linje(i).BorderColor(), c.strong) << "line " << i;
    EXPECT_EQ(g.labVisa_vinnare.ForeColor(), c.strong);
    EXPECT_EQ(g.labVisa_vinnare.Caption(), "");
    EXPECT_EQ(g.labResultat.ForeColor(), c.light);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(g.lbNamn(i).ForeColor(), c.strong) << "row " << i;
        EXPECT_EQ(g.lbResultat(i).ForeColor(), c.light) << "row " << i;
        // Player order, unsorted: the winner keeps its own row.
        EXPECT_EQ(g.lbNamn(i).Caption(), QString::fromUtf8(names[i]));
        // Rows count from 0 and players from 1, hence i + 1: for Tur = 3 it is row 2 that shows 4.
        EXPECT_EQ(g.lbResultat(i).Caption(), QString::number(i + 1 == c.Tur ? 4 : klara[i]));
    }
    EXPECT_EQ(g.butNytt_spel.BackColor(), c.light);
    EXPECT_EQ(g.butNytt_snabbt.BackColor(), c.light);
    EXPECT_EQ(g.Avsluta.BackColor(), c.light);
}

INSTANTIATE_TEST_SUITE_P(Table, GrattisColours,
                         ::testing::Values(WinnerColours{1, ":/grattis_red.png", RGB(255, 0, 0), RGB(255, 192, 192)},
                                           WinnerColours{2, ":/grattis_blue.png", RGB(0, 0, 255), RGB(192, 192, 255)},
                                           WinnerColours{3, ":/grattis_green.png", RGB(0, 255, 0), RGB(192, 255, 192)},
                                           WinnerColours{4, ":/grattis_yellow.png", RGB(255, 255, 0),
                                                         RGB(255, 255, 192)}));

// Antal_spelare decides which rows are filled, not whether a name is stored: player 3 has a name
// here, yet its row stays blank.
TEST_F(GrattisTest, ATwoPlayerGameFillsTwoRowsAnEmptiedNameStaysEmpty) {
    Module1::Antal_spelare = 2;
    Module1::Spelarna(1).Spelarnamn = "";
    Module1::Spelarna(2).Spelarnamn = "Blå";
    Module1::Spelarna(3).Spelarnamn = "Grön";  // held, but not in this game
    Module1::Spelarna(2).Klara = 4;
    Module1::Tur = 2;
    forms::Load(Grattis);
    GrattisWindow& g = Grattis.instance();
    EXPECT_EQ(g.lbNamn(0).Caption(), "");
    EXPECT_EQ(g.lbResultat(0).Caption(), "0");
    EXPECT_EQ(g.lbNamn(1).Caption(), "Blå");
    EXPECT_EQ(g.lbResultat(1).Caption(), "4");
    for (int i = 2; i < 4; ++i) {
        EXPECT_EQ(g.lbNamn(i).Caption(), "") << "row " << i;
        EXPECT_EQ(g.lbResultat(i).Caption(), "") << "row " << i;
        // Coloured all the same.
        EXPECT_EQ(g.lbNamn(i).ForeColor(), RGB(0, 0, 255));
    }
}

TEST_F(GrattisTest, QuickNewGameClosesTheWindowWithinTheSameClickAndTheNextWinOpensItAfresh) {
    // A count other than 0 for the loser, so that row 0 proves it shows the stored value.
    Module1::Spelarna(1).Klara = 2;
    // The expectations in the callback would be skipped without notice if the window never opened;
    // this flag catches that.
    bool inside = false;
    win(2, [&] {
        inside = true;
        GrattisWindow& g = Grattis.instance();
        EXPECT_EQ(g.imgGrattis.Picture(), forms::LoadPicture(":/grattis_blue.png"));
        EXPECT_EQ(g.lbResultat(0).Caption(), "2");
        EXPECT_EQ(g.lbResultat(1).Caption(), "4");
        // The winning piece was booked before the window opened.
        EXPECT_FALSE(MFrm->Pjäs(7).Visible());
        EXPECT_EQ(static_cast<int>(Module1::Spelarna(2).Pos(4)), Module1::Pos_klar);
        EXPECT_EQ(g.windowWidget()->focusWidget(), g.butNytt_spel.widget());
        // Drops the sounds made up to here, so that the check below covers the quick new game
        // button alone.
        sys.clearRecords();
        click(g.butNytt_snabbt);
        // Checked while still inside the callback: the window must be unloaded by the time the
        // button's click returns, not only once win() is over.
        EXPECT_FALSE(Grattis.instance().IsLoaded());
        EXPECT_EQ(Module1::Stäng_Grattis, forms::False);
        EXPECT_EQ(Module1::Tur, 1);
        EXPECT_EQ(Module1::Antal_spelare, 2);
        // All 16 pieces come back, also those of players 3 and 4, who are not in this two-player
        // game.
        for (int i = 0; i < 16; ++i) EXPECT_TRUE(MFrm->Pjäs(i).Visible()) << "piece " << i;
        EXPECT_TRUE(sys.soundNames().empty());
    });
    ASSERT_TRUE(inside);
    EXPECT_FALSE(Grattis.instance().IsLoaded());
    EXPECT_FALSE(sys.ended);

    // The next game end fills the window anew, in the new winner's colours.
    inside = false;
    win(1, [&] {
        inside = true;
        GrattisWindow& g = Grattis.instance();
        EXPECT_EQ(g.imgGrattis.Picture(), forms::LoadPicture(":/grattis_red.png"));
        EXPECT_EQ(g.linje(0).BorderColor(), RGB(255, 0, 0));
        EXPECT_EQ(g.lbResultat(0).Caption(), "4");
        // Player 2 won the previous game with 4, so the 0 shows that the quick new game cleared
        // the counts.
        EXPECT_EQ(g.lbResultat(1).Caption(), "0");
        click(g.butNytt_snabbt);
        EXPECT_FALSE(Grattis.instance().IsLoaded());
    });
    ASSERT_TRUE(inside);
    EXPECT_FALSE(Grattis.instance().IsLoaded());
}

// Three Tab presses go round the three buttons and end where they began. Keys go to the window's
// own focus widget, and the last click closes the window so that win() can return.
TEST_F(GrattisTest, TabOrderRunsNewGameExitQuickNewGame) {
    win(1, [&] {
        GrattisWindow& g = Grattis.instance();
        QWidget* w = g.windowWidget();
        EXPECT_EQ(w->focusWidget(), g.butNytt_spel.widget());
        QTest::keyClick(w->focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(w->focusWidget(), g.Avsluta.widget());
        QTest::keyClick(w->focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(w->focusWidget(), g.butNytt_snabbt.widget());
        QTest::keyClick(w->focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(w->focusWidget(), g.butNytt_spel.widget());
        click(g.butNytt_snabbt);
    });
}

TEST_F(GrattisTest, NewGameKeepsItUnderTheNewGameWindowUntilStarta) {
    bool inStartfrm = false;
    win(2, [&] {
        sys.clearRecords();
        // A second wait nested in the first. It must be registered before the click on
        // butNytt_spel, which does not return until "Starta" has closed the new-game window.
        when(startfrmModal, [&] {
            inStartfrm = true;
            EXPECT_TRUE(Grattis.instance().IsLoaded());
            EXPECT_TRUE(Grattis.instance().Visible());
            EXPECT_EQ(forms::ActiveForm(), &Startfrm.instance());
            // The results window's own button plays nothing.
            EXPECT_TRUE(sys.soundNames().empty());
            click(Startfrm->Starta);
        });
        click(Grattis.instance().butNytt_spel);
        // By the time the click returns, the button's handler has unloaded the results window as
        // well.
        EXPECT_FALSE(Grattis.instance().IsLoaded());
    });
    ASSERT_TRUE(inStartfrm);
    EXPECT_FALSE(Grattis.instance().IsLoaded());
    EXPECT_EQ(sys.soundNames(), (std::vector<std::string>{"s1.wav"}));  // "Starta"
    EXPECT_EQ(Module1::Tur, 1);
    // Picture 7 is the piece that won and was taken off the board; seeing it again shows that the
    // board was reset.
    EXPECT_TRUE(MFrm->Pjäs(7).Visible());
    EXPECT_FALSE(sys.ended);
}

// Nothing in the callback closes the results window itself, yet win() returns: ending the program
// also ends the outer wait.
TEST_F(GrattisTest, ClosingTheNewGameWindowInsteadEndsTheProgram) {
    win(1, [&] {
        when(startfrmModal, [] { Startfrm.instance().windowWidget()->close(); });
        click(Grattis.instance().butNytt_spel);
    });
    EXPECT_TRUE(sys.ended);
    // The button's handler never went on past the new-game window's wait to unload its window.
    EXPECT_TRUE(Grattis.instance().IsLoaded());
}

TEST_F(GrattisTest, AvslutaEndsTheProgramWithoutTheFarewellWindow) {
    win(1, [&] {
        sys.clearRecords();
        click(Grattis.instance().Avsluta);
    });
    EXPECT_TRUE(sys.ended);
    EXPECT_EQ(sys.status, 0);
    EXPECT_TRUE(sys.soundNames().empty());
    // exists() puts the question without going through instance(), and shows that the farewell
    // window was never brought into being.
    EXPECT_FALSE(Slut.exists());
}

TEST_F(GrattisTest, ASystemCloseRequestLeavesTheFinishedGameOnTheBoard) {
    // A count that a new game would clear, so that finding it unchanged below shows that none was
    // started.
    Module1::Spelarna(2).Klara = 1;
    win(1, [&] {
        sys.clearRecords();
        Grattis.instance().windowWidget()->close();
    });
    settle();
    EXPECT_FALSE(Grattis.instance().IsLoaded());
    EXPECT_FALSE(sys.ended);
    EXPECT_TRUE(sys.soundNames().empty());
    // No new game was started: the winner's pieces are all off the board and nothing can move.
    EXPECT_FALSE(Startfrm.instance().Visible());
    // Tur is 1 after a new game too, so it is the counts of 4 and 1 and the hidden pieces that
    // tell the two apart.
    EXPECT_EQ(Module1::Tur, 1);
    EXPECT_EQ(static_cast<int>(Module1::Spelarna(1).Klara), 4);
    EXPECT_EQ(static_cast<int>(Module1::Spelarna(2).Klara), 1);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(MFrm->Pjäs(i).Visible()) << "piece " << i;
    EXPECT_FALSE(MFrm->Tärning.Enabled());
    EXPECT_FALSE(MFrm->butNästa.Visible());
    EXPECT_FALSE(MFrm->butEn_pjäs.Visible());
    EXPECT_FALSE(MFrm->butTvå_pjäser.Visible());

    // Picture 4 is player 2's first piece, 4 * (2 - 1) + 1 - 1. Its place is noted before the
    // click so that any movement shows.
    const double left = MFrm->Pjäs(4).Left(), top = MFrm->Pjäs(4).Top();
    click(MFrm->Pjäs(4));
    EXPECT_EQ(MFrm->Pjäs(4).Left(), left);
    EXPECT_EQ(MFrm->Pjäs(4).Top(), top);
    EXPECT_EQ(static_cast<int>(Module1::Spelarna(2).Pos(1)), 0);
    EXPECT_EQ(Module1::Tur, 1);
    EXPECT_FALSE(Grattis.instance().IsLoaded());
}
