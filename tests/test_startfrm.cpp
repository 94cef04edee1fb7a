// The new-game window: start-up order, the player-count options, the name boxes, the sound
// switch, the start button and the close that ends the program.
#include "windows/mfrm.h"
#include "state/module1.h"
#include "support.h"
#include "windows/startfrm.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <optional>

using namespace Module1;
using namespace testing_support;

namespace {

// Gives null when the widget behind box i is not a QLineEdit. Boxes count from 0 and players from
// 1, so edit(1) types into the name held by Spelarna(2).
QLineEdit* edit(short i) { return qobject_cast<QLineEdit*>(Startfrm->Namn(i).widget()); }

// One flag per box in index order, so a whole row of boxes compares in a single check.
std::vector<bool> namesEnabled() {
    std::vector<bool> out;
    for (short i = 0; i <= 3; ++i) out.push_back(Startfrm->Namn(i).Enabled());
    return out;
}

class StartfrmTest : public ProgramTest {
protected:
    // The positions are read while the main window loads, so useRealPositions has to run before
    // any startProgram call.
    void SetUp() override {
        ProgramTest::SetUp();
        useRealPositions();
    }
    // Start-up, then only what the test itself causes is recorded.
    void start() {
        startProgram();
        sys.clearRecords();
    }
};

// The positions loader asks for the current directory first: the moment the main window
// loads, seen from inside.
class LoadProbe : public forms::TestSystem {
public:
    // Copies of the values at one moment. The program goes on to change the originals before the
    // test can read them.
    struct Seen {
        int players;
        int sound;
        int turn;
        bool mainShown;
        QString name1;
    };
    // Stays empty if the directory is never asked for while the main window exists. The test
    // asserts on that before reading the fields.
    std::optional<Seen> atFirstLook;
    std::string CurDir() override {
        // Only the first call is kept, so later calls cannot overwrite it. A call that comes
        // before the main window exists is passed over.
        if (!atFirstLook && MFrm.exists())
            atFirstLook = Seen{Antal_spelare, Ljud, Tur, MFrm.instance().Visible(), Spelarna(1).Spelarnamn};
        // The base class still answers, so the load goes on as it would without the probe.
        return TestSystem::CurDir();
    }
};

}  // namespace

TEST_F(StartfrmTest, StartUpSetsTheDefaultsThenLoadsTheMainWindowHiddenThenResetsAndCopiesTheNames) {
    // The probe replaces sys for this test and must be in place before startProgram. It takes over
    // the fixture's directory so the loader looks in the same place. Since the probe does the
    // recording from then on, the end flag and the sounds are read from it and not from sys.
    LoadProbe probe;
    probe.cwd = sys.cwd;
    forms::setSystem(&probe);
    startProgram();

    ASSERT_TRUE(probe.atFirstLook.has_value());
    EXPECT_EQ(probe.atFirstLook->players, 2);
    EXPECT_EQ(probe.atFirstLook->sound, forms::True);
    EXPECT_FALSE(probe.atFirstLook->mainShown);
    EXPECT_EQ(probe.atFirstLook->turn, 0);  // the player reset comes after the load
    // A null QString equals an empty one, so this holds whether the name was never set or was set
    // to empty text.
    EXPECT_EQ(probe.atFirstLook->name1, QString());

    EXPECT_FALSE(probe.ended);
    EXPECT_TRUE(Startfrm->Visible());
    EXPECT_EQ(forms::ActiveForm(), &Startfrm.instance());
    EXPECT_TRUE(MFrm.instance().IsLoaded());
    EXPECT_FALSE(MFrm.instance().Visible());
    EXPECT_EQ(Antal_spelare, 2);
    EXPECT_EQ(Ljud, forms::True);
    EXPECT_EQ(Tur, 1);
    EXPECT_EQ(Drag_klart, forms::False);
    const char* const names[] = {"Röd", "Blå", "Grön", "Gul"};
    for (int p = 1; p <= 4; ++p) {
        EXPECT_EQ(Spelarna(p).Spelarnamn, QString::fromUtf8(names[p - 1])) << p;
        EXPECT_EQ(Spelarna(p).I_boet, 4) << p;
        EXPECT_EQ(Spelarna(p).Klara, 0) << p;
    }
    EXPECT_TRUE(probe.sounds.empty());

    // The controls agree with those values.
    EXPECT_FALSE(Startfrm->AntSpelare(0).Enabled());
    // Option i stands for i + 1 players, so the default count of 2 means option 1 is selected and
    // the other three are not.
    for (short i = 0; i <= 3; ++i) EXPECT_EQ(Startfrm->AntSpelare(i).Value(), i == 1) << i;
    EXPECT_EQ(namesEnabled(), (std::vector<bool>{true, true, false, false}));
    // The check box holds 1 for on while Ljud holds forms::True. These are different numbers, so
    // each is checked against its own.
    EXPECT_EQ(Startfrm->Sound.Value(), 1);
    EXPECT_EQ(Startfrm->windowWidget()->focusWidget(), Startfrm->AntSpelare(1).widget());
}

