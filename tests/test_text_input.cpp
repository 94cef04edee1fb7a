// Text typed or pasted into the text boxes: a name box's limit counts whole characters, and
// a paste that brings no formats at all (X's selection while no program owns it) is none.
#include "windows/mfrm.h"
#include "support.h"
#include "windows/slut.h"
#include "windows/startfrm.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

using namespace testing_support;

namespace {

class TextInputTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        useRealPositions();
        startProgram();
    }
    static void focusOn(QWidget* w) {
        w->window()->activateWindow();
        QApplication::setActiveWindow(w->window());
        w->setFocus(Qt::OtherFocusReason);
        settle();
    }
    static void typeText(QWidget* w, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text);
        QApplication::sendEvent(w, &release);
    }
    // One key press per character, each with its whole text, as X delivers typed characters.
    static void typeChars(QWidget* w, const QString& s) {
        for (char32_t c : s.toUcs4()) typeText(w, QString::fromUcs4(&c, 1));
    }

    static QString emoji() { return QString::fromUtf8("😀"); }
};

struct LimitCase {
    const char* name;
    QString before;  // the box's text first, the cursor at its end
    int cursor;      // where the typing goes, -1 for the end
    QString typed;
    QString after;
};

class NameBoxLimit : public TextInputTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(NameBoxLimit, KeepsWholeCharactersOnly) {
    const LimitCase& c = GetParam();
    auto* box = static_cast<QLineEdit*>(Startfrm->Namn(0).widget());
    focusOn(box);
    Startfrm->Namn(0).Text(c.before);
    if (c.cursor >= 0) box->setCursorPosition(c.cursor);
    typeChars(box, c.typed);
    EXPECT_EQ(Startfrm->Namn(0).Text().toStdString(), c.after.toStdString());
}

const QString kE = QString::fromUtf8("😀");
INSTANTIATE_TEST_SUITE_P(
    Typed, NameBoxLimit,
    ::testing::Values(LimitCase{"EmojiAsTheTenth", "", -1, "abcdefghi" + kE + "xyz", "abcdefghi" + kE},
                      LimitCase{"EmojiPastTheTenth", "", -1, "abcdefghij" + kE, "abcdefghij"},
                      LimitCase{"ElevenEmojis", "", -1, kE.repeated(11), kE.repeated(10)},
                      LimitCase{"IntoTheMiddleOfAFullBox", "abcdefghij", 2, kE + "x", "abcdefghij"},
                      LimitCase{"IntoTheMiddleWithRoom", "abc" + kE, 1, "xy", "axybc" + kE}),
    [](const ::testing::TestParamInfo<LimitCase>& i) { return std::string(i.param.name); });

TEST_F(TextInputTest, ANameSetLongerThanTheLimitIsCutAtAWholeCharacterAndShowsSo) {
    Startfrm->Namn(0).Text("abcdefghi" + emoji() + "xyz");
    EXPECT_EQ(Startfrm->Namn(0).Text().toStdString(), ("abcdefghi" + emoji()).toStdString());
    // Typed into "Röd", it is red's name on the main window.
    auto* box = Startfrm->Namn(0).widget();
    focusOn(box);
    static_cast<QLineEdit*>(box)->selectAll();
    typeChars(box, "abcdefghi" + emoji() + "xyz");
    click(Startfrm->Starta);
    settle();
    EXPECT_EQ(MFrm->labVisa_tur.Caption().toStdString(), ("abcdefghi" + emoji() + "s tur!").toStdString());
}

TEST_F(TextInputTest, APasteWithNoFormatsLeavesTheFarewellTextAsItWasAndATextPasteGoesIn) {
    click(Startfrm->Starta);
    settle();
    click(MFrm->butAvsluta);
    QWidget* text = Slut->Text.widget();
    focusOn(text);
    const QString before = Slut->Text.Text();
    QGuiApplication::clipboard()->setMimeData(new QMimeData());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(Slut->Text.Text(), before);
    QGuiApplication::clipboard()->setText(QStringLiteral("hej"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Slut->Text.Text().size(), before.size() + 3);
    EXPECT_TRUE(Slut->Text.Text().contains(QStringLiteral("hej")));
    EXPECT_FALSE(sys.ended);
}

}  // namespace
