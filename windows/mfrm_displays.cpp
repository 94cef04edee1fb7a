// The side panel's message area and whose-turn display, and the nest highlight on the
// board. Each reads the shared state when it is called and keeps nothing of its own.
#include "windows/mfrm.h"
#include "windows/look.h"
#include "state/module1.h"

using namespace Module1;

void MFrmWindow::Med(const QString& Meddelande) { labMeddelande.Caption(Meddelande); }

void MFrmWindow::Visa_tur() {
    // The lookup comes first: a bad Tur stops here, before either display changes.
    const QString N = Spelarna(Tur).Spelarnamn;
    // Swedish genitive: a name already ending in s takes no second one.
    if (!N.isEmpty() && N.right(1).toUpper() == QLatin1String("S"))
        labVisa_tur.Caption(N + QStringLiteral(" tur!"));
    else
        labVisa_tur.Caption(N + QStringLiteral("s tur!"));

    if (Tur >= 1 && Tur <= 4) imgVisa_tur.Picture(Pjäsfärg(Tur).Picture());
}

forms::Image& MFrmWindow::Pjäsfärg(int p) {
    forms::Image* const färger[] = {&gimgRöd, &gimgBlå, &gimgGrön, &gimgGul};
    return *färger[p - 1];
}

void MFrmWindow::Move_BackShape() {
    // Each place centres the disc on that corner's painted nest; the colour is the
    // player's own, darkened.
    static const int corners[][2] = {{6, 8}, {244, 8}, {244, 246}, {6, 246}};
    if (Tur < 1 || Tur > 4) return;
    shpHålbak.Move(corners[Tur - 1][0], corners[Tur - 1][1]);
    shpHålbak.BackColor(Spelarfärgen(Tur).bo);
}

void MFrmWindow::Visa_antal_klara() {
    labPjäser_klara.Caption(QStringLiteral("Antal pjäser klara: ") +
                            QString::number(static_cast<int>(Spelarna(Tur).Klara)));
}

void MFrmWindow::Form_Activate() { Visa_tur(); }