TEST_F(StartfrmTest, EveryActivationResetsThePlayersAndCopiesAllFourBoxes) {
    start();
    click(Startfrm->Starta);
    // A game in progress, and a name taken from elsewhere.
    Tur = 3;
    // Together with the lines around it, this moves the state away from its start-up values, so a
    // reset that skipped one of them would show below.
    MFrm->Move_BackShape();
    Drag_klart = forms::True;
    Spelarna(2).Klara = 3;
    Spelarna(2).I_boet = 0;
    Spelarna(4).Spelarnamn = "annan";
    // Stays empty if the queued block never runs. The comparison after Show then fails, where
    // otherwise the checks inside the block would be skipped unnoticed.
    std::optional<QString> seenWhileOpen;
    // Show(1) does not return while the window is open, so the checks are queued beforehand and
    // run during that wait. The click on Starta at the end hides the window and lets Show return;
    // without it the test would hang.
    later([&] {
        seenWhileOpen = Spelarna(4).Spelarnamn;
        EXPECT_EQ(Tur, 1);
        EXPECT_EQ(Drag_klart, forms::False);
        EXPECT_EQ(Spelarna(2).Klara, 0);
        EXPECT_EQ(Spelarna(2).I_boet, 4);
        EXPECT_EQ(MFrm->shpHålbak.Left(), 6);
        EXPECT_EQ(MFrm->shpHålbak.BackColor(), forms::RGB(128, 0, 0));
        click(Startfrm->Starta);
    });
    forms::dispatch([] { Startfrm->Show(1); });
    // The disabled box of player 4 is copied too.
    EXPECT_EQ(seenWhileOpen, QString("Gul"));
    EXPECT_FALSE(Startfrm->Visible());
    EXPECT_TRUE(MFrm->Visible());
}

TEST_F(StartfrmTest, ThePlayerOptionsSetTheCountAndEnableTheBoxesUpToTheirRow) {
    start();
    struct Case {
        short option;
        int players;
        std::vector<bool> enabled;
    };
    // Start-up leaves option 1 selected, so beginning with 3 makes each row a real change. Going
    // 3, 1, 2, 3 shows boxes being switched off as well as on.
    const Case cases[] = {
        {3, 4, {true, true, true, true}},
        {1, 2, {true, true, false, false}},
        {2, 3, {true, true, true, false}},
        {3, 4, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so the sound list below can hold only the sound of this one click.
        sys.clearRecords();
        click(Startfrm->AntSpelare(c.option));
        EXPECT_EQ(Antal_spelare, c.players) << c.option;
        EXPECT_EQ(namesEnabled(), c.enabled) << c.option;
        EXPECT_EQ(sys.soundNames(), std::vector<std::string>{"s2.wav"}) << c.option;
        // Selecting one option must release the other three.
        for (short i = 0; i <= 3; ++i) EXPECT_EQ(Startfrm->AntSpelare(i).Value(), i == c.option);
    }
    // Texts and the players table stay as they were.
    EXPECT_EQ(Startfrm->Namn(3).Text(), "Gul");
    EXPECT_EQ(Spelarna(3).Spelarnamn, "Grön");

    // The red option takes no click.
    sys.clearRecords();
    click(Startfrm->AntSpelare(0));
    // The count is still the 4 left by the last row of the table.
    EXPECT_EQ(Antal_spelare, 4);
    EXPECT_TRUE(sys.sounds.empty());
    EXPECT_TRUE(Startfrm->AntSpelare(3).Value());
}

TEST_F(StartfrmTest, EachEditCopiesTheBoxAtOnceAsTypedUpToTenCharacters) {
    start();
    QLineEdit* e = edit(1);
    ASSERT_NE(e, nullptr);
    // End puts the cursor after the text, so the Backspace takes the last letter of "Blå".
    QTest::keyClick(e, Qt::Key_End);
    QTest::keyClick(e, Qt::Key_Backspace);
    EXPECT_EQ(Spelarna(2).Spelarnamn, "Bl");
    QTest::keyClicks(e, "x ");
    EXPECT_EQ(Spelarna(2).Spelarnamn, "Blx ");  // not trimmed

    // Emptied: an empty name.
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_Backspace);
    EXPECT_EQ(Spelarna(2).Spelarnamn, "");
    // Red's name is untouched, so an edit reaches only the player whose box it was made in.
    EXPECT_EQ(Spelarna(1).Spelarnamn, "Röd");

    // The eleventh character is refused.
    QTest::keyClicks(e, "ABCDEFGHIJK");
    // Eleven letters are typed into the emptied box and ten stay. The box and the player's name
    // are both checked, as they are stored apart.
    EXPECT_EQ(Startfrm->Namn(1).Text(), "ABCDEFGHIJ");
    EXPECT_EQ(Spelarna(2).Spelarnamn, "ABCDEFGHIJ");

    // The box of a player now left out still copies its edits.
    click(Startfrm->AntSpelare(3));
    QTest::keyClicks(edit(3), "a");
    EXPECT_EQ(Spelarna(4).Spelarnamn, "Gula");
}

