// The main window's title strip: hover highlight on the mouse capture, the drag by the
// strip, the minimise and exit buttons, the File menu and the About command; and the
// About and farewell windows they open.
#include "forms/winapi.h"
#include "windows/mfrm.h"
#include "state/module1.h"
#include "support.h"
#include "windows/frmom.h"
#include "windows/slut.h"
#include "windows/startfrm.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace testing_support;
using Sounds = std::vector<std::string>;

namespace {

bool popupOpen() { return forms::openPopup() && forms::openPopup()->isVisible(); }
bool aboutOpen() { return frmOm.exists() && frmOm.instance().IsModal() && frmOm.instance().Visible(); }
bool startfrmModal() { return Startfrm.instance().IsModal() && Startfrm.instance().Visible(); }

// Clicks the item of the open pop-up whose caption (before any shortcut) is `caption`.
void choose(const QString& caption) {
    QMenu* m = forms::openPopup();
    ASSERT_NE(m, nullptr);
    for (QAction* a : m->actions()) {
        if (a->text().section(QLatin1Char('\t'), 0, 0) == caption) {
            QTest::mouseClick(m->windowHandle(), Qt::LeftButton, {}, m->actionGeometry(a).center());
            return;
        }
    }
    ADD_FAILURE() << "no menu item " << caption.toStdString();
}

void dismissPopup() { QTest::keyClick(forms::openPopup(), Qt::Key_Escape); }

struct StripButton {
    const char* name;
    forms::PictureBox MFrmWindow::*box;
    forms::ControlArray<forms::Image> MFrmWindow::*pictures;
};

void PrintTo(const StripButton& b, std::ostream* os) { *os << b.name; }

const StripButton kArkiv{"mnuArkiv", &MFrmWindow::mnuArkiv, &MFrmWindow::gimgArkiv};
const StripButton kOm{"mnuOm", &MFrmWindow::mnuOm, &MFrmWindow::gimgOm};
const StripButton kMini{"butMini", &MFrmWindow::butMini, &MFrmWindow::gimgMinimera};
const StripButton kAvsluta{"butAvsluta", &MFrmWindow::butAvsluta, &MFrmWindow::GimgAvsluta};

forms::PictureBox& box(const StripButton& b) { return MFrm.instance().*(b.box); }
forms::ControlArray<forms::Image>& pictures(const StripButton& b) { return MFrm.instance().*(b.pictures); }
bool lit(const StripButton& b) { return box(b).Picture() == pictures(b)(1).Picture(); }
bool dark(const StripButton& b) { return box(b).Picture() == pictures(b)(0).Picture(); }
bool allDark() { return dark(kArkiv) && dark(kOm) && dark(kMini) && dark(kAvsluta); }
QSize pixelSize(const StripButton& b) { return box(b).widget()->size(); }

class FrameTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        showMainWindow();
    }
    void hover(const StripButton& b, QPoint at) { moveTo(box(b).widget(), at); }
    void hoverCentre(const StripButton& b) { hover(b, QRect(QPoint(), pixelSize(b)).center()); }
};

class Hover : public FrameTest, public ::testing::WithParamInterface<StripButton> {};

}  // namespace

TEST_P(Hover, EnterLightsOnceMovesInsideDoNothingTheFirstMoveOutsideDarkens) {
    const StripButton b = GetParam();
    const QSize s = pixelSize(b);
    ASSERT_TRUE(dark(b));

    hover(b, QPoint(s.width() / 2, s.height() / 2));
    EXPECT_TRUE(lit(b));
    EXPECT_EQ(user32::GetCapture(), box(b).hWnd());
    EXPECT_EQ(sys.soundNames(), (Sounds{"s2.wav"}));

    // Inside, the inner width and height themselves included: no change, no sound.
    for (QPoint p : {QPoint(1, 1), QPoint(0, 0), QPoint(s.width(), s.height()), QPoint(s.width(), 0)}) {
        hover(b, p);
        EXPECT_TRUE(lit(b)) << p.x() << "," << p.y();
        EXPECT_EQ(user32::GetCapture(), box(b).hWnd());
    }
    EXPECT_EQ(sys.soundNames(), (Sounds{"s2.wav"}));

    // One pixel beyond on any side darkens it and gives the capture back; coming back in
    // lights it again with a new sound.
    const QPoint outside[] = {QPoint(s.width() + 1, 2), QPoint(-1, 2), QPoint(2, s.height() + 1), QPoint(2, -1)};
    for (QPoint p : outside) {
        hover(b, QPoint(2, 2));
        ASSERT_TRUE(lit(b));
        hover(b, p);
        EXPECT_TRUE(dark(b)) << p.x() << "," << p.y();
        EXPECT_EQ(user32::GetCapture(), 0);
    }
    // The first round found it still lit; the other three lit it anew.
    EXPECT_EQ(sys.soundNames(), (Sounds(4, "s2.wav")));
}

