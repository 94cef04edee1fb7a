// The main window's side-panel displays and nest highlight, and the layout facts the game
// relies on: places in the containers' units, stacking, and what a click reaches.
#include "windows/mfrm.h"
#include "state/module1.h"
#include "support.h"
#include "windows/frmom.h"
#include "windows/slut.h"
#include "windows/startfrm.h"

#include <QTest>
#include <QTimer>

using namespace Module1;
using namespace testing_support;

namespace {

// The main window on screen after "Starta", with nothing recorded yet.
class MainWindowTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        showMainWindow();
    }
    // instance() reaches the window as it is, whereas the arrow would load it if it were unloaded.
    MFrmWindow& m() { return MFrm.instance(); }
    // A click at a point of the board, in board pixels.
    void clickBoard(int x, int y) { click(m().Picture1.widget(), QPoint(x, y)); }
    // Points are given in pixels of Picture2, although the controls' places in the panel read in
    // twips.
    void clickPanel(int x, int y) { click(m().Picture2.widget(), QPoint(x, y)); }
};

}  // namespace

// Only the very last character counts, in either case. "Kompis " ends in a blank and so takes the
// s, an empty name gives just "s tur!", and "Straß" takes one too, though its ß would become SS in
// capitals.
TEST_F(MainWindowTest, WhoseTurnCaptionTakesAnSOnlyWhenTheNameDoesNotEndInOne) {
    struct Case {
        const char* name;
        const char* caption;
    };
    const Case cases[] = {
        {"Röd", "Röds tur!"},
        {"Blå", "Blås tur!"},
        {"Kompis", "Kompis tur!"},
        {"KOMPIS", "KOMPIS tur!"},
        {"Lax", "Laxs tur!"},
        {"Kompis ", "Kompis s tur!"},
        {"", "s tur!"},
        {"Ås", "Ås tur!"},
        {"Kompis.", "Kompis.s tur!"},
        {"Straß", "Straßs tur!"},
        {"Nr 5", "Nr 5s tur!"},
    };
    for (const Case& c : cases) {
        // The turn is still player 1's, so renaming that player is enough to change the caption.
        Spelarna(1).Spelarnamn = QString::fromUtf8(c.name);
        forms::dispatch([this] { m().Visa_tur(); });
        EXPECT_EQ(m().labVisa_tur.Caption(), QString::fromUtf8(c.caption)) << c.name;
    }
    EXPECT_TRUE(sys.sounds.empty());
}

TEST_F(MainWindowTest, WhoseTurnShowsTheCurrentPlayersNameAndPieceAndAnyOtherTurnIsAnError) {
    // The holders stand in player order, so player p is at index p - 1.
    forms::Image* holders[] = {&m().gimgRöd, &m().gimgBlå, &m().gimgGrön, &m().gimgGul};
    const char* captions[] = {"Röds tur!", "Blås tur!", "Gröns tur!", "Guls tur!"};
    for (int p = 1; p <= 4; ++p) {
        Tur = p;
        forms::dispatch([this] { m().Visa_tur(); });
        EXPECT_EQ(m().labVisa_tur.Caption(), QString::fromUtf8(captions[p - 1])) << p;
        EXPECT_EQ(m().imgVisa_tur.Picture(), holders[p - 1]->Picture()) << p;
    }
    // Without this the picture checks above could pass with the same image in all the holders.
    EXPECT_NE(m().gimgRöd.Picture(), m().gimgGul.Picture());

    // Out of range: the program stops with the subscript error, both displays untouched.
    Tur = 5;
    forms::dispatch([this] { m().Visa_tur(); });
    EXPECT_TRUE(sys.ended);
    ASSERT_EQ(sys.fatals.size(), 1u);
    EXPECT_TRUE(sys.fatals[0].contains("Subscript out of range")) << sys.fatals[0].toStdString();
    // The loop ended with player 4, so these are that player's name and piece: neither display was
    // written before the error stopped the handler.
    EXPECT_EQ(m().labVisa_tur.Caption(), "Guls tur!");
    EXPECT_EQ(m().imgVisa_tur.Picture(), m().gimgGul.Picture());
}

