// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/place/PlaceCommand.h"

#include <cstring>

#include "app/place/PlaceDialog.h"

// Looks for an exact "--place" after the program's name, and runs the dialog modally, turning its
// acceptance into exit status 0.
bool IsPlaceCommand(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--place") == 0)
            return true;
    return false;
}

int RunPlaceCommand()
{
    PlaceDialog dialog;
    return dialog.exec() == QDialog::Accepted ? 0 : 1;
}