TEST_P(Hover, TheBoundsTestIsStrictInTheButtonsOwnUnits) {
    const StripButton b = GetParam();
    forms::PictureBox& button = box(b);
    const float w = static_cast<float>(button.ScaleWidth());
    const float h = static_cast<float>(button.ScaleHeight());
    // twips for three of them, pixels for the exit button
    const float unit = b.box == &MFrmWindow::butAvsluta ? 1.0f : 15.0f;
    EXPECT_EQ(w, pixelSize(b).width() * unit);
    struct Case {
        float X, Y;
        bool inside;
    };
    const Case cases[] = {
        {w, h, true},         {0, 0, true},      {w, 0, true},      {0, h, true},          {w + 0.5f, 0, false},
        {0, h + 0.5f, false}, {-0.5f, 0, false}, {0, -0.5f, false}, {w + 1, h + 1, false}, {-1, -1, false},
    };
    for (const Case& c : cases) {
        MFrm->MouseOver(button, pictures(b), 1, 1);  // lights it
        ASSERT_TRUE(lit(b));
        MFrm->MouseOver(button, pictures(b), c.X, c.Y);
        EXPECT_EQ(lit(b), c.inside) << c.X << "," << c.Y;
        EXPECT_EQ(user32::GetCapture() == button.hWnd(), c.inside) << c.X << "," << c.Y;
        user32::ReleaseCapture();
        button.Picture(pictures(b)(0).Picture());
    }
}

TEST_P(Hover, WithSoundOffTheHighlightWorksTheSameAndIsSilent) {
    const StripButton b = GetParam();
    Module1::Ljud = forms::False;
    hoverCentre(b);
    EXPECT_TRUE(lit(b));
    hover(b, QPoint(-3, -3));
    EXPECT_TRUE(dark(b));
    EXPECT_TRUE(sys.soundNames().empty());
}

INSTANTIATE_TEST_SUITE_P(EachButton, Hover, ::testing::Values(kArkiv, kOm, kMini, kAvsluta),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameTest, MovingStraightToTheNextButtonDarkensTheFirstThenLightsTheSecond) {
    const std::pair<StripButton, StripButton> neighbours[] = {{kArkiv, kOm}, {kMini, kAvsluta}, {kAvsluta, kMini}};
    for (const auto& [from, to] : neighbours) {
        sys.clearRecords();
        hoverCentre(from);
        ASSERT_TRUE(lit(from));
        // The old button still holds the capture: it gets this move and lets go.
        hover(to, QPoint(2, 2));
        EXPECT_TRUE(dark(from)) << from.name;
        EXPECT_TRUE(dark(to)) << to.name;
        EXPECT_EQ(user32::GetCapture(), 0);
        hover(to, QPoint(3, 3));
        EXPECT_TRUE(lit(to)) << to.name;
        EXPECT_EQ(user32::GetCapture(), box(to).hWnd());
        EXPECT_EQ(sys.soundNames(), (Sounds{"s2.wav", "s2.wav"}));
        hover(to, QPoint(-2, -2));
        ASSERT_TRUE(allDark());
    }
}

TEST_F(FrameTest, LeavingTheWindowStraightFromALitButtonDarkensIt) {
    hoverCentre(kAvsluta);
    ASSERT_TRUE(lit(kAvsluta));
    moveTo(MFrm->windowWidget(), QPoint(MFrm->windowWidget()->width() + 30, -10));
    EXPECT_TRUE(dark(kAvsluta));
    EXPECT_EQ(user32::GetCapture(), 0);
}

// ---------------------------------------------------------------------------------------
// The commands of the four buttons and of the File menu: their sounds, in order, and the
// reset of the buttons afterwards.

