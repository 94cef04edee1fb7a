// The keyboard in every window: the tab orders as the layouts give them, keypad Enter on the
// buttons, and the arrows in the group of option buttons.
#include "board_fixture.h"
#include "windows/frmom.h"
#include "windows/slut.h"

#include <QApplication>
#include <QTest>

#include <string>
#include <utility>
#include <vector>

using namespace testing_support;

namespace {

using Stops = std::vector<std::pair<std::string, forms::Control*>>;

// exists() is asked first, so instance() is reached only once there is such a window. The whole is
// the condition handed to when(), which holds back the test's action until the window is up and
// modal.
bool aboutOpen() { return frmOm.exists() && frmOm.instance().IsModal() && frmOm.instance().Visible(); }
bool grattisOpen() { return Grattis.exists() && Grattis.instance().IsModal() && Grattis.instance().Visible(); }

// The using-declarations put these four members in the public part: the KeypadCase lambdas are not
// members of the class and reach the fixture only through a KeyboardTest&.
class KeyboardTest : public BoardTest {
public:
    using BoardTest::m;
    using BoardTest::start;
    using BoardTest::startProgram;
    using BoardTest::sys;
    // The control's window made active, and the focus put on the control.
    static void focusOn(forms::Control& c) {
        QWidget* window = c.widget()->window();
        // Qt gives a widget the keyboard focus only while its window is active; in an inactive
        // window setFocus() merely marks the widget that will get it later. So the window comes
        // first.
        window->activateWindow();
        QApplication::setActiveWindow(window);
        c.widget()->setFocus(Qt::OtherFocusReason);
        settle();
        // A failed ASSERT returns from this helper only; the caller still goes on.
        ASSERT_TRUE(c.widget()->hasFocus());
    }
    // The key goes to whichever widget has the focus at that moment, not to a control the test
    // names. That is what lets walk() follow the focus, and lets a test show that a key no longer
    // reaches a button.
    static void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), k, m);
        settle();
    }
    // The stops the focus visits from the first one given, round to it again, by `k`.
    static std::vector<std::string> walk(const Stops& stops, Qt::Key k) {
        focusOn(*stops.front().second);
        std::vector<std::string> seen;
        // One round more than there are stops, the first without a key: three stops give two
        // further stops and the return to the first, so four names from three key presses.
        for (size_t i = 0; i <= stops.size(); ++i) {
            if (i > 0) key(k);
            QWidget* now = QApplication::focusWidget();
            // A widget that is not among the stops is recorded by its class name, so a failed
            // comparison shows what took the focus instead.
            std::string name = now ? now->metaObject()->className() : "nothing";
            for (const auto& [n, c] : stops)
                if (c->widget() == now) name = n;
            seen.push_back(name);
        }
        return seen;
    }
    // Stops A, B, C must read A B C A with Tab and A C B A with Backtab. The list must not be
    // empty, as front() is taken from it.
    static void expectOrder(const Stops& stops) {
        std::vector<std::string> forward, backward;
        for (const auto& s : stops) forward.push_back(s.first);
        forward.push_back(stops.front().first);
        backward.push_back(stops.front().first);
        for (auto it = stops.rbegin(); it != stops.rend(); ++it) backward.push_back(it->first);
        EXPECT_EQ(walk(stops, Qt::Key_Tab), forward);
        EXPECT_EQ(walk(stops, Qt::Key_Backtab), backward);
    }

    // A one player's roll that moves nothing: "Nästa spelare" shows, with the focus.
    void rollWithNoMove() {
        start();
        roll(2);
        ASSERT_TRUE(m().butNästa.Visible());
        // The NastaSpelare case presses Enter without calling focusOn(), so it depends on the roll
        // itself having put the focus here.
        ASSERT_TRUE(m().butNästa.widget()->hasFocus());
    }
    // Player 1's last piece one square before the goal and a 1 rolled: clicking it wins.
    void win(std::function<void()> inside) {
        using namespace Module1;
        start();
        setPieces(1, {Pos_klar, Pos_klar, Pos_klar, 44});
        turnOf(1);
        roll(1);
        // Set up before the winning click, because the modal window comes up in the course of that
        // click.
        when(grattisOpen, [inside] {
            inside();
            // inside() may already have closed the window, so it is unloaded only if it is still
            // loaded.
            if (Grattis.instance().IsLoaded()) forms::Unload(Grattis);
        });
        clickPiece(1, 4);
    }
};