TEST_F(MainWindowTest, TheActivationAfterAModalWindowShowsTheTurnAsItIsThen) {
    EXPECT_EQ(m().labVisa_tur.Caption(), "Röds tur!");
    // Show(1) blocks until the window goes, so the unload that ends the wait has to be queued
    // beforehand.
    later([] { Unload(frmOm); });
    // The turn changes without a call to Visa_tur, so only the main window's new activation can
    // have brought the displays up to date.
    forms::dispatch([] {
        Tur = 2;
        frmOm->Show(1);
    });
    settle();
    EXPECT_EQ(forms::ActiveForm(), &m());
    EXPECT_EQ(m().labVisa_tur.Caption(), "Blås tur!");
    EXPECT_EQ(m().imgVisa_tur.Picture(), m().gimgBlå.Picture());
}

// The highlight jumps between four fixed corners and keeps its size. The rows run from one case
// into the next: after turn 2 the values 0, 5 and -1 must leave the place and colour of player 2
// standing.
TEST_F(MainWindowTest, TheNestHighlightGoesToTheCurrentPlayersCornerInItsColour) {
    struct Case {
        int turn;
        double left, top;
        QColor colour;
    };
    const Case cases[] = {
        {3, 244, 246, forms::RGB(0, 128, 0)}, {1, 6, 8, forms::RGB(128, 0, 0)},
        {4, 6, 246, forms::RGB(192, 192, 0)}, {2, 244, 8, forms::RGB(0, 0, 128)},
        {2, 244, 8, forms::RGB(0, 0, 128)},   {0, 244, 8, forms::RGB(0, 0, 128)},  // nothing changes
        {5, 244, 8, forms::RGB(0, 0, 128)},   {-1, 244, 8, forms::RGB(0, 0, 128)},
    };
    for (const Case& c : cases) {
        Tur = c.turn;
        forms::dispatch([this] { m().Move_BackShape(); });
        EXPECT_EQ(m().shpHålbak.Left(), c.left) << c.turn;
        EXPECT_EQ(m().shpHålbak.Top(), c.top) << c.turn;
        EXPECT_EQ(m().shpHålbak.BackColor(), c.colour) << c.turn;
        EXPECT_EQ(m().shpHålbak.Width(), 127);
        EXPECT_EQ(m().shpHålbak.Height(), 123);
    }
    // Unlike Visa_tur, this method takes a turn out of range without an error.
    EXPECT_FALSE(sys.ended);
}

// The first caption is the one the game's start leaves. An empty text clears the label.
TEST_F(MainWindowTest, EachMessageReplacesTheLastOne) {
    EXPECT_EQ(m().labMeddelande.Caption(), "Slå genom att klicka på tärningen.");
    m().Med("Första");
    m().Med("Andra");
    EXPECT_EQ(m().labMeddelande.Caption(), "Andra");
    m().Med("");
    EXPECT_EQ(m().labMeddelande.Caption(), "");
    EXPECT_TRUE(sys.sounds.empty());
}