namespace {

using Sys = forms::TestSystem;

struct Command {
    const char* name;
    StripButton button;
    std::function<bool()> ready;       // when `inside` may run
    std::function<void(Sys&)> inside;  // runs in the pop-up or window that the click opens
    Sounds sounds;                     // from the click on, the hover's own sound not counted
    bool resets;                       // all four buttons dark and no capture afterwards
    std::function<void(Sys&)> check;
};

void PrintTo(const Command& c, std::ostream* os) { *os << c.name; }

class Commands : public FrameTest, public ::testing::WithParamInterface<Command> {};

const Command kCommands[] = {
    {"Minimise", kMini, nullptr, nullptr, {"s1.wav"}, true, [](Sys&) { EXPECT_EQ(MFrm->WindowState(), 1); }},
    {"FileDismissed",
     kArkiv,
     popupOpen,
     [](Sys&) { dismissPopup(); },
     {"s1.wav"},
     true,
     [](Sys&) { EXPECT_EQ(Module1::Tur, 2); }},
    {"FileNyttSpel",
     kArkiv,
     popupOpen,
     [](Sys& sys) {
         when(startfrmModal, [&sys] {
             // The board is reset already, the pop-up's call still open, and the menu
             // command has made no sound of its own.
             EXPECT_EQ(Module1::Tur, 1);
             EXPECT_TRUE(sys.soundNames().empty());
             click(Startfrm->Starta);
         });
         choose(QStringLiteral("Nytt spel"));
     },
     {"s1.wav", "s1.wav"},
     true,  // "Starta", then the File button
     [](Sys&) {
         EXPECT_EQ(Module1::Tur, 1);
         EXPECT_FALSE(Startfrm.instance().Visible());
     }},
    {"FileNyttSnabbt",
     kArkiv,
     popupOpen,
     [](Sys&) { choose(QStringLiteral("Nytt spel (snabbt, samma spelare)")); },
     {"s1.wav"},
     true,
     [](Sys&) {
         EXPECT_EQ(Module1::Tur, 1);
         EXPECT_FALSE(Startfrm.instance().Visible());
     }},
    // The menu command's sound, cut off by the File button's.
    {"FileAvsluta",
     kArkiv,
     popupOpen,
     [](Sys&) { choose(QStringLiteral("Avsluta")); },
     {"s1.wav", "s1.wav"},
     true,
     [](Sys& sys) {
         EXPECT_TRUE(Slut.instance().Visible());
         EXPECT_FALSE(Slut.instance().IsModal());
         EXPECT_FALSE(sys.ended);
         EXPECT_EQ(Module1::Tur, 2);
     }},
    {"AboutKlar",
     kOm,
     aboutOpen,
     [](Sys& sys) {
         // The main window takes no input meanwhile.
         click(MFrm->butAvsluta);
         EXPECT_FALSE(Slut.exists());
         EXPECT_EQ(sys.soundNames(), (Sounds{"s1.wav"}));  // before the window opened
         click(frmOm->Klar);
     },
     {"s1.wav", "s1.wav"},
     true,
     [](Sys&) { EXPECT_FALSE(frmOm.instance().IsLoaded()); }},
    {"AboutCloseBox",
     kOm,
     aboutOpen,
     [](Sys&) { frmOm.instance().windowWidget()->close(); },
     {"s1.wav"},
     true,
     [](Sys&) { EXPECT_FALSE(frmOm.instance().IsLoaded()); }},
    {"ExitButton",
     kAvsluta,
     nullptr,
     nullptr,
     {"s1.wav"},
     false,
     [](Sys& sys) {
         EXPECT_TRUE(Slut.instance().Visible());
         EXPECT_FALSE(Slut.instance().IsModal());
         EXPECT_FALSE(sys.ended);
     }},
};

}  // namespace

TEST_P(Commands, SoundsInOrderAndTheButtonsReset) {
    const Command& c = GetParam();
    Module1::Tur = 2;  // mid-game, so that a new game shows
    hoverCentre(c.button);
    ASSERT_TRUE(lit(c.button));
    sys.clearRecords();
    bool ran = false;
    if (c.inside)
        when(c.ready, [&] {
            ran = true;
            c.inside(sys);
        });
    click(box(c.button));
    settle();
    if (c.inside) {
        EXPECT_TRUE(ran);
    }
    EXPECT_EQ(sys.soundNames(), c.sounds);
    if (c.resets) {
        EXPECT_TRUE(allDark());
        EXPECT_EQ(user32::GetCapture(), 0);
    }
    if (c.check) c.check(sys);
}

