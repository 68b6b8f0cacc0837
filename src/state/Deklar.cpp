// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "state/Deklar.h"

World& ProgramWorld()
{
    // Built on the first call, so static initialisers elsewhere can already use it.
    static World world;
    return world;
}

void World::CloseFiles()
{
    for (TextFile* file :
         {&LookupFile, &TableFile, &BatchAlmanacFile, &PackInFile, &PackOutFile, &FixInFile, &FixOutFile})
        file->CloseIfOpen();
}

void ResetDeklar()
{
    TheWorld.CloseFiles();
    // Assigned in place, so the references in Deklar.h stay valid.
    TheWorld = World{};
    TakeIoError();
}