TEST_F(MainWindowTest, AsFirstSeen) {
    EXPECT_EQ(m().Caption(), "Purvane");
    EXPECT_EQ(m().clientWidget()->size(), QSize(570, 416));
    EXPECT_EQ(m().BackColor(), forms::RGB(0, 0, 0));
    // Twips in the side panel, read back as written.
    EXPECT_EQ(m().Tärning.Left(), 450);
    EXPECT_EQ(m().Tärning.Top(), 1920);
    EXPECT_EQ(m().Tärning.Width(), 750);
    EXPECT_EQ(m().Tärning.Picture(), m().T(0).Picture());
    // Pictures loaded twice from the same path compare equal, which is what lets the tests
    // recognise an image by its file.
    EXPECT_EQ(m().Tärning.Picture(), forms::LoadPicture(":/die1.png"));
    EXPECT_EQ(m().Tärning.Tag(), "");
    EXPECT_TRUE(m().Tärning.Enabled());
    for (int k = 0; k <= 5; ++k)
        EXPECT_EQ(m().T(k).Picture(), forms::LoadPicture(QString(":/die%1.png").arg(k + 1))) << k;
    // The exit button sits in the twips strip but measures its own inside in pixels.
    EXPECT_EQ(m().butAvsluta.Left(), 8160);
    EXPECT_EQ(m().butAvsluta.ScaleWidth(), 16);
    EXPECT_EQ(m().mnuArkiv.ScaleWidth(), 615);
    EXPECT_EQ(m().Picture1.ScaleWidth(), 378);

    // The pieces in their nests, board pixels.
    const int nest[16][2] = {{36, 34},  {78, 34},  {36, 78},   {78, 78},   {274, 34},  {316, 34},
                             {274, 80}, {316, 80}, {274, 272}, {316, 272}, {274, 316}, {316, 316},
                             {36, 274}, {78, 274}, {36, 316},  {78, 316}};
    // Four pieces belong to each nest, and the nests follow the corners the highlight takes for
    // turns 1 to 4. Piece 9 at (316, 272) lies inside the highlight of turn 3, which starts at
    // (244, 246). The lower row of the second nest is at 80, not 78, so the places are listed and
    // not calculated.
    for (int i = 0; i <= 15; ++i) {
        EXPECT_EQ(m().Pjäs(i).Left(), nest[i][0]) << i;
        EXPECT_EQ(m().Pjäs(i).Top(), nest[i][1]) << i;
        EXPECT_TRUE(m().Pjäs(i).Visible()) << i;
        // The hidden markers wait in a grid of four columns, 8 pixels apart across and 10 down:
        // marker 6 is at (16, 10).
        EXPECT_EQ(m().Plus(i).Left(), 8 * (i % 4)) << i;
        EXPECT_EQ(m().Plus(i).Top(), 10 * (i / 4)) << i;
        EXPECT_FALSE(m().Plus(i).Visible()) << i;
    }
    EXPECT_EQ(m().shpHålbak.Left(), 6);
    EXPECT_EQ(m().shpHålbak.BackColor(), forms::RGB(128, 0, 0));

    for (forms::Control* hidden : std::initializer_list<forms::Control*>{
             &m().butNästa, &m().butEn_pjäs, &m().butTvå_pjäser, &m().labPjäser_klara, &m().Grafik})
        EXPECT_FALSE(hidden->Visible());
    EXPECT_EQ(m().labPjäser_klara.Caption(), "Antal pjäser klara: 0");
    EXPECT_EQ(m().Label1.Caption(), "Besök: www.tovald.example");
    EXPECT_EQ(m().butMini.ToolTipText(), "Minimera");
    EXPECT_EQ(m().butAvsluta.ToolTipText(), "Avsluta");

    std::vector<QString> items;
    // The captions are compared in menu order, with "-" as the separator.
    for (forms::Menu* item : m().aaa.Items) items.push_back(item->Caption);
    EXPECT_EQ(items, (std::vector<QString>{"Nytt spel", "Nytt spel (snabbt, samma spelare)", "-", "Avsluta"}));
    EXPECT_EQ(m().mnuNytt_spel.Shortcut, "F2");
    EXPECT_FALSE(m().aaa.Visible);
}

// Moving a piece must not change the stacking. Pieces 15 and 1 are tried both ways round, and
// piece 1 takes the click whichever of the two was moved.
TEST_F(MainWindowTest, OfPiecesOnOnePlaceTheClickReachesTheOneInFront) {
    std::vector<short> got;
    m().Pjäs.OnClick([&](short i) { got.push_back(i); });
    struct Case {
        int mover, onto, expected;
    };
    // Red's second piece is in front of all, red's first behind all, else the higher index.
    const Case cases[] = {{0, 1, 1}, {15, 1, 1}, {0, 2, 2}, {5, 9, 9}, {14, 13, 14}, {1, 15, 1}};
    for (const Case& c : cases) {
        got.clear();
        const double left = m().Pjäs(c.onto).Left(), top = m().Pjäs(c.onto).Top();
        const double oldLeft = m().Pjäs(c.mover).Left(), oldTop = m().Pjäs(c.mover).Top();
        m().Pjäs(c.mover).Move(left, top);
        // A point 13 pixels in from the corner lies on both pieces. In the fourth case piece 5
        // goes to (316, 272), the click lands at (329, 285), and piece 9 gets it.
        clickBoard(static_cast<int>(left) + 13, static_cast<int>(top) + 13);
        EXPECT_EQ(got, std::vector<short>{static_cast<short>(c.expected)}) << c.mover << " onto " << c.onto;
        // The piece goes back to its nest, or a later case could find a third piece on the same
        // place.
        m().Pjäs(c.mover).Move(oldLeft, oldTop);
    }

    // A visible marker covers the top left of a piece and lies in front of it.
    got.clear();
    // Piece 6 has its nest at (274, 80). The click 4 pixels in hits the marker and reaches no
    // piece, while the one 16 pixels in is past the marker and reaches piece 6.
    m().Plus(6).Move(274, 80);
    m().Plus(6).Visible(true);
    clickBoard(278, 84);
    EXPECT_TRUE(got.empty());
    clickBoard(290, 96);
    EXPECT_EQ(got, std::vector<short>{6});
}