// The controls that take the focus, in the order of their TabIndex in the layouts; hidden
// and disabled ones are passed over, and labels take no focus. A group of option buttons
// is one stop, at its chosen option.
TEST_F(KeyboardTest, TheNewGameWindowsTabOrder) {
    startProgram();
    StartfrmWindow& s = Startfrm.instance();
    // This also makes AntSpelare(3) the chosen option, and so the group's one stop, from which the
    // walk below starts.
    click(s.AntSpelare(3));  // every name box open
    expectOrder({{"AntSpelare(3)", &s.AntSpelare(3)},
                 {"Namn(0)", &s.Namn(0)},
                 {"Namn(1)", &s.Namn(1)},
                 {"Namn(2)", &s.Namn(2)},
                 {"Namn(3)", &s.Namn(3)},
                 {"Starta", &s.Starta},
                 {"Sound", &s.Sound}});
}

TEST_F(KeyboardTest, TheMainWindowsTabOrderTakesInThePictureBoxes) {
    // The roll is what brings butNästa into the order: while hidden it would be passed over, and
    // the list below would have one stop too many.
    rollWithNoMove();
    MFrmWindow& w = m();
    expectOrder({{"Picture1", &w.Picture1},
                 {"Picture2", &w.Picture2},
                 {"Namnlist", &w.Namnlist},
                 {"butAvsluta", &w.butAvsluta},
                 {"butNästa", &w.butNästa},
                 {"mnuArkiv", &w.mnuArkiv},
                 {"mnuOm", &w.mnuOm},
                 {"butMini", &w.butMini}});
}

TEST_F(KeyboardTest, TheResultsWindowsTabOrder) {
    bool inside = false;
    win([&] {
        inside = true;
        GrattisWindow& g = Grattis.instance();
        expectOrder(
            {{"butNytt_spel", &g.butNytt_spel}, {"Avsluta", &g.Avsluta}, {"butNytt_snabbt", &g.butNytt_snabbt}});
    });
    // The expectations above sit in a callback; without this check the test would pass even if the
    // results window never opened.
    EXPECT_TRUE(inside);
}

TEST_F(KeyboardTest, TheAboutWindowHasOneStop) {
    start();
    bool inside = false;
    when(aboutOpen, [&] {
        inside = true;
        // With a single stop both walks must read Klar, Klar: each key brings the focus back to
        // where it was.
        expectOrder({{"Klar", &frmOm->Klar}});
        forms::Unload(frmOm);
    });
    click(m().mnuOm);
    EXPECT_TRUE(inside);
}

TEST_F(KeyboardTest, TheFarewellWindowsTabOrder) {
    start();
    click(m().butAvsluta);
    expectOrder({{"Text", &Slut->Text}, {"Stäng", &Slut->Stäng}});
    // Neither opening this window nor tabbing through it ends the program; the Stang case below
    // shows that pressing Stäng does.
    EXPECT_FALSE(sys.ended);
}

TEST_F(KeyboardTest, TabTakesTheFocusOffNästaSpelareAndReturnThenPressesNothing) {
    rollWithNoMove();
    QWidget* next = m().butNästa.widget();
    focusOn(m().butNästa);
    // Taken while the button still has the focus, for comparison with its picture after the Tab.
    const QImage cued = next->grab().toImage();
    key(Qt::Key_Tab);
    EXPECT_FALSE(next->hasFocus());
    EXPECT_EQ(QApplication::focusWidget(), m().mnuArkiv.widget());
    EXPECT_NE(next->grab().toImage(), cued);  // the cue went with the focus
    key(Qt::Key_Return);
    key(Qt::Key_Enter, Qt::KeypadModifier);
    // Had either key reached the button, Tur would now be 2 and the button hidden, as the
    // NastaSpelare case expects.
    EXPECT_EQ(Module1::Tur, 1);
    EXPECT_TRUE(m().butNästa.Visible());
}

// ---------------------------------------------------------------------------------------

