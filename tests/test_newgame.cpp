// New games: the player reset and the board reset, through the File menu's two commands.
#include "board_fixture.h"

#include <QMenu>
#include <QTest>

using namespace Module1;
using namespace testing_support;

namespace {

class NewGameTest : public BoardTest {
protected:
    // Chooses item `index` of the File menu (0 "Nytt spel", 1 the quick one) by a real click.
    void chooseFromFileMenu(int index, std::function<void()> inside = nullptr) {
        when([] { return forms::openPopup() && forms::openPopup()->isVisible(); },
             [index] {
                 QMenu* menu = forms::openPopup();
                 QAction* a = menu->actions().at(index);
                 QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, menu->actionGeometry(a).center());
             });
        if (inside) when([] { return Startfrm.instance().IsModal() && Startfrm->Visible(); }, inside);
        click(m().mnuArkiv);
    }

    // Every piece visible in its own nest slot, no marker, every square 0.
    void expectFreshBoard() {
        for (int p = 1; p <= 4; ++p) {
            EXPECT_EQ(static_cast<int>(Spelarna(p).I_boet), 4);
            EXPECT_EQ(static_cast<int>(Spelarna(p).Klara), 0);
            for (int k = 1; k <= 4; ++k) {
                EXPECT_EQ(pos(p, k), 0);
                EXPECT_TRUE(m().Pjäs(picture(p, k)).Visible());
                EXPECT_EQ(pieceAt(p, k), slot(p, k)) << p << "," << k;
                EXPECT_FALSE(m().Plus(picture(p, k)).Visible());
            }
        }
        EXPECT_EQ(Tur, 1);
        EXPECT_EQ(Drag_klart, 0);
        EXPECT_TRUE(m().Tärning.Enabled());
        EXPECT_FALSE(m().butNästa.Visible());
        EXPECT_FALSE(m().butEn_pjäs.Visible());
        EXPECT_FALSE(m().butTvå_pjäser.Visible());
        EXPECT_EQ(m().labPjäser_klara.Caption(), "Antal pjäser klara: 0");
        EXPECT_EQ(m().labMeddelande.Caption(), "Slå genom att klicka på tärningen.");
        EXPECT_EQ(m().labVisa_tur.Caption(), "Röds tur!");
        EXPECT_EQ(m().shpHålbak.Left(), 6);
        EXPECT_EQ(m().shpHålbak.Top(), 8);
        EXPECT_EQ(m().shpHålbak.BackColor(), forms::RGB(128, 0, 0));
    }
};

}  // namespace

TEST_F(NewGameTest, AQuickNewGameInTheMiddleOfATurnStartsAfreshAndLeavesTheDieWhereItLanded) {
    start(4);
    turnOf(3);
    setPieces(3, {12, 0, 0, 55});
    scriptRoll(6);
    for (int i = 0; i < 6; ++i) sys.draws[2 * i] = placeDraw(1100);
    click(m().Tärning);
    ASSERT_TRUE(m().butEn_pjäs.Visible());
    ASSERT_TRUE(m().butTvå_pjäser.Visible());
    const forms::Picture six = m().Tärning.Picture();
    sys.clearRecords();

    chooseFromFileMenu(1);

    expectFreshBoard();
    EXPECT_EQ(m().Tärning.Left(), 1100);
    EXPECT_EQ(m().Tärning.Picture(), six);
    EXPECT_EQ(m().Tärning.Tag(), "6");
    // The command plays nothing of its own: the pointer lighting the File button, then that
    // button's click once the menu has closed.
    EXPECT_EQ(sys.soundNames(), (std::vector<std::string>{"s2.wav", "s1.wav"}));
    EXPECT_EQ(Antal_spelare, 4);
}

TEST_F(NewGameTest, TheFirstBoardResetPutsTheLowerNestRowOnTheSlotGrid) {
    start(2);
    // As laid out, the lower rows of players 1, 2 and 3 stand 2, 4 and 2 pixels below it.
    EXPECT_EQ(pieceAt(1, 3), slot(1, 3) + QPoint(0, 2));
    EXPECT_EQ(pieceAt(2, 4), slot(2, 4) + QPoint(0, 4));
    EXPECT_EQ(pieceAt(3, 3), slot(3, 3) + QPoint(0, 2));
    EXPECT_EQ(pieceAt(4, 3), slot(4, 3));
    chooseFromFileMenu(1);
    expectFreshBoard();
}

TEST_F(NewGameTest, AFullNewGameTakesTheNewPlayersAndNamesFromTheNewGameWindow) {
    start(4);
    turnOf(4);
    setPieces(4, {5, 0, 0, 0});
    chooseFromFileMenu(0, [] {
        // The board was reset before the window opened; the whose-turn display still shows
        // the name held then.
        EXPECT_EQ(MFrm->labVisa_tur.Caption(), "Röds tur!");
        click(Startfrm->AntSpelare(1));
        Startfrm->Namn(0).widget()->setFocus();
        QTest::keyClick(Startfrm->Namn(0).widget(), Qt::Key_End);
        QTest::keyClicks(Startfrm->Namn(0).widget(), "is");
        click(Startfrm->Starta);
    });
    EXPECT_FALSE(Startfrm->Visible());
    EXPECT_EQ(Antal_spelare, 2);
    EXPECT_EQ(Spelarna(1).Spelarnamn, "Rödis");
    EXPECT_EQ(m().labVisa_tur.Caption(), "Rödis tur!");  // shown by the main window's activation
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(pos(4, k), 0);

    // Two players now: the hand-over after player 2 comes back to player 1.
    roll(3);
    click(m().butNästa);
    EXPECT_EQ(Tur, 2);
    roll(3);
    click(m().butNästa);
    EXPECT_EQ(Tur, 1);
}
