// Placeholder bodies until the day analysis lands.
#include "app/Unit2.h"

void TForm2::Bx(QObject*) {}
void ComputeDayNightLengths() {}
