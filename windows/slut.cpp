#include "windows/slut.h"

#include "state/module1.h"
#include "windows/look.h"

#include <QFont>

using forms::Font;

forms::FormRef<SlutWindow> Slut;

namespace {
const char* const kFarewell =
    "Jag vill gärna att ni besöker min hemsida och tittar på mina \r\n"
    "andra spel och program.\r\n"
    "Prova gärna mitt spel Tornsnurr! Det är ett\r\n"
    "kluringsspel där man vrider torn av färgade ringar\r\n"
    "tills varje torn bara har en enda färg.\r\n"
    "\r\n"
    "Adressen till min sida är:\r\n"
    "www.tovald.example\r\n";
}  // namespace

void SlutWindow::Layout() {
    Frame(forms::FrameStyle::SizableNoTitle, QString(), 312, 212, forms::StartPosition::CenterOwner);
    BackColor(forms::SystemColor::ButtonFace());

    Label1.Create(*this, 14 * px, 10 * px, 187 * px, 29 * px);
    Label1.Caption(QStringLiteral("Läs detta!"));
    Label1.SetFont(Font{QStringLiteral("MS Sans Serif"), 18, true});

    // Borderless in the window's own colour, so that it reads as part of the window; it
    // stays editable, and nothing ever reads what is typed into it.
    Text.Create(*this, 14 * px, 54 * px, 283 * px, 111 * px, true, false);
    Text.BackColor(forms::SystemColor::ButtonFace());
    // The packaged sans that stands in for the layout's font runs a little wider than it did:
    // its letters tracked a tenth of a pixel tighter, the first line of the text still fits
    // on one line of the box, as its author broke it. The word spaces keep their full width.
    QFont tighter = forms::toQFont(Font{});
    tighter.setLetterSpacing(QFont::AbsoluteSpacing, -0.1);
    tighter.setWordSpacing(0.1);
    Text.widget()->setFont(tighter);
    Text.Text(QString::fromUtf8(kFarewell));
    Text.TabIndex(0);

    Label2.Create(*this, 10 * px, 180 * px, 187 * px, 17 * px);
    Label2.Caption(QStringLiteral("Tryck sedan på stäng!"));
    Label2.SetFont(Font{QStringLiteral("MS Sans Serif"), 9.75, true});

    Stäng.Create(*this, 236 * px, 178 * px, 65 * px, 25 * px);
    Stäng.Caption(QStringLiteral("Stäng"));
    Stäng.TabIndex(1);

    Stäng.Click = [this] { Stäng_Click(); };
}

void SlutWindow::Stäng_Click() {
    // Nothing waits for the sound, and nothing asks.
    Module1::Spela_ljud(QStringLiteral("s1.wav"));
    forms::End();
}
