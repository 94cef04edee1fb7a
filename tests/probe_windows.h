// Small windows of the tests' own for the forms runtime's tests: three of one kind, each
// logging its events by name.
#pragma once

#include "forms/forms.h"

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// Inline, so all sources that include this header append to one log; nothing here empties it, so
// entries from an earlier test stay until a test clears them.
inline std::vector<std::string> events;

class ProbeWindow : public forms::Form {
public:
    explicit ProbeWindow(const char* name = "Probe") : forms::Form(name) {}
    forms::PictureBox box;     // twips container
    forms::Image back, front;  // overlapping, front laid out last
    forms::Label disabled;
    forms::CommandButton button;
    forms::OptionButton option;
    forms::Menu popup, itemA, itemB, sep;
    int loads = 0;
    std::function<void()> onActivate;

protected:
    void Layout() override {
        Frame(forms::FrameStyle::FixedDialog, "Probe", 200, 150);
        box.Create(*this, 150, 150, 1500, 1200, forms::ScaleMode::Twips);
        // back spans 0 to 600 and front 300 to 900 on both axes: 450,450 lies in both, 150,150 in
        // back alone.
        back.Create(box, 0, 0, 600, 600);
        front.Create(box, 300, 300, 600, 600);
        disabled.Create(box, 0, 750, 600, 300);
        disabled.Enabled(false);
        button.Create(*this, 1800, 150, 900, 450);
        option.Create(*this, 1800, 900, 900, 450);
        back.Click = [this] { events.push_back(std::string(Name()) + ".back"); };
        front.Click = [this] { events.push_back(std::string(Name()) + ".front"); };
        // Set although the label is disabled, so a click that got through would show in the log.
        disabled.Click = [this] { events.push_back("disabled"); };
        box.Click = [this] { events.push_back("box"); };
        popup.Caption = "Menu";
        itemA.Caption = "A";
        itemB.Caption = "B";
        sep.Caption = "-";
        // The menu holds pointers to this window's own members, so they must live as long as it
        // does.
        popup.Items = {&itemA, &sep, &itemB};
        itemA.Click = [] { events.push_back("A"); };
        itemB.Click = [] { events.push_back("B"); };
    }
    void Form_Load() override {
        ++loads;
        events.push_back(std::string(Name()) + ".load");
    }
    void Form_Activate() override {
        events.push_back(std::string(Name()) + ".activate");
        // Runs after the entry is logged, so whatever the hook logs follows ".activate"; calling
        // an empty std::function would throw.
        if (onActivate) onActivate();
    }
    void Form_Unload(short&) override { events.push_back(std::string(Name()) + ".unload"); }
};

// FormRef takes a class, so three separate windows need three classes; their names keep entries
// apart, as in "A.load" and "B.load".
class ProbeA : public ProbeWindow {
public:
    ProbeA() : ProbeWindow("A") {}
};
class ProbeB : public ProbeWindow {
public:
    ProbeB() : ProbeWindow("B") {}
};
class ProbeC : public ProbeWindow {
public:
    ProbeC() : ProbeWindow("C") {}
};
inline forms::FormRef<ProbeA> A;
inline forms::FormRef<ProbeB> B;
inline forms::FormRef<ProbeC> C;

}  // namespace testing_support
