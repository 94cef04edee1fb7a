// Keys typed while a handler blocks are read after it: they go to the control that had the
// focus when they were typed, and to nothing when that control can no longer take them.
#include "board_fixture.h"
#include "forms/winapi.h"
#include "probe_windows.h"

#include <QApplication>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

using namespace Module1;
using namespace testing_support;

namespace {

struct LateKey {
    const char* what;
    std::function<void(ProbeWindow&)> before, during;
    std::vector<std::string> takes;  // the controls that the key pressed
};
void PrintTo(const LateKey& c, std::ostream* os) { *os << c.what; }

class LateKeyTable : public ProgramTest, public ::testing::WithParamInterface<LateKey> {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        A->Show();
        settle();
        events.clear();
        A->button.Click = [] { events.push_back("button"); };
        A->option.Click = [] { events.push_back("option"); };
        ASSERT_EQ(QApplication::activeWindow(), A->button.widget()->window());
    }
};

}  // namespace

TEST_P(LateKeyTable, AKeyTypedDuringASleepGoesWhereTheFocusWasWhenItWasTyped) {
    const LateKey& c = GetParam();
    A->button.SetFocus();
    c.before(A.instance());
    // The image takes no focus: clicking it leaves the focus where it is.
    A->front.Click = [&] {
        kernel32::Sleep(200);
        c.during(A.instance());
    };
    sys.onSleep = [&](unsigned) { keyMadeNow(A->box.widget(), Qt::Key_Space); };
    click(A->front);
    settle();
    std::vector<std::string> pressed;
    std::copy_if(events.begin(), events.end(), std::back_inserter(pressed),
                 [](const std::string& e) { return e == "button" || e == "option"; });
    EXPECT_EQ(pressed, c.takes);
}

INSTANTIATE_TEST_SUITE_P(Table, LateKeyTable,
                         ::testing::Values(LateKey{
                                               "the focus kept", [](ProbeWindow&) {}, [](ProbeWindow&) {}, {"button"}},
                                           LateKey{"the focus moved meanwhile",
                                                   [](ProbeWindow&) {},
                                                   [](ProbeWindow& w) { w.option.SetFocus(); },
                                                   {"button"}},
                                           LateKey{"no focus, then given meanwhile",
                                                   [](ProbeWindow& w) { w.button.widget()->clearFocus(); },
                                                   [](ProbeWindow& w) { w.button.SetFocus(); },
                                                   {}},
                                           LateKey{"its control hidden meanwhile",
                                                   [](ProbeWindow& w) { w.option.SetFocus(); },
                                                   [](ProbeWindow& w) { w.option.Visible(false); },
                                                   {}},
                                           LateKey{"its control disabled meanwhile",
                                                   [](ProbeWindow& w) { w.option.SetFocus(); },
                                                   [](ProbeWindow& w) {
                                                       w.option.Enabled(false);
                                                       w.button.SetFocus();
                                                   },
                                                   {}},
                                           LateKey{"its window under a modal one meanwhile",
                                                   [](ProbeWindow&) {},
                                                   [](ProbeWindow&) {
                                                       later([] { later([] { B.instance().Hide(); }); });
                                                       B->Show(1);
                                                   },
                                                   {}}),
                         [](const auto& info) {
                             std::string n = info.param.what;
                             std::replace_if(
                                 n.begin(), n.end(),
                                 [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
                             return n;
                         });

TEST_F(LateKeyTable, AKeyTypedAfterTheHandlerReturnedGoesToTheFocusOfThen) {
    A->button.SetFocus();
    A->front.Click = [&] {
        kernel32::Sleep(200);
        A->option.SetFocus();
    };
    click(A->front);
    settle();
    typeKey(A->box.widget(), Qt::Key_Space);
    EXPECT_EQ(events, (std::vector<std::string>{"option"}));
}

// ---------------------------------------------------------------------------------------
// The game: "Nästa spelare" gets the focus when a move ends, after the key was typed.

namespace {

struct GameKey {
    const char* what;
    Qt::Key key;
    bool walk;      // typed during the walk after "Flytta ut 1 pjäs" on a 1, else during a roll of 2
    bool handOver;  // in the second player's turn, handed on by a click on "Nästa spelare"
};
void PrintTo(const GameKey& c, std::ostream* os) { *os << c.what; }

class LateGameKey : public BoardTest, public ::testing::WithParamInterface<GameKey> {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        start();
    }
};

}  // namespace

TEST_P(LateGameKey, AKeyTypedDuringARollOrAWalkLeavesTheTurnWithThePlayerWhoMoved) {
    const GameKey& c = GetParam();
    const unsigned at = c.walk ? 1 : 3;  // 80 ms into the walk's one step; 0.5 s into the roll
    const int player = c.handOver ? 2 : 1;
    if (c.handOver) {
        // The clicked button keeps the focus hidden: nothing else in the window takes it.
        roll(2);
        click(m().butNästa);
        ASSERT_EQ(Tur, 2);
        sys.clearRecords();
    }
    sys.onSleep = [&](unsigned) {
        if (sys.sleeps.size() == at) keyMadeNow(m().Picture1.widget(), c.key);
    };
    QString said;
    if (c.walk) {
        roll(1);
        said = message();
        click(m().butEn_pjäs);
    } else {
        scriptRoll(2);
        click(m().Tärning);
        said = message();
    }
    settle();
    EXPECT_EQ(Tur, player);
    EXPECT_TRUE(m().butNästa.Visible());
    EXPECT_EQ(message(), said);
    EXPECT_EQ(count("s1.wav"), c.walk ? 1 : 0);
    // The focus is on "Nästa spelare" now: the next key hands the turn on.
    typeKey(m().Picture1.widget(), c.key);
    settle();
    EXPECT_EQ(Tur, 3 - player);
}

INSTANTIATE_TEST_SUITE_P(Keys, LateGameKey,
                         ::testing::Values(GameKey{"ReturnDuringARoll", Qt::Key_Return, false, false},
                                           GameKey{"SpaceDuringARoll", Qt::Key_Space, false, false},
                                           GameKey{"ReturnDuringAWalk", Qt::Key_Return, true, false},
                                           GameKey{"SpaceDuringAWalk", Qt::Key_Space, true, false},
                                           GameKey{"ReturnDuringARollAfterAHandOver", Qt::Key_Return, false, true},
                                           GameKey{"SpaceDuringAWalkAfterAHandOver", Qt::Key_Space, true, true}),
                         [](const auto& info) { return std::string(info.param.what); });
