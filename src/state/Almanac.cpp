// Placeholder until the almanac lookup lands.
#include "state/Deklar.h"

void FindAlmanacDay() {}
void SplitTimeText(std::string_view, ShortText<3>&, ShortText<3>&) {}