struct KeypadCase {
    // Becomes part of the test's name, where GoogleTest takes only ASCII letters, digits and
    // underscores; hence "Stang" and "NastaSpelare".
    const char* name;
    // A plain function pointer, so the lambdas can capture nothing and get the fixture as their
    // argument.
    void (*press)(KeyboardTest&);
};

class KeypadEnter : public KeyboardTest, public ::testing::WithParamInterface<KeypadCase> {};

TEST_P(KeypadEnter, ActsAsReturnOnAFocusedButton) { GetParam().press(*this); }

INSTANTIATE_TEST_SUITE_P(Buttons, KeypadEnter,
                         ::testing::Values(KeypadCase{"Starta",
                                                      [](KeyboardTest& k) {
                                                          k.startProgram();
                                                          k.focusOn(Startfrm->Starta);
                                                          k.key(Qt::Key_Enter, Qt::KeypadModifier);
                                                          EXPECT_TRUE(MFrm->Visible());
                                                      }},
                                           KeypadCase{"NastaSpelare",
                                                      [](KeyboardTest& k) {
                                                          k.rollWithNoMove();
                                                          k.key(Qt::Key_Enter, Qt::KeypadModifier);
                                                          EXPECT_EQ(Module1::Tur, 2);
                                                          EXPECT_FALSE(k.m().butNästa.Visible());
                                                      }},
                                           KeypadCase{"Stang",
                                                      [](KeyboardTest& k) {
                                                          k.start();
                                                          click(k.m().butAvsluta);
                                                          k.focusOn(Slut->Stäng);
                                                          // Checked before the key, so that the end seen below
                                                          // is due to Enter and not to the click on
                                                          // butAvsluta.
                                                          EXPECT_FALSE(k.sys.ended);
                                                          k.key(Qt::Key_Enter, Qt::KeypadModifier);
                                                          EXPECT_TRUE(k.sys.ended);
                                                          EXPECT_EQ(k.sys.status, 0);
                                                      }}),
                         [](const ::testing::TestParamInfo<KeypadCase>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------------------------------

struct ArrowCase {
    // Both ends are indexes into AntSpelare, which count from 0: index 1 stands for two players,
    // index 3 for four.
    int from;
    Qt::Key key;
    int to;
};

class OptionArrows : public KeyboardTest, public ::testing::WithParamInterface<ArrowCase> {};

// All four arrows, round the ends, past the red option that cannot be chosen; the option
// stepped to is chosen, as a click would choose it.
TEST_P(OptionArrows, StepRoundTheGroupPastTheDisabledOption) {
    const ArrowCase c = GetParam();
    startProgram();
    StartfrmWindow& s = Startfrm.instance();
    click(s.AntSpelare(c.from));
    focusOn(s.AntSpelare(c.from));
    // Drops what the click and the focusing above left behind, so that the one "s2.wav" expected
    // below comes from the arrow.
    sys.clearRecords();
    key(c.key);
    EXPECT_TRUE(s.AntSpelare(c.to).widget()->hasFocus());
    EXPECT_TRUE(s.AntSpelare(c.to).Value());
    EXPECT_FALSE(s.AntSpelare(c.from).Value());
    // Stepping from 1 to 2 must leave three players chosen: the arrow has to run the option's
    // handler, not just move the mark.
    EXPECT_EQ(Module1::Antal_spelare, c.to + 1);
    EXPECT_EQ(sys.soundNames(), (std::vector<std::string>{"s2.wav"}));
}

// Index 0 is the option that cannot be chosen, so the ring is 1, 2, 3: Down or Right from 3 passes
// over 0 to 1, and Up or Left from 1 passes over it to 3.
INSTANTIATE_TEST_SUITE_P(Keys, OptionArrows,
                         ::testing::Values(ArrowCase{1, Qt::Key_Right, 2}, ArrowCase{1, Qt::Key_Down, 2},
                                           ArrowCase{2, Qt::Key_Left, 1}, ArrowCase{2, Qt::Key_Up, 1},
                                           ArrowCase{2, Qt::Key_Down, 3}, ArrowCase{3, Qt::Key_Down, 1},
                                           ArrowCase{3, Qt::Key_Right, 1}, ArrowCase{1, Qt::Key_Up, 3},
                                           ArrowCase{1, Qt::Key_Left, 3}));

}  // namespace