INSTANTIATE_TEST_SUITE_P(Table, Commands, ::testing::ValuesIn(kCommands),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameTest, ThePopUpOpensAtTheFileButtonsBottomLeftCornerWhereverTheWindowStands) {
    for (QPoint shift : {QPoint(0, 0), QPoint(-37, 23)}) {
        MFrm->windowWidget()->move(MFrm->windowWidget()->pos() + shift);
        QPoint at, expected;
        when(popupOpen, [&] {
            at = forms::openPopup()->geometry().topLeft();
            expected = MFrm->clientWidget()->mapToGlobal(QPoint(14, 28));
            dismissPopup();
        });
        click(MFrm->mnuArkiv);
        EXPECT_EQ(at, expected) << shift.x() << "," << shift.y();
    }
}

TEST_F(FrameTest, TheAboutWindowIsFreshAtEachOpeningAndTakesStartfrmsPictureOnActivation) {
    // A picture of its own for the new-game window, so that the copy shows.
    const forms::Picture board = forms::LoadPicture(QStringLiteral(":/board.png"));
    Startfrm.instance().Picture(board);
    bool first = false, second = false;
    when(aboutOpen, [&] {
        first = true;
        frmOmWindow& om = frmOm.instance();
        EXPECT_EQ(om.Picture(), board);
        EXPECT_EQ(forms::ActiveForm(), &om);
        om.Label9.Caption(QStringLiteral("besökt"));
        om.Klar.Left(0);
        click(om.Klar);
    });
    click(MFrm->mnuOm);
    ASSERT_TRUE(first);

    Startfrm.instance().Picture(forms::LoadPicture(QStringLiteral(":/side_panel.png")));
    when(aboutOpen, [&] {
        second = true;
        frmOmWindow& om = frmOm.instance();
        EXPECT_EQ(om.Label9.Caption(), "");
        EXPECT_EQ(om.Klar.Left(), 56 * 15);
        EXPECT_EQ(om.Picture(), forms::LoadPicture(QStringLiteral(":/side_panel.png")));
        om.windowWidget()->close();
    });
    click(MFrm->mnuOm);
    ASSERT_TRUE(second);
    EXPECT_FALSE(frmOm.instance().IsLoaded());
    EXPECT_EQ(forms::ActiveForm(), &MFrm.instance());
}

TEST_F(FrameTest, ASecondExitCommandShowsTheSameFarewellWindowAgain) {
    click(MFrm->butAvsluta);
    ASSERT_TRUE(Slut.instance().Visible());
    QWidget* first = Slut.instance().windowWidget();
    Slut.instance().Text.Text(QStringLiteral("ändrad text"));

    // The main window stays usable meanwhile. The exit button kept its capture (its click
    // does not reset the buttons), so the first move onto another button darkens it.
    EXPECT_TRUE(lit(kAvsluta));
    hover(kOm, QPoint(2, 2));
    EXPECT_TRUE(dark(kAvsluta));
    hover(kOm, QPoint(3, 3));
    EXPECT_TRUE(lit(kOm));
    hover(kOm, QPoint(-2, -2));

    when(popupOpen, [] { choose(QStringLiteral("Avsluta")); });
    click(MFrm->mnuArkiv);
    click(MFrm->butAvsluta);
    EXPECT_EQ(Slut.instance().windowWidget(), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(Slut.instance().Text.Text(), "ändrad text");
    // A click lands where the pointer moved first, so each button lights before its click.
    EXPECT_EQ(sys.soundNames(), (Sounds{"s2.wav", "s1.wav",            // exit button
                                        "s2.wav",                      // the About button lit
                                        "s2.wav", "s1.wav", "s1.wav",  // File, "Avsluta"
                                        "s2.wav", "s1.wav"}));         // exit button again
    EXPECT_FALSE(sys.ended);
}

TEST_F(FrameTest, TheFarewellTextsEightLinesEachTakeOneLineOfTheBox) {
    click(MFrm->butAvsluta);
    settle();
    const QStringList lines = Slut->Text.Text().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 9);  // eight lines, each ended by a line break
    EXPECT_EQ(lines[0], "Jag vill gärna att ni besöker min hemsida och tittar på mina ");
    EXPECT_EQ(lines[1], "andra spel och program.");
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], "Adressen till min sida är:");
    EXPECT_EQ(lines[7], frmOm->Label10.Caption());
    EXPECT_EQ(lines[8], "");

    // In the font that stands in for the layout's, no line wraps and all of them fit the box.
    auto* edit = qobject_cast<QPlainTextEdit*>(Slut->Text.widget());
    ASSERT_NE(edit, nullptr);
    int shown = 0;
    for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next()) {
        EXPECT_EQ(b.layout()->lineCount(), 1) << b.text().toStdString();
        shown += b.layout()->lineCount();
    }
    const int margin = static_cast<int>(edit->document()->documentMargin());
    EXPECT_LE(shown * QFontMetrics(edit->font()).lineSpacing() + 2 * margin, edit->viewport()->height());
}

