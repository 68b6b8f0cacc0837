// Placeholder bodies until the breathing page lands.
#include "app/Unit2.h"

void TForm2::tajmr_1(const std::string&) {}
void TForm2::tajmr_2(DateStamp) {}
void TForm2::tajmr_3(DateStamp) {}
void TForm2::AppIdle(QObject*, bool& done) { done = Closing; }
void TForm2::Button1Click(QObject*) {}
void TForm2::Button2Click(QObject*) {}
void TForm2::Button3Click(QObject*) {}
void TForm2::Button5Click(QObject*) {}
void TForm2::Button6Click(QObject*) {}
void TForm2::Button7Click(QObject*) {}
void TForm2::Button8Click(QObject*) {}
void TForm2::Button9Click(QObject*) {}
void NextPhase() {}
void BeginPhase() {}
void PaintDigit(const std::string&, int) {}