TEST_F(MainWindowTest, WhereTheNextPlayerButtonOverlapsTheMoveOutLabelsTheButtonTakesTheClick) {
    std::vector<std::string> got;
    // The recording handlers take the place of the game's own, so a click changes nothing that the
    // next one depends on.
    m().butNästa.Click = [&] { got.push_back("Nästa"); };
    m().butEn_pjäs.Click = [&] { got.push_back("En"); };
    m().butTvå_pjäser.Click = [&] { got.push_back("Två"); };
    // All three controls start hidden, and a hidden one takes no click.
    m().butNästa.Visible(true);
    m().butEn_pjäs.Visible(true);
    m().butTvå_pjäser.Visible(true);
    clickPanel(60, 333);  // over the button and "Flytta ut 1 pjäs"
    clickPanel(60, 350);  // over the button and "Flytta ut 2 pjäser"
    // These two points show that the labels do take clicks where the button does not cover them,
    // so the first two results come from the stacking.
    clickPanel(25, 332);  // left of the button
    clickPanel(25, 352);
    EXPECT_EQ(got, (std::vector<std::string>{"Nästa", "Nästa", "En", "Två"}));
}

TEST_F(MainWindowTest, TheDieAndTheNextPlayerButtonReachTheirHandlers) {
    click(m().Tärning);
    ASSERT_FALSE(sys.sounds.empty());
    EXPECT_EQ(sys.soundNames().front(), "s3.wav");
    EXPECT_EQ(sys.sleeps.size(), 6u);
    // No draws are scripted here, so the face is not known and only its presence is checked.
    EXPECT_FALSE(m().Tärning.Tag().isEmpty());

    // Clearing the records drops the die's sound and leaves only that of the button to compare.
    sys.clearRecords();
    m().butNästa.Visible(true);
    click(m().butNästa);
    EXPECT_EQ(sys.soundNames(), std::vector<std::string>{"s1.wav"});
    EXPECT_EQ(Tur, 2);
}

TEST_F(MainWindowTest, F2OpensTheNewGameWindow) {
    settle();
    bool opened = false;
    // The key press opens a modal window and may not return before it closes, so the click on
    // Starta is queued first.
    later([&] {
        opened = Startfrm->IsModal();
        click(Startfrm->Starta);
    });
    QTest::keyClick(m().windowWidget(), Qt::Key_F2);
    settle();
    EXPECT_TRUE(opened);
    EXPECT_FALSE(Startfrm->Visible());
    EXPECT_FALSE(sys.ended);
}

// The window manager's close, Alt+F4: what the exit button does, and the game goes on.
TEST_F(MainWindowTest, ACloseRequestOpensTheFarewellWindowAndTheMainWindowStays) {
    sys.sounds.clear();
    MFrm->windowWidget()->close();
    settle();
    EXPECT_TRUE(MFrm->Visible());
    // exists() is asked first, so instance() is used only when there is a window.
    EXPECT_TRUE(Slut.exists() && Slut.instance().Visible());
    EXPECT_FALSE(Slut.instance().IsModal());
    EXPECT_EQ(sys.soundNames(), std::vector<std::string>{"s1.wav"});
    EXPECT_FALSE(sys.ended);
}
