#include "state/Deklar.h"

void World::CloseFiles()
{
    for (TextFile* file :
         {&LookupFile, &TableFile, &BatchAlmanacFile, &PackInFile, &PackOutFile, &FixInFile, &FixOutFile})
        file->CloseIfOpen();
}

void ResetDeklar()
{
    TheWorld.CloseFiles();
    TheWorld = World{};
    TakeIoError();
}