TEST_F(StartfrmTest, TheSoundSwitchClicksUnderTheSettingFromBeforeTheClick) {
    start();
    // The sound is played before Ljud changes. Switching off therefore still finds sound on and
    // plays s1.wav, while switching on finds it off and plays nothing.
    click(Startfrm->Sound);  // off: the click still sounds
    EXPECT_EQ(Startfrm->Sound.Value(), 0);
    EXPECT_EQ(Ljud, forms::False);
    EXPECT_EQ(sys.soundNames(), std::vector<std::string>{"s1.wav"});
    click(Startfrm->Sound);  // on again: silent
    EXPECT_EQ(Startfrm->Sound.Value(), 1);
    EXPECT_EQ(Ljud, forms::True);
    // The records are not cleared between the two clicks, so the same single entry means the
    // second click added none.
    EXPECT_EQ(sys.soundNames(), std::vector<std::string>{"s1.wav"});

    // Its label beside it takes no click.
    click(Startfrm->Label3);
    EXPECT_EQ(Ljud, forms::True);
    EXPECT_EQ(sys.sounds.size(), 1u);
}

TEST_F(StartfrmTest, StartaHidesTheWindowAndShowsTheMainWindowOnPlayerOnesTurn) {
    start();
    click(Startfrm->Starta);
    settle();
    EXPECT_EQ(sys.soundNames(), std::vector<std::string>{"s1.wav"});
    EXPECT_FALSE(Startfrm->Visible());
    // The window is hidden, not unloaded. That is why its controls still hold the earlier choices
    // when it is shown again below.
    EXPECT_TRUE(Startfrm.instance().IsLoaded());
    EXPECT_TRUE(MFrm->Visible());
    EXPECT_EQ(forms::ActiveForm(), &MFrm.instance());
    EXPECT_EQ(MFrm->labVisa_tur.Caption(), "Röds tur!");
    EXPECT_EQ(MFrm->imgVisa_tur.Picture(), MFrm->gimgRöd.Picture());

    // With sound off "Starta" is silent, and the choices last to the next appearance.
    later([&] {
        click(Startfrm->AntSpelare(2));
        click(Startfrm->Sound);
        // The option click, and the sound switch while it is going off, each play a sound.
        // Clearing here leaves only what Starta does to be judged.
        sys.clearRecords();
        click(Startfrm->Starta);
    });
    forms::dispatch([] { Startfrm->Show(1); });
    EXPECT_TRUE(sys.sounds.empty());
    EXPECT_EQ(Antal_spelare, 3);
    EXPECT_EQ(Ljud, forms::False);
    EXPECT_TRUE(MFrm->Visible());
    EXPECT_EQ(Startfrm->Sound.Value(), 0);
    EXPECT_TRUE(Startfrm->AntSpelare(2).Value());
}

TEST_F(StartfrmTest, ClosingTheWindowAtStartUpEndsTheProgram) {
    start();
    Startfrm->windowWidget()->close();
    settle();
    // The test system records the end of the program instead of ending the process, so the test
    // runs on and can read the status.
    EXPECT_TRUE(sys.ended);
    EXPECT_EQ(sys.status, 0);
    EXPECT_TRUE(sys.fatals.empty());
}

TEST_F(StartfrmTest, ClosingItDuringANewGameEndsTheProgramAndTheWaitNeverResumes) {
    start();
    click(Startfrm->Starta);
    bool resumed = false;
    // Queued first, because the Show(1) below holds control until something happens to the window.
    later([] { Startfrm->windowWidget()->close(); });
    forms::dispatch([&] {
        Startfrm->Show(1);
        // Reached only if Show(1) returns. Closing the window ends the program from inside the
        // wait, so dispatch comes back without running this line, unlike after a click on Starta.
        resumed = true;
    });
    settle();
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(sys.ended);
    EXPECT_EQ(sys.status, 0);
}

TEST_F(StartfrmTest, LayoutPlacesReadBackInTwipsAsWritten) {
    start();
    // Not whole pixels: stored as written, only drawn rounded.
    EXPECT_EQ(Startfrm->Namn(2).Left(), 788);
    EXPECT_EQ(Startfrm->Namn(2).Top(), 2220);
    EXPECT_EQ(Startfrm->AntSpelare(3).Left(), 428);
    // At 15 twips to the pixel, a left of 428 is 28.53 pixels and is drawn at 29. The value read
    // back above is still 428, so the rounding never reaches the stored place.
    EXPECT_EQ(Startfrm->AntSpelare(3).widget()->geometry(), QRect(29, 172, 15, 17));
    EXPECT_EQ(Startfrm->Starta.Width(), 1065);
    EXPECT_EQ(Startfrm->clientWidget()->size(), QSize(188, 305));
    EXPECT_EQ(Startfrm->Caption(), "Purvane");
    EXPECT_EQ(Startfrm->Picture(), forms::LoadPicture(":/side_panel.png"));
    EXPECT_EQ(Startfrm->AntSpelare(1).BackColor(), forms::RGB(0, 0, 255));
}
