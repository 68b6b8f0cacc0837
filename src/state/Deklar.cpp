#include "state/Deklar.h"

void World::CloseFiles()
{
    for (TextFile* file : {&LookupFile, &TableFile, &BatchAlmanacFile, &PackInFile, &PackOutFile, &FixInFile,
                           &FixOutFile})
        if (file->GetMode() != TextFile::Mode::Closed)
            file->CloseFile();
}

void ResetDeklar()
{
    TheWorld.CloseFiles();
    TheWorld = World{};
    TakeIoError();
}
