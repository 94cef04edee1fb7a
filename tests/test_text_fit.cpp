// Every laid-out text fits its box in the font that stands in for the layouts' fonts.
#include "windows/mfrm.h"
#include "state/module1.h"
#include "support.h"
#include "windows/frmom.h"
#include "windows/grattis.h"
#include "windows/slut.h"
#include "windows/startfrm.h"

#include <QAbstractButton>
#include <QFontMetrics>

using namespace testing_support;

namespace {

// Walks the controls depth first, each parent before its children, and appends to out without
// clearing it. The pointers still belong to the form, so the list is good only as long as the form
// is.
void collect(const forms::Container& c, std::vector<forms::Control*>& out) {
    for (forms::Control* child : c.children()) {
        out.push_back(child);
        // Picture boxes can hold controls of their own, which the form's own list of children
        // leaves out.
        if (auto* box = dynamic_cast<forms::PictureBox*>(child)) collect(*box, out);
    }
}

// The texts that do not fit, as "window.caption (needed w x h, box w x h)".
std::vector<std::string> overflowing(forms::Form& f) {
    // Labels and command buttons are measured below; other kinds of control are collected but
    // passed over.
    std::vector<forms::Control*> all;
    collect(f, all);
    std::vector<std::string> bad;
    for (forms::Control* c : all) {
        const QRect box = c->pixelRect();
        if (auto* l = dynamic_cast<forms::Label*>(c)) {
            if (l->Caption().isEmpty()) continue;
            // Starts at 0, 0 because only the sizes are compared, not where the label sits.
            QRect inner(0, 0, box.width(), box.height());
            const QFontMetrics fm(forms::toQFont(l->GetFont()));
            // Wraps the text at the box's width, but the result may be larger than the box: taller
            // when there are too many lines, wider when a single word does not fit. That excess is
            // what the next check looks for.
            const QRect need = fm.boundingRect(inner, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, l->Caption());
            if (need.width() > inner.width() || need.height() > inner.height())
                bad.push_back(std::string(f.Name()) + ": " + l->Caption().toStdString() + " (needs " +
                              std::to_string(need.width()) + "x" + std::to_string(need.height()) + ", has " +
                              std::to_string(inner.width()) + "x" + std::to_string(inner.height()) + ")");
        } else if (auto* b = dynamic_cast<forms::CommandButton*>(c)) {
            const QFontMetrics fm(b->widget()->font());
            // A button's caption is measured as one line, with 8 pixels to spare across and 4
            // down. A caption 40 pixels wide passes in a button of 48 and fails in one of 47.
            const int need = fm.horizontalAdvance(b->Caption()) + 8;
            if (need > box.width() || fm.height() + 4 > box.height())
                bad.push_back(std::string(f.Name()) + ": " + b->Caption().toStdString() + " (button too small)");
        }
    }
    return bad;
}

class TextFit : public ProgramTest {};

}  // namespace

TEST_F(TextFit, EveryLaidOutTextFitsItsBox) {
    useRealPositions();
    startProgram();
    Module1::Tur = 1;
    Module1::Antal_spelare = 4;
    // Ten characters is the most a name box accepts, and W is among the widest letters. The names
    // are set before the three windows further down are loaded, so a caption built from them
    // during loading is measured at this length.
    for (int p = 1; p <= 4; ++p) Module1::Spelarna(p).Spelarnamn = "WWWWWWWWWW";
    std::vector<std::string> bad;
    for (forms::Form* f : std::initializer_list<forms::Form*>{&MFrm.instance(), &Startfrm.instance()}) {
        auto b = overflowing(*f);
        bad.insert(bad.end(), b.begin(), b.end());
    }
    // These windows are loaded before they are measured, so their controls and captions are in
    // place.
    forms::Load(Grattis);
    forms::Load(frmOm);
    forms::Load(Slut);
    for (forms::Form* f :
         std::initializer_list<forms::Form*>{&Grattis.instance(), &frmOm.instance(), &Slut.instance()}) {
        auto b = overflowing(*f);
        bad.insert(bad.end(), b.begin(), b.end());
    }
    // Misfits from all five windows are gathered first, so one failing run lists them together.
    EXPECT_TRUE(bad.empty()) << ::testing::PrintToString(bad);
}