class Farewell : public FrameTest, public ::testing::WithParamInterface<bool> {};

TEST_P(Farewell, StängEndsTheProgramWithTheClickSoundWhenSoundIsOn) {
    const bool soundOn = GetParam();
    click(MFrm->butAvsluta);
    Module1::Ljud = soundOn ? forms::True : forms::False;
    sys.clearRecords();
    click(Slut->Stäng);
    EXPECT_TRUE(sys.ended);
    EXPECT_EQ(sys.status, 0);
    EXPECT_EQ(sys.soundNames(), soundOn ? Sounds{"s1.wav"} : Sounds{});
}

INSTANTIATE_TEST_SUITE_P(SoundOnOff, Farewell, ::testing::Bool());

class FarewellKeys : public FrameTest, public ::testing::WithParamInterface<Qt::Key> {};

TEST_P(FarewellKeys, TabLeavesTheTextForStängWhoseKeyEndsTheProgram) {
    click(MFrm->butAvsluta);
    QWidget* window = Slut.instance().windowWidget();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    settle();
    ASSERT_TRUE(Slut->Text.widget()->hasFocus());
    const QString text = Slut->Text.Text();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(Slut->Text.Text(), text);  // no tab typed into the text
    ASSERT_TRUE(Slut->Stäng.widget()->hasFocus());
    EXPECT_FALSE(sys.ended);
    QTest::keyClick(QApplication::focusWidget(), GetParam());
    EXPECT_TRUE(sys.ended);
    EXPECT_EQ(sys.status, 0);
}

INSTANTIATE_TEST_SUITE_P(ReturnOrSpace, FarewellKeys, ::testing::Values(Qt::Key_Return, Qt::Key_Space));

TEST_F(FrameTest, AClickOnAboutsKlarWithSoundOffClosesItSilently) {
    Module1::Ljud = forms::False;
    when(aboutOpen, [] { click(frmOm->Klar); });
    click(MFrm->mnuOm);
    EXPECT_FALSE(frmOm.instance().IsLoaded());
    EXPECT_TRUE(sys.soundNames().empty());
}

// ---------------------------------------------------------------------------------------
// The drag by the strip.

namespace {
struct Press {
    const char* name;
    Qt::MouseButton button;
    bool onChild;  // on Label1, a child of the strip
    bool drags;
};
void PrintTo(const Press& p, std::ostream* os) { *os << p.name; }
class Drag : public FrameTest, public ::testing::WithParamInterface<Press> {};
}  // namespace

TEST_P(Drag, AnyMouseButtonOnTheStripMovesTheWindowWithThePointer) {
    const Press p = GetParam();
    QWidget* strip = MFrm->Namnlist.widget();
    // (5, 16) lies on no child of the strip; (200, 17) on the "Besök" label.
    const QPoint from = p.onChild ? QPoint(200, 17) : QPoint(5, 16);
    const QPoint start = MFrm->windowWidget()->pos();
    press(strip, from, p.button);
    moveTo(strip, from + QPoint(40, 20));
    release(strip, from, p.button);
    EXPECT_EQ(MFrm->windowWidget()->pos(), p.drags ? start + QPoint(40, 20) : start);
    EXPECT_EQ(user32::GetCapture(), 0);
}

INSTANTIATE_TEST_SUITE_P(Buttons, Drag,
                         ::testing::Values(Press{"Left", Qt::LeftButton, false, true},
                                           Press{"Right", Qt::RightButton, false, true},
                                           Press{"Middle", Qt::MiddleButton, false, true},
                                           Press{"OnALabel", Qt::LeftButton, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameTest, ACloseRequestForTheFarewellWindowClosesItAndTheGameGoesOn) {
    click(MFrm->butAvsluta);
    ASSERT_TRUE(Slut->Visible());
    Slut->windowWidget()->close();  // the window manager's close, Alt+F4
    settle();
    EXPECT_FALSE(Slut.instance().IsLoaded());
    EXPECT_FALSE(sys.ended);
    EXPECT_TRUE(MFrm->Visible());
    click(MFrm->butAvsluta);  // and the exit button opens it afresh
    EXPECT_TRUE(Slut->Visible());
}
