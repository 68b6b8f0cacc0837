// Placeholder bodies until the day tables land.
#include "app/Unit2.h"

// Empty bodies for members of TForm2. BindEvents in the form's layout code points the month
// buttons, the two double clicks, the date fields and their check boxes at many of them, so the
// names must stay defined; calling any of them has no effect.
void TForm2::Nacti_cas() {}
void TForm2::TatvyxDblClick(QObject*) {}
void TForm2::Panel5DblClick(QObject*) {}
void TForm2::Button4xClick(QObject*) {}
void TForm2::Button11Click(QObject*) {}
void TForm2::Button12Click(QObject*) {}
void TForm2::Button13Click(QObject*) {}
void TForm2::Button14Click(QObject*) {}
void TForm2::Button15Click(QObject*) {}
void TForm2::Button16Click(QObject*) {}
void TForm2::Button17Click(QObject*) {}
void TForm2::Button18Click(QObject*) {}
void TForm2::Button19Click(QObject*) {}
void TForm2::Button20Click(QObject*) {}
void TForm2::Button21Click(QObject*) {}
void TForm2::SkipAlmanacRecords() {}
void TForm2::MakeDayFile(QObject*) {}
void TForm2::Edit1KeyDown(QObject*, std::uint16_t&, ShiftState) {}
void TForm2::Edit1Change(QObject*) {}
void TForm2::CheckBox1Click(QObject*) {}
void TForm2::CheckBox2Click(QObject*) {}
